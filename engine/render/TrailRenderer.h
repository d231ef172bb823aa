#pragma once
// A ribbon behind a moving object: each frame (after Update) the object's
// position is recorded when it moved far enough; points older than `time`
// seconds fall off. Disabled: not drawn and nothing recorded.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"

namespace engine {

struct TrailPoint {
    Vector3 position;
    double time = 0;  // game time it was recorded
};

class TrailRenderer : public Behaviour {
public:
    float time = 1.0f;               // seconds a point lives
    float startWidth = 0.3f;         // world units at the object
    float endWidth = 0.0f;           // at the oldest point
    Color startColor = Color::white;
    Color endColor = Color(1, 1, 1, 0);
    float minVertexDistance = 0.1f;  // world units between recorded points
    bool emitting = true;            // record new points
    std::shared_ptr<Material> material;  // null: the backend's default

    const std::vector<TrailPoint>& Points() const { return points_; }
    void Clear() { points_.clear(); }
    // Drops old points and records the position at game time `now`.
    void Record(const Vector3& position, double now);

    void LateUpdate() override;

private:
    std::vector<TrailPoint> points_;
};

}  // namespace engine
