#pragma once
// Screen points to points inside UI rectangles. A screen-space canvas's
// world space is screen pixels (origin bottom-left), so the way back is the
// element's inverse transform.
#include "engine/math/Vector2.h"

namespace engine {

class RectTransform;

// The screen point in the element's local space (the pivot at (0, 0)).
// Brings the element's placement up to date first.
Vector2 ScreenPointToLocalPointInRectangle(RectTransform& rect, const Vector2& screenPoint);

// Whether the screen point lies on the element's rectangle (edges included).
bool RectangleContainsScreenPoint(RectTransform& rect, const Vector2& screenPoint);

}  // namespace engine
