#pragma once
// How an immediate-mode label looks: font and size, text colour, an optional
// background stretched over the rectangle, alignment, padding, content
// offset and word wrap. Sizes are screen pixels.
#include <memory>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture2D.h"

namespace engine {

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
};

struct GUIStyleState {
    std::shared_ptr<Texture> background;  // null = none
    Color textColor = Color::white;
};

class GUIStyle {
public:
    static constexpr int kDefaultFontSize = 14;

    GUIStyleState normal;
    std::shared_ptr<Font> font;  // null = the default font
    int fontSize = 0;            // 0 = kDefaultFontSize
    TextAnchor alignment = TextAnchor::UpperLeft;
    RectOffset padding;
    Vector2 contentOffset{0, 0};  // pixels, y down
    bool wordWrap = false;
    bool richText = true;

    // The font in use (may be null when no font was found).
    std::shared_ptr<Font> FontInUse() const;
    int FontSizeInUse() const { return fontSize > 0 ? fontSize : kDefaultFontSize; }
    // Size a label needs for the text on one line per line break, padding included.
    Vector2 CalcSize(std::string_view text) const;
    // Height a label of this width needs (wrapping when wordWrap is on).
    float CalcHeight(std::string_view text, float width) const;
    // Settings for the font layout of a content box of this size.
    TextSettings LayoutSettings(const Vector2& contentSize, const Color& tint) const;
};

}  // namespace engine
