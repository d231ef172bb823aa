#include "game/ui/ShadowButton.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "util/Col.h"

void ShadowButton::Awake() {
    rt = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(&GetTransform()));
    // The scene's duration, read before the defaults overwrite it.
    StartCoroutine(Scale(sclTime));
    Defaults();
}

void ShadowButton::Defaults() {
    sclTime = 0.25f;
    clickDPos = {0, -20};
    shadowColor = {0, 0, 0, 0.2f};
    shadowDistance = {20, -20};
    const engine::Graphic* g = GetGraphic();
    effectColor = Col::Dv(g ? g->GetColor() : engine::Color::white, -0.2f, false);
    effectDistance = {0, -20};
    Refresh();
}

engine::Coroutine ShadowButton::Scale(float time) {
    float d = 0;
    while (d < time) {
        const float s = d / time;
        GetTransform().SetLocalScale({s, s, s});
        co_await engine::NextFrame();
        d += engine::Time::UnscaledDeltaTime();  // a panel shown while paused pops in too
    }
    GetTransform().SetLocalScale({1, 1, 1});
}

void ShadowButton::Press() {
    if (pressed_) return;
    pressed_ = true;
    if (rt) rt->SetAnchoredPosition(rt->AnchoredPosition() + clickDPos);
    // With the defaults, (0, -20) - (0, -20) = (0, 0): the side face ends up fully behind the
    // button.
    effectDistance = effectDistance - clickDPos;
    Refresh();
}

void ShadowButton::Release() {
    // Undo only a press: a button hidden without one must not drift.
    if (!pressed_) return;
    pressed_ = false;
    if (rt) rt->SetAnchoredPosition(rt->AnchoredPosition() - clickDPos);
    effectDistance = effectDistance + clickDPos;
    Refresh();
}

void ShadowButton::OnPointerDown(engine::PointerEventData&) { Press(); }
void ShadowButton::OnPointerUp(engine::PointerEventData&) { Release(); }
// Hidden by its own press, the pointer-up never arrives.
void ShadowButton::OnDisable() {
    Release();
    // Hidden mid pop-in, the sequence stops: shown again, the button is whole.
    GetTransform().SetLocalScale({1, 1, 1});
}

void ShadowButton::ModifyMesh(std::vector<engine::UIVertex>& vertices, std::vector<uint32_t>& indices) {
    if (vertices.empty()) return;
    std::vector<Layer> layers;
    layers.reserve(3);
    // Both offsets add up, so at rest the default shadow sits at (20, -40), and at (20, -20) while
    // pressed.
    layers.push_back(MakeShadowCopy(vertices, indices, shadowColor, effectDistance + shadowDistance, useGraphicAlpha));
    layers.push_back(MakeShadowCopy(vertices, indices, effectColor, effectDistance, useGraphicAlpha));
    layers.push_back({vertices, indices});
    StackLayers(layers, vertices, indices);
}

void ShadowButton::Refresh() {
    if (engine::Graphic* g = GetGraphic()) g->SetVerticesDirty();
}
