/*
 * Eases the camera's field of view towards a value computed from the car's forward speed. Start
 * must record the resting view first, as LateUpdate measures from it.
 */
#include "game/camera/BoostView.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "game/car/CarRules.h"
#include "game/car/Player.h"
#include "game/core/A.h"

float BoostFov(float base, float wider, float vz) {
    // A NaN would pass through the clamp and stay in the eased view.
    if (!std::isfinite(vz)) return base;
    // Halfway between the two speeds, a `wider` of 9 adds 4.5 degrees.
    const float t = std::clamp((vz - CarRules::kTorqueBelow) / (CarRules::kTopSpeed - CarRules::kTorqueBelow), 0.0f, 1.0f);
    return base + wider * t;
}

void BoostView::Start() {
    if (cam) base_ = cam->fieldOfView;
}

void BoostView::LateUpdate() {
    if (!cam) return;
    float vz = 0;
    if (::Player* p = A::Player(); p && IsPlaying() && !p->hitFinish)
        if (engine::Rigidbody* body = p->rb()) vz = body->Velocity().z;
    const float want = BoostFov(base_, wider, vz);
    // Eased, so a push opens the view in a moment and it closes slowly.
    cam->fieldOfView += (want - cam->fieldOfView) * std::clamp(DT() * 4.0f, 0.0f, 1.0f);
}
