#pragma once
// A flat picture in the world that always faces the camera (markers over
// cars, pickups, particles too big for a particle system). The quad is
// `size` world units (times the object's x and y scale), the pivot is the
// point of the quad at the object's position: (0.5, 0.5) the centre, (0, 0)
// the bottom left. No texture draws a plain quad of `color`. Drawn with the
// transparent things, back to front.
#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/ColorTarget.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace engine {

class SpriteRenderer : public Component, public ColorTarget {
public:
    std::shared_ptr<Texture> texture;    // null: a plain quad
    Color color = Color::white;          // multiplies the texture
    Vector2 size{1, 1};                  // world units, before the object's scale
    Vector2 pivot{0.5f, 0.5f};           // 0..1 across the quad
    std::shared_ptr<Material> material;  // null: the backend's transparent unlit one

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool EnabledSelf() const override { return enabled_; }

    // The quad's corners in world space for a camera with these right and up
    // axes: bottom left, top left, top right, bottom right (texture v up).
    // Non-finite size or pivot values count as 0 (nothing, or no offset).
    std::array<Vector3, 4> Corners(const Vector3& cameraRight, const Vector3& cameraUp) const;

    Color AnimatedColor() const override { return color; }
    void SetAnimatedColor(const Color& c) override { color = c; }

private:
    bool enabled_ = true;
};

}  // namespace engine
