#include "game/core/Initializer.h"

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/log/LogText.h"
#include "engine/services/Analytics.h"
#include "game/core/ABTestManager.h"

namespace {
// The configuration is outside input: logged as data and cut to a size that
// cannot flood the log.
constexpr size_t kMaxLoggedConfig = 4096;
}

void Initializer::Start() { engine::Analytics::Current().Initialize(); }

void Initializer::Update() {
    if (handedOver_) return;
    timer += DT();
    engine::Analytics& analytics = engine::Analytics::Current();
    bool ready = analytics.IsRemoteConfigReady();
    if (!ready) {
        // Without a limit a game with no configuration source would never start.
        if (timer < SecondsToWait) return;
        engine::Log::Warning("Remote configuration not ready after " + std::to_string(SecondsToWait) +
                             " s; going on with the defaults");
    }
    engine::Log::Info(std::string("Remote configuration ready: ") + (ready ? "true" : "false"));
    std::string text = analytics.RemoteConfigText();
    engine::Log::Info("Remote configuration: " + engine::LogSafe(text, kMaxLoggedConfig));
    if (ABTestManager::Instance) {
        ABTestManager::Instance->Init();
    } else {
        engine::Log::Error("Boot: no ABTestManager in the scene; the A/B value stays unset");
    }
    handedOver_ = true;
    engine::SceneManager::LoadScene("Main");
}
