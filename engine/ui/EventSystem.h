#pragma once
// Turns the primary pointer into UI events each frame, right after input is
// read: down, up and click go to the topmost raycast target under the pointer
// (canvases and siblings drawn last are on top), bubbling up to the first
// parent that handles them. A press that starts on an object and is released
// on it is a click; a press that leaves it is not. Installed with the first
// canvas (CanvasDrawSystem::Install); game code never creates it.
#include <cstdint>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

class EventSystem : public EngineSystem {
public:
    static constexpr int kOrder = -1000;

    // The running engine's event system, or null.
    static EventSystem* Current();
    // True when the pointer is over any UI raycast target (so the game can
    // ignore presses meant for buttons).
    static bool IsPointerOverGameObject();
    // True while a focused input field wants typed text (drivers start the
    // platform's text input then).
    static bool WantsTextInput();

    int Order() const override { return kOrder; }
    void BeginFrame() override;
    void SceneUnloaded() override;

    // The object of the topmost raycast target at a screen point, or null.
    GameObject* RaycastTop(const Vector2& screenPoint) const;
    // Every raycast target object at the point, topmost first.
    std::vector<GameObject*> RaycastAll(const Vector2& screenPoint) const;

    GameObject* CurrentSelected() const { return selected_.Get(); }
    // Selects an object (null deselects), telling the old and new ones.
    void SetSelected(GameObject* go);

    // Processes the pointer state of this frame (BeginFrame does this).
    // Targets are raycast only when the pointer moved or a button is down,
    // pressed or released this frame.
    void Process();
    // Raycasts made so far (each RaycastAll or RaycastTop counts one).
    uint64_t RaycastCount() const { return raycasts_; }

private:
    void ProcessPointer(GameObject* hit, const Vector2& position);

    Ref<GameObject> hovered_;
    Ref<GameObject> selected_;
    Ref<GameObject> pressDown_;   // received OnPointerDown
    Ref<GameObject> pressUp_;     // will receive OnPointerUp
    Ref<GameObject> pressClick_;  // a release on it is a click
    Ref<GameObject> drag_;
    bool pressed_ = false;
    bool dragging_ = false;
    PointerEventData data_;
    Vector2 lastPosition_;
    mutable uint64_t raycasts_ = 0;
};

}  // namespace engine
