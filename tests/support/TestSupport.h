#pragma once
// Small helpers shared by the test binaries.
#include <filesystem>
#include <string>

// What the browser build's test programs (emscripten, run by Node.js) have
// no way to do: start processes, make FIFOs, mount read-only, open a sound
// device (not even SDL's disk driver). Such a test says so and is skipped.
#ifdef __EMSCRIPTEN__
#define TREAD_SKIP_IN_BROWSER_BUILD(needs) GTEST_SKIP() << "the browser build cannot " needs
#else
#define TREAD_SKIP_IN_BROWSER_BUILD(needs) static_cast<void>(0)
#endif

namespace testsupport {

// A fresh folder under the system temp folder, removed with its contents.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace testsupport
