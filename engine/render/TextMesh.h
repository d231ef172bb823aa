#pragma once
// Text as a flat mesh fixed in the world (signs, painted lettering): unlike
// TextLabel it keeps the object's orientation instead of facing the camera.
// The component holds what the text looks like; nothing draws it yet.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/ColorTarget.h"
#include "engine/render/Font.h"

namespace engine {

class TextMesh : public Component, public ColorTarget {
public:
    std::string text;               // UTF-8
    Color color = Color::white;
    int fontSize = 0;               // glyph pixel size; 0 = the font's own size
    float characterSize = 1.0f;     // world units per 10 font pixels
    TextAnchor anchor = TextAnchor::UpperLeft;
    std::shared_ptr<Font> font;     // null: Font::Default()

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool EnabledSelf() const override { return enabled_; }

    Color AnimatedColor() const override { return color; }
    void SetAnimatedColor(const Color& c) override { color = c; }

private:
    bool enabled_ = true;
};

}  // namespace engine
