// The development tools of A: screenshots and sprite border settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/log/Log.h"
#include "tests/support/TestSupport.h"
#include "util/ADev.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps "\r\n" as it is on every platform, so line endings can be compared byte for
// byte.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// The stream is a temporary: it closes at the end of the statement, so the text is on disk before
// the next call reads it.
void WriteAll(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// Runs in a fresh project folder (the current folder while it lives).
class ADevTest : public ::testing::Test {
protected:
    // The project lies one level below the temp folder, which leaves room for files outside the
    // project that still get cleaned up.
    void SetUp() override {
        old_ = fs::current_path();
        fs::create_directories(dir_.Path() / "project" / "Assets");
        fs::current_path(dir_.Path() / "project");
    }
    // Runs before dir_ is destroyed, so the process has left the folder by the time it is removed.
    void TearDown() override { fs::current_path(old_); }
    testsupport::TempDir dir_;
    fs::path old_;
};

TEST_F(ADevTest, SetSprBorderRewritesEveryBorderLineToItsEnd) {
    // The sample mixes "\n" and "\r\n", two indents, a missing space after the colon, a trailing
    // comment and a last line without a newline. Indents and line endings must survive, while the
    // rest of a border line, comment included, is replaced.
    WriteAll("Assets/button.png.meta",
             "TextureImporter:\n"
             "  spriteBorder: {x: 0, y: 0, z: 0, w: 0} # old\n"
             "  spritePivot: {x: 0.5, y: 0.5}\r\n"
             "    spriteBorder:{x: 9}\r\n"
             "  alphaIsTransparency: 1");
    ASSERT_TRUE(A::SetSprBorder("Assets/button.png.meta", {12, 2.5f, 0, -3}));
    EXPECT_EQ(ReadAll("Assets/button.png.meta"),
              "TextureImporter:\n"
              "  spriteBorder: {x: 12, y: 2.5, z: 0, w: -3}\n"
              "  spritePivot: {x: 0.5, y: 0.5}\r\n"
              "    spriteBorder: {x: 12, y: 2.5, z: 0, w: -3}\r\n"
              "  alphaIsTransparency: 1");
    // A file without such a line stays as it was.
    WriteAll("Assets/plain.meta", "nothing: here\n");
    // True means the file could be processed, not that a line was changed.
    EXPECT_TRUE(A::SetSprBorder("Assets/plain.meta", {1, 1, 1, 1}));
    EXPECT_EQ(ReadAll("Assets/plain.meta"), "nothing: here\n");
}

TEST_F(ADevTest, SetSprBorderRefusesPathsOutsideTheProject) {
    const fs::path outside = dir_.Path() / "outside.meta";
    WriteAll(outside, "spriteBorder: {x: 0, y: 0, z: 0, w: 0}\n");
    // The link leads back to the project's parent, so "Assets/link/outside.meta" reaches an
    // existing file without any ".." in its text. A check of the text alone would accept it.
    fs::create_directory_symlink(dir_.Path(), "Assets/link");
    const std::string cases[] = {
        "",                           // no file named
        outside.string(),             // absolute
        "../outside.meta",            // climbs out
        "Assets/../../outside.meta",  // climbs out further in
        "Assets/../Assets/x.meta",    // ".." at all is refused
        "Assets/link/outside.meta",   // through a link
        "Assets/missing.meta",        // no such file
        "Assets",                     // a folder
    };
    for (const std::string& path : cases) EXPECT_FALSE(A::SetSprBorder(path, {1, 2, 3, 4})) << path;
    EXPECT_EQ(ReadAll(outside), "spriteBorder: {x: 0, y: 0, z: 0, w: 0}\n");
}

TEST_F(ADevTest, ScreenshotHeadlessIsRefusedAndMakesNoFolder) {
    int errors = 0;
    // The lambda holds a reference to the local counter, so the listener has to be removed before
    // this test returns.
    const int id = engine::Log::AddListener([&](const engine::LogEntry& e) {
        if (e.kind == engine::LogKind::Error && e.message.find("nothing is drawn") != std::string::npos) ++errors;
    });
    EXPECT_FALSE(A::Screenshot("Shots", "menu"));
    engine::Log::RemoveListener(id);
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(fs::exists("Shots"));
}

}  // namespace
