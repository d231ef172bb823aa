#pragma once
// Base of the widgets the pointer works: the interactable switch and the
// colour tint of the target graphic by state (normal, highlighted under the
// pointer, pressed, disabled).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::white;
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on);
    Transition GetTransition() const { return transition_; }
    void SetTransition(Transition t);
    const ColorBlock& Colors() const { return colors_; }
    void SetColors(const ColorBlock& colors);
    // The graphic that is tinted; by default the Graphic on the same object.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);

    // Interactable and active, as events need.
    bool IsInteractable() const;
    State CurrentState() const;

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnPointerEnter(PointerEventData& event) override;
    void OnPointerExit(PointerEventData& event) override;

protected:
    void OnComponentEnable() override;
    void OnComponentDisable() override;
    // Applies the tint of the current state.
    void ApplyTransition();

private:
    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    Ref<Graphic> targetGraphic_;
    bool targetSet_ = false;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
};

}  // namespace engine
