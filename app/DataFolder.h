#pragma once
// The data folder of a run: the person's own, the one given with --data-dir,
// or for a tool a fresh temporary one, so that a tool never touches a
// person's progress. Taken for this process when the services are set up, or
// the run says which game has it and stops.
#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/services/ServicesSystem.h"

namespace app {

// The folder `given`, or when that is empty a new one named
// tread-<purpose>-XXXXXX under $TMPDIR (or /tmp when $TMPDIR is not a
// folder, said on stderr), removed with its contents when this goes.
class RunFolder {
public:
    // Null, with the reason on stderr, when no temporary folder can be made.
    static std::unique_ptr<RunFolder> Make(const std::string& given, const std::string& purpose);
    ~RunFolder();
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    const std::string& Path() const { return path_; }

private:
    RunFolder(std::string path, bool owned) : path_(std::move(path)), owned_(owned) {}
    std::string path_;
    bool owned_;
};

// SetUpServices; when another running game holds the data folder, one line on
// stderr says so and what to do, and the result is false (the caller exits 1).
bool SetUpServicesOrSay(engine::Engine& engine, const engine::ServicesOptions& services);

}  // namespace app
