#pragma once
// A sphere in its object's local frame; the radius scales with the largest
// axis of the object's scale. Cheap to resize every frame.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    Vector3 Center() const { return center_; }
    void SetCenter(const Vector3& center);
    // Local radius, > 0 and finite; default 0.5.
    float Radius() const { return radius_; }
    void SetRadius(float radius);

private:
    Vector3 center_{0, 0, 0};
    float radius_ = 0.5f;
};

}  // namespace engine
