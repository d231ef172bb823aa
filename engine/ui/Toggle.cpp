/*
 * Keeps a toggle's state, its graphic and its group in step. Clicks and both public setters go
 * through Toggle::Set, which may refuse to switch off, then stores the state, lets the group
 * switch the others off, updates the graphic and calls the listeners last. A toggle joins its
 * group's list only while active and enabled, so both SetGroup and enabling register it and settle
 * who is on.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* group = group_.Get();
    if (!on && group && !group->allowSwitchOff && IsActiveAndEnabled()) {
        // The group needs one on: switching this one off is refused unless another is on.
        bool otherOn = false;
        for (Toggle* t : group->ActiveToggles()) otherOn = otherOn || t != this;
        if (!otherOn) return;
    }
    // Stored before TurnedOn, because listeners of the toggles it switches off run at once and
    // should find this one already on.
    isOn_ = on;
    if (on && group) group->TurnedOn(this);
    UpdateGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = graphic;
    UpdateGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->Unregister(this);
    group_ = group;
    if (group && IsActiveAndEnabled()) {
        group->Register(this);
        if (isOn_) group->TurnedOn(this);
    }
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic_.Get()) {
        Color tint = g->Tint();
        // Only alpha changes, so the tint keeps its red, green and blue.
        tint.a = isOn_ ? 1.0f : 0.0f;
        g->SetTint(tint);
    }
}

void Toggle::OnPointerClick(PointerEventData& event) {
    if (event.button != 0 || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnComponentEnable() {
    Selectable::OnComponentEnable();
    if (ToggleGroup* g = group_.Get()) {
        g->Register(this);
        // isOn_ survives disabling, so a toggle that comes back on switches off whichever member
        // took its place meanwhile.
        if (isOn_) g->TurnedOn(this);
    }
    UpdateGraphic();
}

void Toggle::OnComponentDisable() {
    if (ToggleGroup* g = group_.Get()) g->Unregister(this);
    Selectable::OnComponentDisable();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& r : toggles_)
        if (Toggle* t = r.Get(); t && t->IsOn() && t->IsActiveAndEnabled()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff() {
    const bool allow = allowSwitchOff;
    allowSwitchOff = true;
    // Loops over a copy, because listeners run by SetIsOn may register or unregister toggles and
    // so change toggles_.
    for (const Ref<Toggle>& r : std::vector<Ref<Toggle>>(toggles_))
        if (Toggle* t = r.Get()) t->SetIsOn(false);
    allowSwitchOff = allow;
}

void ToggleGroup::Register(Toggle* t) {
    std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
    // Listing a toggle twice is avoided here, so registering again is harmless.
    if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(t)) == toggles_.end()) toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.Get() == t; });
}

void ToggleGroup::TurnedOn(Toggle* on) {
    const bool allow = allowSwitchOff;
    allowSwitchOff = true;  // lets the others go off
    for (const Ref<Toggle>& r : std::vector<Ref<Toggle>>(toggles_))
        if (Toggle* t = r.Get(); t && t != on && t->IsOn()) t->SetIsOn(false);
    allowSwitchOff = allow;
}

}  // namespace engine
