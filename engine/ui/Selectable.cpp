/*
 * Keeps a press flag, a hover flag and the interactable switch, and derives one state from them.
 * Changes to these end in ApplyTransition, which looks up the colour of that state and tints the
 * target graphic; with no target, or without ColorTint, it does nothing.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    // Dropped so that switching back on does not show a stale press; the hover flag stays, as the
    // pointer may still be inside.
    if (!on) pointerDown_ = false;
    ApplyTransition();
}

void Selectable::SetTransition(Transition t) {
    transition_ = t;
    // ApplyTransition returns early for None, so the last tint has to be cleared here.
    if (t == Transition::None)
        if (Graphic* g = TargetGraphic()) g->SetTint(Color::white);
    ApplyTransition();
}

void Selectable::SetColors(const ColorBlock& colors) {
    colors_ = colors;
    ApplyTransition();
}

Graphic* Selectable::TargetGraphic() const {
    if (targetSet_) return targetGraphic_.Get();
    return GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    if (Graphic* old = TargetGraphic(); old && old != graphic) old->SetTint(Color::white);
    targetGraphic_ = graphic;
    // From now on a null target means no graphic, not the one on the same object.
    targetSet_ = true;
    ApplyTransition();
}

bool Selectable::IsInteractable() const { return interactable_ && IsActiveAndEnabled(); }

Selectable::State Selectable::CurrentState() const {
    // The first match wins, so a press outranks hovering.
    if (!interactable_) return State::Disabled;
    if (pointerDown_) return State::Pressed;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

void Selectable::ApplyTransition() {
    if (transition_ != Transition::ColorTint) return;
    Graphic* g = TargetGraphic();
    if (!g) return;
    Color c = colors_.normalColor;
    switch (CurrentState()) {
        case State::Normal: c = colors_.normalColor; break;
        case State::Highlighted: c = colors_.highlightedColor; break;
        case State::Pressed: c = colors_.pressedColor; break;
        case State::Disabled: c = colors_.disabledColor; break;
    }
    g->SetTint(c * colors_.colorMultiplier);
}

void Selectable::OnPointerDown(PointerEventData& event) {
    if (event.button != 0 || !IsInteractable()) return;
    pointerDown_ = true;
    ApplyTransition();
}

void Selectable::OnPointerUp(PointerEventData& event) {
    if (event.button != 0) return;
    pointerDown_ = false;
    ApplyTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    ApplyTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    ApplyTransition();
}

void Selectable::OnComponentEnable() {
    Behaviour::OnComponentEnable();
    ApplyTransition();
}

void Selectable::OnComponentDisable() {
    // Cleared before the tint is applied, so no pressed or highlighted colour is left behind.
    pointerDown_ = pointerInside_ = false;
    ApplyTransition();
    Behaviour::OnComponentDisable();
}

}  // namespace engine
