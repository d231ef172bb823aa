#include "game/core/SocialSdkInitializer.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/services/SocialSdk.h"
#include "engine/time/Time.h"
#include "game/core/A.h"
#include "game/core/GameController.h"
#include "game/ui/CanvasController.h"

namespace {
// Static: the SDK keeps calling back long after the boot scene is gone.
bool g_hidden = false;
float g_scaleWhenHidden = 1;
}  // namespace

void SocialSdkInitializer::Awake() {
    engine::SocialSdk& sdk = engine::SocialSdk::Current();
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        return;
    }
    engine::Ref<SocialSdkInitializer> self(this);
    sdk.Init(
        [self] {
            if (self) {
                self->InitCallback();
            } else if (engine::SocialSdk::Current().IsInitialized()) {
                engine::SocialSdk::Current().ActivateApp();
            }
        },
        &SocialSdkInitializer::OnHideGame);
}

void SocialSdkInitializer::InitCallback() {
    engine::SocialSdk& sdk = engine::SocialSdk::Current();
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
    } else {
        engine::Log::Warning("Failed to initialise the social-network SDK");
    }
}

void SocialSdkInitializer::OnHideGame(bool isGameShown) {
    if (!isGameShown) {
        // A race in progress opens its pause panel, so the player comes
        // back to a paused race and resumes it when ready. Only a race scene
        // has one: elsewhere the state is an earlier scene's.
        CanvasController* cc = engine::FindObjectOfType<CanvasController>();
        if (cc && GameController::State == GameState::Playing) cc->PauseNow();
        if (!g_hidden) g_scaleWhenHidden = engine::Time::TimeScale();
        g_hidden = true;
        engine::Time::SetTimeScale(0);
    } else if (g_hidden) {
        g_hidden = false;
        engine::Time::SetTimeScale(g_scaleWhenHidden);
    }
}
