#pragma once
// Text laid out in a rectangle with a font: UTF-8 in, lines broken (hard
// breaks, then greedy word wrap), aligned at one of nine points, glyph quads
// and caret positions out. One layout serves the UI Text, the immediate-mode
// labels and world-space labels.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Font.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Where text sits in its rectangle.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
    float fontSize = 14;          // layout units (canvas units, GUI pixels, world units)
    float pixelsPerUnit = 1;      // glyphs are baked at fontSize * pixelsPerUnit pixels
    Vector2 extents{0, 0};        // the rectangle to lay out in (width, height)
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
    float lineSpacing = 1;        // multiple of the font's line height
    bool richText = false;        // markup as RichText reads it; off = drawn as written
    bool kerning = true;
    Color color = Color::white;
};

// Triangles of laid-out text, positions relative to the bottom-left corner of
// the extents rectangle, y up; uv into `atlas`.
struct TextLayout {
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;
    std::shared_ptr<Texture2D> atlas;
    Vector2 size{0, 0};           // width of the widest line, height of all lines
    int lineCount = 0;
    bool fits = true;             // nothing was cut off or ran past the extents
    // Caret position before each visible code point and after the last one:
    // x and the bottom of its line; lineHeight is the caret height.
    std::vector<Vector2> caretPositions;
    float lineHeight = 0;
};

// Lays out text (UTF-8; malformed bytes show as U+FFFD).
TextLayout LayOutText(Font& font, std::string_view text, const TextSettings& settings);
// Size the text needs with these settings (wrapping at extents.x when on);
// kept with the font while its atlases stand still.
Vector2 MeasureText(Font& font, std::string_view text, const TextSettings& settings);

}  // namespace engine
