#pragma once
// Axis-aligned box given by its centre and half-size.
#include "engine/math/Vector3.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size

    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }
    // Grows the box to take in p.
    void Encapsulate(const Vector3& p) {
        const Vector3 lo = Vector3::Min(Min(), p), hi = Vector3::Max(Max(), p);
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
    bool Contains(const Vector3& p) const {
        const Vector3 lo = Min(), hi = Max();
        return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
    }
};

}  // namespace engine
