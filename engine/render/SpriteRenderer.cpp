/*
 * Switches the sprite on and off and works out its camera-facing quad from the object's position
 * and scale, ignoring its rotation.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {
float Finite(float v) { return Mathf::IsFinite(v) ? v : 0.0f; }
}  // namespace

void SpriteRenderer::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    RefreshEnableState();
}

std::array<Vector3, 4> SpriteRenderer::Corners(const Vector3& cameraRight, const Vector3& cameraUp) const {
    const Transform& t = GetTransform();
    const Vector3 scale = t.LossyScale();
    const float w = Finite(size.x) * Finite(scale.x), h = Finite(size.y) * Finite(scale.y);
    const float px = Finite(pivot.x), py = Finite(pivot.y);
    const Vector3 origin = t.Position();
    // The pivot splits the width into a part on each side of the origin. With w = 2 and pivot
    // 0.25, left reaches 0.5 and right 1.5; the height works alike.
    const Vector3 left = cameraRight * (-px * w), right = cameraRight * ((1.0f - px) * w);
    const Vector3 down = cameraUp * (-py * h), up = cameraUp * ((1.0f - py) * h);
    return {origin + left + down, origin + left + up, origin + right + up, origin + right + down};
}

}  // namespace engine
