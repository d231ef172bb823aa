#pragma once
// A pressable button with a layered drop shadow: a darker side face right
// under it (the effect colour at the effect distance) and a soft shadow
// further out. Pressing moves it by clickDPos and shrinks the side face, as
// if pushed in; it pops in with a scale animation when it appears.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/core/Ref.h"
#include "engine/time/Coroutine.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"

class ShadowButton : public engine::Shadow, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    float sclTime = 0.25f;
    engine::Vector2 clickDPos{0, -20};
    engine::Color shadowColor{0, 0, 0, 0.2f};
    engine::Vector2 shadowDistance{20, -20};
    engine::Ref<engine::RectTransform> rt;

    void Awake() override;
    void OnPointerDown(engine::PointerEventData& event) override;
    void OnPointerUp(engine::PointerEventData& event) override;
    void OnDisable() override;
    void ModifyMesh(std::vector<engine::UIVertex>& vertices, std::vector<uint32_t>& indices) override;

    // Grows the button from nothing to full size over `time` seconds.
    engine::Coroutine Scale(float time);
    // The tuning every shadow button shares, and its side face colour.
    void Defaults();
    bool IsPressed() const { return pressed_; }

    // Moves the button by clickDPos and takes it from the side face (once).
    void Press();
    // Undoes Press; does nothing unless pressed.
    void Release();

private:
    void Refresh();
    bool pressed_ = false;
};
