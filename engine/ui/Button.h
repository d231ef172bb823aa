#pragma once
// A button: a press and release on it calls the onClick listeners once,
// unless it is not interactable. Other components on the same object get
// the press and release through IPointerDownHandler / IPointerUpHandler.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& event) override;
    // Clicks it as a press and release would (listeners run now).
    void Press();
};

}  // namespace engine
