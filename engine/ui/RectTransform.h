#pragma once
// The placement of a UI element: a rectangle anchored to its parent's
// rectangle. Anchors (0..1 of the parent's size) give the reference points,
// the pivot (0..1 of the own size) is the point the element is placed and
// rotated by, anchoredPosition is the pivot's offset from the anchor point and
// sizeDelta the size beyond the anchors' span. The Transform's local position
// follows these values; setting the local position directly moves the
// anchored position with it.
#include <array>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal, Vertical };

    Vector2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(const Vector2& v);
    Vector2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(const Vector2& v);
    // Both anchors at once (stretch: (0,0)-(1,1); a point: the same twice).
    void SetAnchors(const Vector2& min, const Vector2& max);
    Vector2 Pivot() const { return pivot_; }
    void SetPivot(const Vector2& v);
    Vector2 AnchoredPosition();
    void SetAnchoredPosition(const Vector2& v);
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Vector2& v);
    // Corner offsets from the anchors: lower-left and upper-right.
    Vector2 OffsetMin();
    void SetOffsetMin(const Vector2& v);
    Vector2 OffsetMax();
    void SetOffsetMax(const Vector2& v);

    // The rectangle in local space: the pivot is at (0, 0).
    engine::Rect Rect() const;
    // Width and height (the same as Rect().size()).
    Vector2 Size() const { return Rect().size(); }
    // Makes the size along one axis `size` units, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // Corners in local and world space: bottom-left, top-left, top-right,
    // bottom-right. World space of a screen canvas is screen pixels.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners();
    // Screen-pixel bounding box of the world corners.
    engine::Rect WorldRect();

    // Brings the local position in line with the anchored position and the
    // parent's current size, for this element and its parents.
    void SyncChain();
    // Same, top-down for this element and every descendant.
    void SyncHierarchy();

    // The rectangle of the parent (empty when the parent is no RectTransform).
    engine::Rect ParentRect() const;

private:
    Vector2 AnchorReference() const;
    void Sync();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{0, 0};
    Vector2 sizeDelta_{100, 100};
    Vector2 applied_{0, 0};
    bool hasApplied_ = false;
};

}  // namespace engine
