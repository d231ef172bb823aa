/*
 * Keeps one manager alive across scene loads and lets it fetch and log the remote A/B value when
 * Init is called.
 */
#include "game/core/ABTestManager.h"

#include "engine/log/Log.h"
#include "engine/log/LogText.h"
#include "engine/services/Analytics.h"
#include "game/core/GameWorld.h"

engine::Ref<ABTestManager>& ABTestManager::Instance = GameWorld::Get().InstanceOf<ABTestManager>();

void ABTestManager::Awake() {
    // A registered manager already marked for destruction does not count, so a newcomer may
    // replace it. Otherwise the newcomer destroys its whole object, not just this component.
    if (Instance && Instance.Get() != this && !Instance->IsMarkedForDestroy()) {
        engine::Object::Destroy(&go());
        return;
    }
    Instance = engine::Ref<ABTestManager>(this);
    engine::SceneManager::DontDestroyOnLoad(go());
}

void ABTestManager::Init() {
    testABVariable_ = engine::Analytics::Current().RemoteConfigValue("ab_test_key", "default");
    // Outside text: escaped and cut so it cannot forge or flood log lines.
    engine::Log::Info("AB:TestABVariable: " + engine::LogSafe(testABVariable_));
}
