#pragma once
// Text placed in the world (name tags over cars, floating score pop-ups).
// It reads right when seen looking along the object's forward axis (a
// camera behind it looking the same way), mirrored from the other side; the
// anchor says which point of the text block sits at the object's position.
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/ColorTarget.h"
#include "engine/render/TextLayout.h"

namespace engine {

class TextLabel : public Component, public ColorTarget {
public:
    std::string text;               // UTF-8; invalid bytes draw as a replacement mark
    Color color = Color::white;
    float fontSize = 36.0f;         // glyph pixel size in the atlas
    float characterSize = 0.1f;     // world units per 10 font pixels: 36 px -> 0.36 units tall
    TextAnchor anchor = TextAnchor::MiddleCenter;
    std::shared_ptr<Font> font;     // null: Font::Default()

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool EnabledSelf() const override { return enabled_; }

    // Height of one line in world units (before the object's scale).
    float LineHeight() const { return fontSize * characterSize / 10.0f; }

    Color AnimatedColor() const override { return color; }
    void SetAnimatedColor(const Color& c) override { color = c; }

private:
    bool enabled_ = true;
};

}  // namespace engine
