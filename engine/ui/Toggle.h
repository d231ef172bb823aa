#pragma once
// An on/off switch: a click flips isOn and tells onValueChanged; its graphic
// (the check mark) shows only while on. In a ToggleGroup at most one toggle
// is on, and, unless the group allows switching off, a click on the one that
// is on keeps it on.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    UIEvent<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    // The graphic shown while on (a check mark).
    Graphic* GetGraphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* graphic);
    ToggleGroup* Group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& event) override;

protected:
    void OnComponentEnable() override;
    void OnComponentDisable() override;

private:
    void Set(bool on, bool notify);
    void UpdateGraphic();

    bool isOn_ = false;
    Ref<Graphic> graphic_;
    Ref<ToggleGroup> group_;
};

class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff = false;

    // Enabled toggles of the group that are on.
    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
    void SetAllTogglesOff();

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void TurnedOn(Toggle* t);
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
