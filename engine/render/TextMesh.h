#pragma once
// Text as a flat mesh fixed in the world (signs, painted lettering, 3D menu
// text): glyphs from the font's atlas in the object's xy plane, oriented by
// its transform and never turned to the camera (TextLabel is the one for tags
// that follow the view). Drawn blended, so the colour's alpha fades it.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/ColorTarget.h"
#include "engine/render/TextLayout.h"

namespace engine {

class TextMesh : public Component, public ColorTarget {
public:
    std::string text;               // UTF-8
    Color color = Color::white;
    int fontSize = 0;               // glyph pixel size; 0 or less = kDefaultFontSize
    float characterSize = 1.0f;     // world units per 10 font pixels
    TextAnchor anchor = TextAnchor::UpperLeft;
    std::shared_ptr<Font> font;     // null: Font::Default()

    static constexpr int kDefaultFontSize = 36;
    int PixelSize() const { return fontSize > 0 ? fontSize : kDefaultFontSize; }
    // Height of one line in world units (before the object's scale).
    float LineHeight() const { return PixelSize() * characterSize / 10.0f; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool EnabledSelf() const override { return enabled_; }

    Color AnimatedColor() const override { return color; }
    void SetAnimatedColor(const Color& c) override { color = c; }

private:
    bool enabled_ = true;
};

}  // namespace engine
