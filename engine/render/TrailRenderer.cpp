/*
 * Maintains the points of a trail, newest last: LateUpdate passes the object's position to Record,
 * which drops expired points and then adds at most one.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace engine {

void TrailRenderer::Record(const Vector3& position, double now) {
    const double oldest = now - Mathf::Max(0.0f, time);
    points_.erase(std::remove_if(points_.begin(), points_.end(),
                                 [oldest](const TrailPoint& p) { return p.time < oldest; }),
                  points_.end());
    if (!emitting) return;
    // Measured from the last kept point, so slow movement adds up until it counts.
    if (!points_.empty() && Vector3::Distance(points_.back().position, position) < minVertexDistance) return;
    points_.push_back({position, now});
}

void TrailRenderer::LateUpdate() { Record(GetTransform().Position(), Time::GameTimeAsDouble()); }

}  // namespace engine
