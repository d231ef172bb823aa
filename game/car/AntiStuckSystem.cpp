#include "game/car/AntiStuckSystem.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "game/car/Player.h"
#include "game/core/A.h"

using namespace engine;

namespace AntiStuck {

std::vector<float> RayAngles(int raysNumber, float maxAngle) {
    // 0 rays beyond the first would divide 0 by 0: one straight ray instead.
    if (raysNumber < 1) return {0.0f};
    std::vector<float> out;
    out.reserve(static_cast<size_t>(raysNumber) + 1);
    for (int i = 0; i <= raysNumber; ++i) out.push_back(maxAngle / static_cast<float>(raysNumber) * i);
    return out;
}

float NextRadius(float current, float target, float dt) {
    // A long frame would overshoot and swing the radius; a zero or negative
    // one would make the wheel vanish.
    const float t = std::clamp(dt * 10.0f, 0.0f, 1.0f);
    const float r = current + (target - current) * t;
    return std::isfinite(r) ? std::max(r, kMinRadius) : std::max(current, kMinRadius);
}

}  // namespace AntiStuck

void AntiStuckSystem::Awake() {
    if (WheelCollider* wc = GetComponent<WheelCollider>()) {
        _wheelCollider = Ref<WheelCollider>(wc);
        orgRadius = wc->Radius();
    }
}

void AntiStuckSystem::Update() {
    if (!_wheelCollider || !WheelModel) return;
    // Neither the player's car nor the car this wheel belongs to: both looked
    // up once a frame, not per hit.
    const ::Player* player = A::Player();
    const ::Player* own = GetComponentInParent<::Player>();
    const Transform* cars[2] = {player ? &player->GetTransform() : nullptr, own ? &own->GetTransform() : nullptr};
    auto ownCar = [&cars](const Transform& hit) {
        for (const Transform* car : cars)
            if (car && (&hit == car || hit.IsChildOf(*car))) return true;
        return false;
    };
    const float radius = _wheelCollider->Radius();
    float depth = 0;
    const Vector3 origin = WheelModel->Position() + WheelModel->Right() * wheelWidth * 0.5f;
    const std::vector<float> angles = AntiStuck::RayAngles(raysNumber, raysMaxAngle);
    auto aim = [this](float angle) { return Quaternion::AngleAxis(angle, tf().Right()) * tf().Forward(); };
    std::vector<Vector3> dirs;
    dirs.reserve(angles.size());
    dirs.push_back(aim(angles[0]));
    // The query's sync may apply a pending move of the car: the first ray is
    // aimed before it and the others after it, as when each ray was a query.
    Physics::SyncTransforms();
    for (size_t i = 1; i < angles.size(); ++i) dirs.push_back(aim(angles[i]));
    // Every hit, so that a car part in front does not hide the ground behind it.
    for (const std::vector<RaycastHit>& hits : Physics::RaycastAllFan(origin, dirs, radius)) {
        for (const RaycastHit& hit : hits) {
            if (!hit.collider || ownCar(hit.collider->GetTransform())) continue;
            depth = std::max(depth, radius - hit.distance);
            break;
        }
    }
    depth_ = depth;
    _wheelCollider->SetRadius(AntiStuck::NextRadius(radius, orgRadius + depth, Time::DeltaTime()));
}
