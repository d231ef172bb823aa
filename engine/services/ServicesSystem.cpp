#include "engine/services/ServicesSystem.h"

#include <filesystem>

#include "engine/services/Analytics.h"
#include "engine/storage/Store.h"

namespace engine {

void ServicesSystem::Flush() {
    Store::Current().Commit();
    Analytics::Current().Flush();
}

void SetUpServices(SystemRegistry& systems, const ServicesOptions& options) {
    std::string dir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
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
