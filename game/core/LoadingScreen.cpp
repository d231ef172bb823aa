/*
 * Finds the text among its children once, then rewrites only that text's alpha from game time,
 * doing nothing when none was found.
 */
#include "game/core/LoadingScreen.h"

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

void LoadingScreen::Awake() { loadingText = engine::Ref<engine::Text>(GetComponentInChildren<engine::Text>()); }

void LoadingScreen::Update() {
    if (!loadingText) return;
    engine::Color c = loadingText->GetColor();
    c.a = engine::Mathf::PingPong(engine::Time::GameTime(), 1.0f);
    loadingText->SetColor(c);
}
