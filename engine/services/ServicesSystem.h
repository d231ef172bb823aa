#pragma once
// Puts the store and the analytics service into the frame: the writes of a
// frame are committed together at its end, and on quit.
#include <string>

#include "engine/core/SystemRegistry.h"

namespace engine {

struct ServicesOptions {
    std::string dataDir;           // empty: DefaultDataDir()
    std::string remoteConfigPath;  // empty: <dataDir>/remote-config.json
    double remoteConfigDelaySeconds = 0;
};

class ServicesSystem : public EngineSystem {
public:
    int Order() const override { return 1000; }  // after everything that writes
    void EndOfFrame() override { Flush(); }
    void Shutdown() override;
    static void Flush();
    // After Shutdown: true when every change of the progress reached its file
    // (false for a store that kept its values in memory).
    static bool SavedAtQuit();
};

// Takes the data folder for this process (DataFolderLock), opens the progress
// store in it (a damaged file is moved aside, an unwritable folder keeps
// values in memory), configures analytics and installs the ServicesSystem on
// the engine. Returns false when another running game holds the folder:
// nothing in it is touched, the store is in memory, analytics write nowhere,
// and `problem` says which process has it (logged as an error when null).
bool SetUpServices(SystemRegistry& systems, const ServicesOptions& options, std::string* problem = nullptr);

}  // namespace engine
