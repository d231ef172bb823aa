#pragma once
// An axis-aligned box in its object's local frame, scaled with the object.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    // Local centre of the box; finite.
    Vector3 Center() const { return center_; }
    void SetCenter(const Vector3& center);
    // Full edge lengths in local units, each > 0 and finite; default (1, 1, 1).
    Vector3 Size() const { return size_; }
    void SetSize(const Vector3& size);

private:
    Vector3 center_{0, 0, 0};
    Vector3 size_{1, 1, 1};
};

}  // namespace engine
