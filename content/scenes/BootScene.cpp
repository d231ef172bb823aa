/*
 * Registers a builder under the name "Boot"; its objects are created when that builder runs, not
 * at registration. The builder makes one object for each of three start-up components, then the
 * loading canvas. The LoadingScreen component sits on the canvas object itself, beside the scaler,
 * not on the label.
 */
#include "content/scenes/BootScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ABTestManager.h"
#include "game/core/Initializer.h"
#include "game/core/LoadingScreen.h"
#include "game/core/SocialSdkInitializer.h"

namespace content {
namespace {

void BuildLoadingCanvas() {
    engine::GameObject& canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::CanvasScaler>();
    engine::GameObject& label =
        engine::GameObject::CreateWith<engine::RectTransform>("Loading", &canvas.GetTransform());
    auto& rect = static_cast<engine::RectTransform&>(label.GetTransform());
    // Anchors in opposite corners stretch the label with the canvas, and the zero size delta
    // leaves no margin, so the text stays centred at any screen size.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    engine::Text& text = label.AddComponent<engine::Text>();
    text.SetText("Loading...");
    text.SetFontSize(72);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetColor(engine::Color::white);
    canvas.AddComponent<LoadingScreen>();
}

}  // namespace

void RegisterBootScene() {
    // The name has to equal kFirstScene in Content.h.
    engine::SceneManager::RegisterScene("Boot", [] {
        engine::GameObject::Create("Initializer").AddComponent<Initializer>();
        engine::GameObject::Create("ABTestManager").AddComponent<ABTestManager>();
        engine::GameObject::Create("SocialSdk").AddComponent<SocialSdkInitializer>();
        BuildLoadingCanvas();
    });
}

}  // namespace content
