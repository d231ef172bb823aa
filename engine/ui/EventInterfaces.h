#pragma once
// What the event system tells UI components. A component receives an event
// by implementing the matching interface; the event goes to the first object
// from the hit object up through its parents that has such a component, and
// then to every enabled component of that kind on it.
#include "engine/math/Vector2.h"

namespace engine {

class GameObject;

struct PointerEventData {
    Vector2 position;        // screen pixels, origin bottom-left
    Vector2 delta;           // movement since the last event
    Vector2 pressPosition;   // where the press started
    int button = 0;          // 0 = primary pointer
    GameObject* pointerCurrentRaycast = nullptr;  // topmost raycast target under the pointer (may be null)
    GameObject* pointerPress = nullptr;           // object that received the press
    bool dragging = false;
    bool used = false;       // a handler may mark the event used
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& event) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& event) = 0;
};

// A press and release on the same object.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& event) = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& event) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& event) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& event) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& event) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& event) = 0;
};

// Selection: a press selects the pressed object (when it is selectable) and
// deselects the previous one; the selected object is updated every frame.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};

class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

class IUpdateSelectedHandler {
public:
    virtual ~IUpdateSelectedHandler() = default;
    virtual void OnUpdateSelected() = 0;
};

}  // namespace engine
