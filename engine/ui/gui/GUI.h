#pragma once
// The immediate-mode GUI, called from behaviours' OnGUI: each call draws at
// once into Overlay2D::Gui() for this frame. Coordinates are screen pixels
// with the origin at the TOP-left, y down. `color` tints what follows and
// `matrix` (see GUIUtility) transforms what follows; both are reset at the
// start of every frame.
#include <memory>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/gui/GUIStyle.h"

namespace engine {

class GUI {
public:
    static inline Color color = Color::white;
    static inline Matrix4x4 matrix = Matrix4x4::identity;

    // Text in the rectangle with the default style (or `style`): its
    // background first, then the text inside the padding, moved by the
    // content offset.
    static void Label(const Rect& position, std::string_view text);
    static void Label(const Rect& position, std::string_view text, const GUIStyle& style);
    // The texture stretched over the rectangle, tinted by `color`.
    static void DrawTexture(const Rect& position, const std::shared_ptr<Texture>& texture);
    // Plain-colour rectangle (tinted by `color`).
    static void DrawRect(const Rect& position, const Color& fill);

    // Engine side: colour and matrix back to their defaults, layout cursor to
    // the top-left corner.
    static void ResetFrameState();
};

// Automatic layout: labels stacked from the top-left corner downwards.
class GUILayout {
public:
    // A label at the layout cursor, sized by the style (wrapped to the
    // screen width when the style wraps words).
    static void Label(std::string_view text, const GUIStyle& style);
    static void Label(std::string_view text);
};

class GUIUtility {
public:
    // Rotates what follows by `angleDegrees` (clockwise on screen) about a
    // point in GUI coordinates, on top of the current GUI::matrix.
    static void RotateAroundPivot(float angleDegrees, const Vector2& pivotPoint);
    // Scales what follows about a point.
    static void ScaleAroundPivot(const Vector2& scale, const Vector2& pivotPoint);
};

}  // namespace engine
