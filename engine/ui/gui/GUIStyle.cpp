/*
 * Turns a label style into settings for the font layout and measures text with them. Both
 * measurements add the style's padding to the text's own size, and give the padding alone when no
 * font is found.
 */
#include "engine/ui/gui/GUIStyle.h"

namespace engine {

std::shared_ptr<Font> GUIStyle::FontInUse() const { return font ? font : Font::Default(); }

TextSettings GUIStyle::LayoutSettings(const Vector2& contentSize, const Color& tint) const {
    TextSettings s;
    s.fontSize = static_cast<float>(FontSizeInUse());
    s.extents = contentSize;
    s.alignment = alignment;
    s.horizontalOverflow = wordWrap ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    s.richText = richText;
    s.color = normal.textColor * tint;
    return s;
}

Vector2 GUIStyle::CalcSize(std::string_view text) const {
    const Vector2 pad{static_cast<float>(padding.Horizontal()), static_cast<float>(padding.Vertical())};
    std::shared_ptr<Font> f = FontInUse();
    if (!f) return pad;
    // The extents are zero here, so the style's own wrap mode must not apply.
    TextSettings s = LayoutSettings({0, 0}, Color::white);
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    return MeasureText(*f, text, s) + pad;
}

float GUIStyle::CalcHeight(std::string_view text, float width) const {
    std::shared_ptr<Font> f = FontInUse();
    const float pad = static_cast<float>(padding.Vertical());
    if (!f) return pad;
    // Text wraps inside the padding: a width of 200 with 10 left and 10 right leaves 180.
    TextSettings s = LayoutSettings({width - static_cast<float>(padding.Horizontal()), 0}, Color::white);
    return MeasureText(*f, text, s).y + pad;
}

}  // namespace engine
