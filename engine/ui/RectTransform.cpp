/*
 * Turns anchors, pivot, anchored position and size delta into a rectangle and a local position.
 * Rectangles are worked out on request by recursing up through RectTransform parents and are not
 * cached, while the local position is stored and only Sync writes it here. The placement setters
 * therefore sync, store and sync again, and the world-space queries sync the parent chain before
 * they read the matrix.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

namespace engine {
namespace {

// Checked per component: (NaN, 5) keeps the old x and takes y = 5.
Vector2 Finite(const Vector2& v, const Vector2& fallback) {
    return {Mathf::IsFinite(v.x) ? v.x : fallback.x, Mathf::IsFinite(v.y) ? v.y : fallback.y};
}

}  // namespace

// The first Sync takes in an outside move of the local position while the old anchors still hold;
// measured after the change, it would give a wrong anchored position. The second writes the new
// placement.
void RectTransform::SetAnchorMin(const Vector2& v) {
    Sync();
    anchorMin_ = Finite(v, anchorMin_);
    Sync();
}

void RectTransform::SetAnchorMax(const Vector2& v) {
    Sync();
    anchorMax_ = Finite(v, anchorMax_);
    Sync();
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    Sync();
    anchorMin_ = Finite(min, anchorMin_);
    anchorMax_ = Finite(max, anchorMax_);
    Sync();
}

void RectTransform::SetPivot(const Vector2& v) {
    Sync();
    pivot_ = Finite(v, pivot_);
    Sync();
}

Vector2 RectTransform::AnchoredPosition() {
    Sync();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(const Vector2& v) {
    Sync();
    anchoredPosition_ = Finite(v, anchoredPosition_);
    Sync();
}

void RectTransform::SetSizeDelta(const Vector2& v) {
    Sync();
    sizeDelta_ = Finite(v, sizeDelta_);
    Sync();
}

Vector2 RectTransform::OffsetMin() { return AnchoredPosition() - Vector2::Scale(sizeDelta_, pivot_); }

// Moves the lower-left corner and leaves the upper-right one in place. With pivot 0.5, size delta
// 100 and anchored position 0, going from -50 to -30 gives size delta 80 and position 10, so
// OffsetMax stays 50.
void RectTransform::SetOffsetMin(const Vector2& v) {
    const Vector2 offset = Finite(v, OffsetMin()) - OffsetMin();
    sizeDelta_ -= offset;
    SetAnchoredPosition(anchoredPosition_ + Vector2::Scale(offset, Vector2::one - pivot_));
}

Vector2 RectTransform::OffsetMax() {
    return AnchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one - pivot_);
}

void RectTransform::SetOffsetMax(const Vector2& v) {
    const Vector2 offset = Finite(v, OffsetMax()) - OffsetMax();
    sizeDelta_ += offset;
    SetAnchoredPosition(anchoredPosition_ + Vector2::Scale(offset, pivot_));
}

engine::Rect RectTransform::ParentRect() const {
    if (auto* parent = dynamic_cast<RectTransform*>(Parent())) return parent->Rect();
    return {};
}

engine::Rect RectTransform::Rect() const {
    const engine::Rect parent = ParentRect();
    // A parent 200 wide, anchors 0.25 to 0.75 and size delta 10 give width 110.
    const Vector2 size = Vector2::Scale(parent.size(), anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    if (!Mathf::IsFinite(size)) return;
    const engine::Rect parent = ParentRect();
    Vector2 delta = sizeDelta_;
    if (axis == Axis::Horizontal) delta.x = size - parent.width * (anchorMax_.x - anchorMin_.x);
    else delta.y = size - parent.height * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(delta);
}

Vector2 RectTransform::AnchorReference() const {
    const engine::Rect parent = ParentRect();
    const Vector2 anchor = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    return parent.position() + Vector2::Scale(parent.size(), anchor);
}

// Compares the local position with the one last written to tell an outside move from a parent
// resize: a move changes the anchored position, a resize changes the local position. On the first
// call nothing was written yet, so the anchored position wins.
void RectTransform::Sync() {
    const Vector3 local = LocalPosition();
    const Vector2 reference = AnchorReference();
    // Someone moved the transform itself: the anchored position follows.
    if (hasApplied_ && (local.x != applied_.x || local.y != applied_.y))
        anchoredPosition_ = Vector2(local.x, local.y) - reference;
    const Vector2 wanted = reference + anchoredPosition_;
    if (wanted.x != local.x || wanted.y != local.y) SetLocalPosition({wanted.x, wanted.y, local.z});
    applied_ = wanted;
    hasApplied_ = true;
}

// Plain Transforms in the chain are passed over, not treated as its end.
void RectTransform::SyncChain() {
    std::vector<RectTransform*> chain;
    for (Transform* t = this; t; t = t->Parent())
        if (auto* rt = dynamic_cast<RectTransform*>(t)) chain.push_back(rt);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Sync();
}

void RectTransform::SyncHierarchy() {
    Sync();
    for (Transform* child : Children())
        if (auto* rt = dynamic_cast<RectTransform*>(child)) rt->SyncHierarchy();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const engine::Rect r = Rect();
    return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
            Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() {
    SyncChain();
    std::array<Vector3, 4> corners = GetLocalCorners();
    const Matrix4x4 m = LocalToWorldMatrix();
    for (Vector3& c : corners) c = m.MultiplyPoint3x4(c);
    return corners;
}

engine::Rect RectTransform::WorldRect() {
    const auto c = GetWorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // Under rotation any corner can be the extreme one.
    for (const Vector3& p : c) {
        x0 = Mathf::Min(x0, p.x), x1 = Mathf::Max(x1, p.x);
        y0 = Mathf::Min(y0, p.y), y1 = Mathf::Max(y1, p.y);
    }
    return engine::Rect::MinMaxRect(x0, y0, x1, y1);
}

}  // namespace engine
