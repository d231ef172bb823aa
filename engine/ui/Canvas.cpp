/*
 * Keeps a registry of enabled canvases, fits root canvases to the screen and walks their objects
 * depth first to hand graphics to a visitor. Enabling a canvas registers it and installs the UI
 * systems. VisitGraphics then takes the active roots in order, refreshes each one and starts Visit
 * without a clip, which RectMask2D objects narrow on the way down.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasDrawSystem.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

std::vector<Ref<Canvas>>& Registry() {
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}

// No clip yet means unbounded, so b applies alone. Rectangles that do not overlap give an empty
// one, not a negative size: 0..10 with 20..30 becomes 20..20.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    const float x0 = std::max(a->xMin(), b.xMin()), y0 = std::max(a->yMin(), b.yMin());
    const float x1 = std::min(a->xMax(), b.xMax()), y1 = std::min(a->yMax(), b.yMax());
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// The clip is passed by value, so a mask narrows its own object and the objects below it but not
// its siblings.
void Visit(GameObject& go, std::optional<Rect> clip, const std::function<void(Graphic&, const Rect*)>& visit) {
    if (!go.ActiveInHierarchy()) return;
    if (auto* mask = go.GetComponent<RectMask2D>(); mask && mask->IsActiveAndEnabled()) {
        if (auto* rt = dynamic_cast<RectTransform*>(&go.GetTransform())) clip = Intersect(clip, rt->WorldRect());
    }
    const auto* mask = go.GetComponent<Mask>();
    const bool hideOwn = mask && mask->IsActiveAndEnabled() && !mask->showMaskGraphic;
    // A hidden mask graphic drops only this object's graphics; its children are still visited. The
    // pointer given to the visitor refers to a local, so a visitor must copy the rectangle to keep
    // it.
    if (!hideOwn)
        for (Graphic* g : go.GetComponents<Graphic>())
            if (g->IsActiveAndEnabled()) visit(*g, clip ? &*clip : nullptr);
    // Children may be reordered by the visit (a dropdown opening): copy first.
    const std::vector<Transform*> children = go.GetTransform().Children();
    for (Transform* child : children) {
        Ref<Transform> alive(child);
        if (alive) Visit(child->GetGameObject(), clip, visit);
    }
}

}  // namespace

float Canvas::ScaleFactor() const {
    float s = scaleFactor;
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->IsActiveAndEnabled())
        s = scaler->ComputeScaleFactor(Screen::Width(), Screen::Height());
    // Refresh divides by this value, so zero, negative and non-finite scales are replaced.
    return Mathf::IsFinite(s) && s > 1e-4f ? s : 1e-4f;
}

bool Canvas::IsRootCanvas() const {
    // Disabled canvases above do not count, so a nested canvas becomes a root while its outer one
    // is disabled.
    for (Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (auto* c = t->GetGameObject().GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) return false;
    return true;
}

RectTransform* Canvas::GetRectTransform() const { return dynamic_cast<RectTransform*>(&GetTransform()); }

void Canvas::Refresh() {
    RectTransform* rt = GetRectTransform();
    if (!rt || !IsRootCanvas()) return;
    const float s = ScaleFactor();
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    // On a 1080 x 1920 screen at scale 2 the size is 540 x 960 units, which the local scale brings
    // back to full pixels. The centred pivot at (540, 960) then puts the lower left corner at the
    // origin.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({w / s, h / s});
    if (rt->LocalScale() != Vector3{s, s, 1}) rt->SetLocalScale({s, s, 1});
    if (rt->LocalRotation() != Quaternion::identity) rt->SetLocalRotation(Quaternion::identity);
    if (rt->LocalPosition() != Vector3{w * 0.5f, h * 0.5f, 0}) rt->SetLocalPosition({w * 0.5f, h * 0.5f, 0});
    rt->SyncHierarchy();
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> out;
    // Nested canvases are left out because Visit reaches their graphics through the root; listing
    // them too would visit those graphics twice.
    for (auto& ref : Registry())
        if (Canvas* c = ref.Get(); c && c->IsActiveAndEnabled() && c->IsRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        // The id settles ties, since registry order changes when canvases are disabled and enabled
        // again.
        return a->GetInstanceID() < b->GetInstanceID();
    });
    return out;
}

void Canvas::VisitGraphics(const std::function<void(Graphic&, const Rect* clip)>& visit) {
    for (Canvas* c : RootCanvasesInDrawOrder()) {
        Ref<Canvas> alive(c);
        if (!alive) continue;
        c->Refresh();
        Visit(c->GetGameObject(), std::nullopt, visit);
    }
}

void Canvas::OnComponentEnable() {
    Behaviour::OnComponentEnable();
    auto& reg = Registry();
    std::erase_if(reg, [](const Ref<Canvas>& r) { return !r; });
    if (std::find(reg.begin(), reg.end(), Ref<Canvas>(this)) == reg.end()) reg.push_back(this);
    CanvasDrawSystem::Install();
    Refresh();
}

void Canvas::OnComponentDisable() {
    auto& reg = Registry();
    std::erase_if(reg, [this](const Ref<Canvas>& r) { return !r || r.Get() == this; });
    Behaviour::OnComponentDisable();
}

}  // namespace engine
