/*
 * Chooses the folder a run keeps its progress in and opens the services on it. A given path is
 * used as it stands; otherwise Make creates a temporary folder that its RunFolder deletes when
 * destroyed, so that object must outlive whatever still writes there. Failures are printed here,
 * and the caller only has to stop on null or false.
 */
#include "app/DataFolder.h"

#include <stdlib.h>  // mkdtemp

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/log/LogText.h"

namespace app {
namespace {

// Where temporary folders go: $TMPDIR when it names a folder, else /tmp.
std::string TemporaryBase() {
    const char* tmpdir = std::getenv("TMPDIR");
    if (tmpdir && *tmpdir) {
        std::error_code ec;
        // With an error code, a path that cannot be examined counts as no folder instead of
        // throwing.
        if (std::filesystem::is_directory(tmpdir, ec)) return tmpdir;
        std::fprintf(stderr, "tread: TMPDIR ('%s') is not a folder; using /tmp\n", engine::LogSafe(tmpdir).c_str());
    }
    return "/tmp";
}

}  // namespace

std::unique_ptr<RunFolder> RunFolder::Make(const std::string& given, const std::string& purpose) {
    if (!given.empty()) return std::unique_ptr<RunFolder>(new RunFolder(given, false));
    const std::string base = TemporaryBase();
    std::string pattern = base + "/tread-" + purpose + "-XXXXXX";
    // mkdtemp writes the final name over the X's in place, so it needs a writable buffer with its
    // own terminating zero.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkdtemp: a new folder of our own, never one another run made.
    if (!mkdtemp(name.data())) {
        std::fprintf(stderr, "tread: cannot make a folder for the run's progress in '%s' (%s); give one with --data-dir\n",
                     engine::LogSafe(base).c_str(), std::strerror(errno));
        return nullptr;
    }
    return std::unique_ptr<RunFolder>(new RunFolder(name.data(), true));
}

RunFolder::~RunFolder() {
    std::error_code ec;
    // The error code form is used because an exception leaving a destructor would end the program.
    if (owned_) std::filesystem::remove_all(path_, ec);
}

bool SetUpServicesOrSay(engine::Engine& engine, const engine::ServicesOptions& services) {
    std::string problem;
    if (engine::SetUpServices(engine.Systems(), services, &problem)) return true;
    std::fprintf(stderr, "tread: %s; close that game first, or give another folder with --data-dir\n",
                 problem.c_str());
    return false;
}

}  // namespace app
