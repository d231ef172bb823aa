#include "engine/services/ServicesSystem.h"

#include <filesystem>

#include "engine/log/Log.h"
#include "engine/log/LogText.h"
#include "engine/services/Analytics.h"
#include "engine/storage/Store.h"

namespace engine {

void ServicesSystem::Flush() {
    Store::Current().Commit();
    Analytics::Current().Flush();
}

void ServicesSystem::Shutdown() {
    // Nothing is retried after this: say what did not reach the disk.
    KeyValueStore& store = Store::Current();
    const bool persistent = store.IsPersistent();
    if (!store.Commit() && persistent) {
        Log::Error("Progress store: the changes since the last save could not be written to '" +
                   LogSafe(store.Path()) + "' and are lost");
    }
    // The file is the store's alone while open: the next launch may have it
    // now. What was read stays readable.
    store.Close();
    Analytics::Current().FlushAtQuit();
}

void SetUpServices(SystemRegistry& systems, const ServicesOptions& options) {
    std::string dir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    Store::SetCurrent(nullptr);  // an earlier store of the same file would keep this one out
    Store::SetCurrent(KeyValueStore::Open((std::filesystem::path(dir) / kStoreFileName).string()));
    AnalyticsConfig config;
    config.dataDir = dir;
    config.remoteConfigPath = options.remoteConfigPath;
    config.readyDelaySeconds = options.remoteConfigDelaySeconds;
    Analytics::SetCurrent(nullptr);
    Analytics::Current().Configure(config);
    systems.GetOrAddSystem<ServicesSystem>();
}

}  // namespace engine
