/*
 * Each frame BeginFrame calls Process, which reads the pointer, raycasts if it moved or is
 * pressed, and passes the object hit to ProcessPointer. There FindHandler climbs from that object
 * to a parent able to take the event, and Execute calls the enabled handlers on it. The targets
 * found at press time are kept in Refs until the release, so up and drag events follow the press
 * and not the pointer. One PointerEventData is reused for all of these events. Selection is
 * separate state, updated even on frames without a raycast.
 */
#include "engine/ui/EventSystem.h"

#include <functional>
#include <optional>

#include "engine/core/SystemRegistry.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"

namespace engine {
namespace {

// Null at a root object, which is what ends the climb in FindHandler.
GameObject* ParentOf(GameObject* go) {
    Transform* p = go->GetTransform().Parent();
    return p ? &p->GetGameObject() : nullptr;
}

// The first object from `start` up that has an enabled handler of kind I.
template <class I>
GameObject* FindHandler(GameObject* start) {
    // An object whose handlers of this kind are all disabled is passed over, and the climb goes on
    // to its parent.
    for (GameObject* go = start; go; go = ParentOf(go)) {
        for (I* h : go->GetComponents<I>()) {
            // The handler interfaces do not derive from Component, so the enabled state is reached
            // by a cast across to it.
            auto* c = dynamic_cast<Component*>(h);
            if (c && c->IsActiveAndEnabled()) return go;
        }
    }
    return nullptr;
}

// Calls every enabled handler of kind I on the object; handlers may destroy
// or disable things, so each is checked just before its call.
template <class I>
void Execute(GameObject* go, const std::function<void(I&)>& call) {
    if (!go) return;
    // The handlers are gathered as Refs before the first call, because a handler may add or remove
    // components and so upset a walk over the live list.
    std::vector<Ref<Component>> targets;
    for (I* h : go->GetComponents<I>())
        if (auto* c = dynamic_cast<Component*>(h)) targets.emplace_back(c);
    for (const Ref<Component>& ref : targets) {
        Component* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (I* h = dynamic_cast<I*>(c)) call(*h);
    }
}

}  // namespace

EventSystem* EventSystem::Current() {
    SystemRegistry* e = SystemRegistry::TryCurrent();
    return e ? e->GetSystem<EventSystem>() : nullptr;
}

bool EventSystem::IsPointerOverGameObject() {
    EventSystem* es = Current();
    if (!es) return false;
    const Vector3 p = Input::MousePosition();
    // Each call makes a raycast of its own, which RaycastCount includes. A plain image counts as a
    // hit too, since no handler is required.
    return es->RaycastTop({p.x, p.y}) != nullptr;
}

bool EventSystem::WantsTextInput() {
    EventSystem* es = Current();
    if (!es || !es->selected_) return false;
    InputField* field = es->selected_->GetComponent<InputField>();
    return field && field->IsFocused();
}

// Targets are collected in visiting order and tested in reverse, so the last one visited comes
// first in the result. The clip rectangle is copied, as the pointer is handed over for the
// callback only. Clip edges are inclusive: with x from 100 to 200, a point at 200 still passes.
std::vector<GameObject*> EventSystem::RaycastAll(const Vector2& point) const {
    ++raycasts_;
    std::vector<std::pair<Graphic*, std::optional<Rect>>> targets;
    Canvas::VisitGraphics([&](Graphic& g, const Rect* clip) {
        if (g.RaycastTarget()) targets.emplace_back(&g, clip ? std::optional<Rect>(*clip) : std::nullopt);
    });
    std::vector<GameObject*> hits;
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        const auto& [g, clip] = *it;
        if (clip && !(point.x >= clip->xMin() && point.x <= clip->xMax() && point.y >= clip->yMin() &&
                      point.y <= clip->yMax()))
            continue;
        if (g->IsRaycastHit(point)) hits.push_back(&g->GetGameObject());
    }
    return hits;
}

GameObject* EventSystem::RaycastTop(const Vector2& point) const {
    std::vector<GameObject*> hits = RaycastAll(point);
    return hits.empty() ? nullptr : hits.front();
}

