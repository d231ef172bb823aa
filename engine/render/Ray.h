#pragma once
// A half line: origin plus a unit direction.
#include "engine/math/Vector3.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};

    Ray() = default;
    // The direction is normalised (zero stays zero).
    Ray(const Vector3& o, const Vector3& d) : origin(o), direction(d.Normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
