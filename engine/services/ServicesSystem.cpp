#include "engine/services/ServicesSystem.h"

#include <filesystem>

#include "engine/log/Log.h"
#include "engine/log/LogText.h"
#include "engine/services/Analytics.h"
#include "engine/storage/DataFolderLock.h"
#include "engine/storage/Store.h"

namespace engine {
namespace {

// The data folder this process holds, from SetUpServices to Shutdown.
std::unique_ptr<DataFolderLock>& FolderLock() {
    static std::unique_ptr<DataFolderLock> lock;
    return lock;
}

bool g_savedAtQuit = false;

}  // namespace

void ServicesSystem::Flush() {
    Store::Current().Commit();
    Analytics::Current().Flush();
}

void ServicesSystem::Shutdown() {
    // Nothing is retried after this: say what did not reach the disk.
    KeyValueStore& store = Store::Current();
    const bool persistent = store.IsPersistent();
    const bool saved = store.Commit();
    if (!saved && persistent) {
        Log::Error("Progress store: the changes since the last save could not be written to '" +
                   LogSafe(store.Path()) + "' and are lost");
    }
    g_savedAtQuit = saved && persistent;
    // The file is the store's alone while open: the next launch may have it
    // now. What was read stays readable.
    store.Close();
    Analytics::Current().FlushAtQuit();
    FolderLock().reset();
}

bool ServicesSystem::SavedAtQuit() { return g_savedAtQuit; }

bool SetUpServices(SystemRegistry& systems, const ServicesOptions& options, std::string* problem) {
    std::string dir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    // An earlier store or lock of the same folder would keep these out.
    Store::SetCurrent(nullptr);
    FolderLock().reset();
    DataFolderLock::Attempt attempt = DataFolderLock::Take(dir);
    AnalyticsConfig config;
    config.remoteConfigPath = options.remoteConfigPath;
    config.readyDelaySeconds = options.remoteConfigDelaySeconds;
    const bool taken = !attempt.inUse;
    if (taken) {
        // Without a lock file (a read-only or blocked folder) the game goes
        // on, and the store says what it can do there.
        if (!attempt.lock) Log::Warning("Data folder: " + attempt.problem);
        FolderLock() = std::move(attempt.lock);
        Store::SetCurrent(KeyValueStore::Open((std::filesystem::path(dir) / kStoreFileName).string()));
        config.dataDir = dir;
    } else if (problem) {
        *problem = attempt.problem;  // the caller tells the player
    } else {
        Log::Error("Data folder: " + attempt.problem + "; progress is kept in memory only and will not be saved");
    }
    Analytics::SetCurrent(nullptr);
    Analytics::Current().Configure(config);
    systems.GetOrAddSystem<ServicesSystem>();
    return taken;
}

}  // namespace engine