void EventSystem::SetSelected(GameObject* go) {
    if (selected_.Get() == go) return;
    GameObject* old = selected_.Get();
    // The new selection is stored before the old object is told. An input field that loses focus
    // in OnDeselect then sees it is no longer the selected one and does not clear the selection
    // again.
    selected_ = go;
    Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    // A deselect handler may itself have selected something else; then `go` is no longer current
    // and must not get OnSelect.
    if (selected_.Get() == go) Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::BeginFrame() { Process(); }

// Drops every target without sending exit, deselect or up events. Clearing pressed_ also keeps a
// button held across the unload from ending as a click in the next scene.
void EventSystem::SceneUnloaded() {
    hovered_.Reset();
    selected_.Reset();
    pressDown_.Reset();
    pressUp_.Reset();
    pressClick_.Reset();
    drag_.Reset();
    pressed_ = dragging_ = false;
}

void EventSystem::Process() {
    const Vector3 p3 = Input::MousePosition();
    const Vector2 pos{p3.x, p3.y};
    PointerEventData& d = data_;
    d.delta = pos - lastPosition_;
    d.position = pos;
    d.used = false;
    const bool moved = pos != lastPosition_;
    lastPosition_ = pos;
    // A pointer that neither moved nor pressed changes nothing: no raycast
    // (headless frames have no pointer at all).
    const bool pressing = Input::GetMouseButtonDown(0) || Input::GetMouseButton(0) || Input::GetMouseButtonUp(0);
    // Hover is therefore refreshed only on these frames. The pressed_ test keeps a running press
    // going until its release is handled.
    if (moved || pressing || pressed_) {
        GameObject* hit = RaycastTop(pos);
        d.pointerCurrentRaycast = hit;
        ProcessPointer(hit, pos);
    }

    // A selected object that was switched off is deselected first, so it gets no update while
    // inactive.
    if (selected_ && !selected_->ActiveInHierarchy()) SetSelected(nullptr);
    if (selected_)
        Execute<IUpdateSelectedHandler>(selected_.Get(), [](IUpdateSelectedHandler& h) { h.OnUpdateSelected(); });
}

void EventSystem::ProcessPointer(GameObject* hit, const Vector2& pos) {
    PointerEventData& d = data_;
    // Hover (highlight tints).
    GameObject* hover = FindHandler<IPointerEnterHandler>(hit);
    // Moving between children of one handling parent resolves to the same object and sends
    // nothing. Exit is sent before enter, and leaving for empty space sends exit alone.
    if (hover != hovered_.Get()) {
        Execute<IPointerExitHandler>(hovered_.Get(), [&d](IPointerExitHandler& h) { h.OnPointerExit(d); });
        hovered_ = hover;
        Execute<IPointerEnterHandler>(hover, [&d](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
    }

    if (Input::GetMouseButtonDown(0)) {
        pressed_ = true;
        dragging_ = false;
        d.pressPosition = pos;
        d.dragging = false;
        // All four targets are looked up before a handler of this press runs, and each may be a
        // different object: a click can belong to a button while the drag belongs to a list above
        // it.
        pressDown_ = FindHandler<IPointerDownHandler>(hit);
        pressUp_ = FindHandler<IPointerUpHandler>(hit);
        pressClick_ = FindHandler<IPointerClickHandler>(hit);
        drag_ = FindHandler<IDragHandler>(hit);
        d.pointerPress = pressDown_ ? pressDown_.Get() : pressClick_.Get();
        // A press selects what it lands on, or clears the selection.
        SetSelected(FindHandler<ISelectHandler>(hit));
        Execute<IPointerDownHandler>(pressDown_.Get(), [&d](IPointerDownHandler& h) { h.OnPointerDown(d); });
    }

    if (pressed_ && Input::GetMouseButton(0) && drag_) {
        // Any movement starts the drag, with no minimum distance. OnBeginDrag and the first OnDrag
        // come in the same frame, and a still pointer sends neither.
        if (!dragging_ && d.delta != Vector2::zero) {
            dragging_ = true;
            d.dragging = true;
            Execute<IBeginDragHandler>(drag_.Get(), [&d](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        }
        if (dragging_ && d.delta != Vector2::zero)
            Execute<IDragHandler>(drag_.Get(), [&d](IDragHandler& h) { h.OnDrag(d); });
    }

    if (pressed_ && Input::GetMouseButtonUp(0)) {
        pressed_ = false;
        // The release goes to what took the press, wherever the pointer is now.
        Execute<IPointerUpHandler>(pressUp_.Get(), [&d](IPointerUpHandler& h) { h.OnPointerUp(d); });
        // Raycasts again because the up handlers may have moved or hidden things. The order on
        // release is up, click, end drag, and a drag released over its click target still clicks.
        GameObject* releaseClick = FindHandler<IPointerClickHandler>(RaycastTop(pos));
        if (pressClick_ && releaseClick == pressClick_.Get())
            Execute<IPointerClickHandler>(releaseClick, [&d](IPointerClickHandler& h) { h.OnPointerClick(d); });
        if (dragging_ && drag_) Execute<IEndDragHandler>(drag_.Get(), [&d](IEndDragHandler& h) { h.OnEndDrag(d); });
        dragging_ = false;
        d.dragging = false;
        pressDown_.Reset();
        pressUp_.Reset();
        pressClick_.Reset();
        drag_.Reset();
        d.pointerPress = nullptr;
    }
}

}  // namespace engine
