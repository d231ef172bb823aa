/*
 * Draws textures, filled rectangles and labels at once into the shared overlay list, from
 * rectangles given with y pointing down. Corners and glyph vertices pass through ToScreen, which
 * applies GUI::matrix and then flips y, so a matrix change affects what is drawn after it and not
 * before. GUILayout stacks labels downwards by advancing a shared row, and ResetFrameState puts
 * colour, matrix and row back to their starting values.
 */
#include "engine/ui/gui/GUI.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/CanvasDrawSystem.h"

namespace engine {
namespace {

float g_layoutY = 0;  // next free row of the automatic layout, GUI pixels

// GUI point (top-left origin) through the GUI matrix to the draw list's
// bottom-left space.
Vector2 ToScreen(const Vector2& gui) {
    // The flip comes after the matrix, so the matrix works in y-down space. With the identity
    // matrix and a screen 1080 high, y = 0 gives 1080 and y = 1080 gives 0.
    const Vector3 p = GUI::matrix.MultiplyPoint3x4({gui.x, gui.y, 0});
    return {p.x, static_cast<float>(Screen::Height()) - p.y};
}

bool Finite(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

void AddRect(const std::shared_ptr<Texture>& texture, const Rect& r, const Color& c) {
    // Corners in GUI space: top-left, top-right, bottom-right, bottom-left;
    // uv v = 1 at the top, as texture rows start at the bottom.
    const UIVertex v[4] = {
        {ToScreen({r.xMin(), r.yMin()}), {0, 1}, c},
        {ToScreen({r.xMax(), r.yMin()}), {1, 1}, c},
        {ToScreen({r.xMax(), r.yMax()}), {1, 0}, c},
        {ToScreen({r.xMin(), r.yMax()}), {0, 0}, c},
    };
    const uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
    Overlay2D::Gui().AddTriangles(texture, v, 4, idx, 6);
}

const GUIStyle& DefaultLabelStyle() {
    static const GUIStyle style;
    return style;
}

}  // namespace

// The pivot helpers multiply into the matrix and the layout row keeps growing, so without this
// reset both would build up from one round of drawing to the next.
void GUI::ResetFrameState() {
    color = Color::white;
    matrix = Matrix4x4::identity;
    g_layoutY = 0;
}

void GUI::DrawTexture(const Rect& position, const std::shared_ptr<Texture>& texture) {
    CanvasDrawSystem::Install();
    if (!texture || !Finite(position) || !Overlay2D::HasConsumer()) return;
    AddRect(texture, position, color);
}

void GUI::DrawRect(const Rect& position, const Color& fill) {
    CanvasDrawSystem::Install();
    if (!Finite(position) || !Overlay2D::HasConsumer()) return;
    AddRect(Texture2D::White(), position, fill * color);
}

void GUI::Label(const Rect& position, std::string_view text) { Label(position, text, DefaultLabelStyle()); }

void GUI::Label(const Rect& position, std::string_view text, const GUIStyle& style) {
    CanvasDrawSystem::Install();
    if (!Finite(position) || !Overlay2D::HasConsumer()) return;  // nothing draws the list
    // Added before the glyphs so that it lies below them; it is drawn even when the text is empty
    // or there is no font.
    if (style.normal.background) AddRect(style.normal.background, position, color);
    std::shared_ptr<Font> font = style.FontInUse();
    if (!font || text.empty()) return;
    // Padding shrinks the area, while contentOffset moves it without changing its size.
    const Rect content{position.x + style.padding.left + style.contentOffset.x,
                       position.y + style.padding.top + style.contentOffset.y,
                       position.width - static_cast<float>(style.padding.Horizontal()),
                       position.height - static_cast<float>(style.padding.Vertical())};
    const TextLayout layout = LayOutText(*font, text, style.LayoutSettings(content.size(), color));
    if (layout.vertices.empty()) return;
    // Layout space is y up from the content's bottom edge.
    std::vector<UIVertex> vertices = layout.vertices;
    // Turns layout y-up into GUI y-down: with content from y = 20 to 50, a vertex at layout height
    // 30 lands on y = 20, the top edge.
    for (UIVertex& v : vertices) v.position = ToScreen({content.x + v.position.x, content.yMax() - v.position.y});
    Overlay2D::Gui().AddTriangles(layout.atlas, vertices.data(), vertices.size(), layout.indices.data(),
                                  layout.indices.size());
}

void GUILayout::Label(std::string_view text) { Label(text, DefaultLabelStyle()); }

void GUILayout::Label(std::string_view text, const GUIStyle& style) {
    const float screenWidth = static_cast<float>(Screen::Width());
    Vector2 size = style.CalcSize(text);
    // The height is measured again at the screen width, since wrapping adds lines.
    if (style.wordWrap && size.x > screenWidth) size = {screenWidth, style.CalcHeight(text, screenWidth)};
    GUI::Label({0, g_layoutY, size.x, size.y}, text, style);
    g_layoutY += size.y;
}

void GUIUtility::RotateAroundPivot(float angleDegrees, const Vector2& pivot) {
    if (!std::isfinite(angleDegrees) || !std::isfinite(pivot.x) || !std::isfinite(pivot.y)) return;
    // With y pointing down, a positive angle about +z turns clockwise on screen.
    const Matrix4x4 m = Matrix4x4::Translate({pivot.x, pivot.y, 0}) *
                        Matrix4x4::Rotate(Quaternion::AngleAxis(angleDegrees, Vector3{0, 0, 1})) *
                        Matrix4x4::Translate({-pivot.x, -pivot.y, 0});
    // Multiplying on the left applies the new turn after the transforms already set, so the pivot
    // is a point in their result.
    GUI::matrix = m * GUI::matrix;
}

void GUIUtility::ScaleAroundPivot(const Vector2& scale, const Vector2& pivot) {
    if (!std::isfinite(scale.x) || !std::isfinite(scale.y) || !std::isfinite(pivot.x) || !std::isfinite(pivot.y))
        return;
    // Moves the pivot to the origin, scales, and moves it back: with scale 2 and pivot x = 10, x =
    // 15 becomes 5, then 10, then 20, while the pivot stays put.
    const Matrix4x4 m = Matrix4x4::Translate({pivot.x, pivot.y, 0}) * Matrix4x4::Scale({scale.x, scale.y, 1}) *
                        Matrix4x4::Translate({-pivot.x, -pivot.y, 0});
    GUI::matrix = m * GUI::matrix;
}

}  // namespace engine
