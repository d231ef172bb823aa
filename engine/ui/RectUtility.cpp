/*
 * Carries a screen point into an element's local space and tests it there, so a rotated element is
 * hit by its true shape, not by its screen-aligned bounding box.
 */
#include "engine/ui/RectUtility.h"

#include "engine/ui/RectTransform.h"

namespace engine {

Vector2 ScreenPointToLocalPointInRectangle(RectTransform& rect, const Vector2& screenPoint) {
    // Placement follows a resized parent only when asked.
    rect.SyncChain();
    const Vector3 local = rect.InverseTransformPoint(Vector3{screenPoint.x, screenPoint.y, 0});
    return {local.x, local.y};
}

bool RectangleContainsScreenPoint(RectTransform& rect, const Vector2& screenPoint) {
    const Vector2 p = ScreenPointToLocalPointInRectangle(rect, screenPoint);
    const Rect r = rect.Rect();
    return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

}  // namespace engine
