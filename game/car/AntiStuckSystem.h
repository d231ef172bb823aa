#pragma once
// Keeps a physics wheel from sinking into geometry ahead of it: each frame a
// fan of rays from the wheel model's outer side, forward and tilted about the
// wheel's right axis, measures how deep the wheel reaches into anything that
// is not a car; the radius then eases toward the original radius plus that
// depth. The car's wheel geometry sets the radius every physics step too, so
// the two settings alternate.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/WheelCollider.h"
#include "game/core/MB.h"

namespace AntiStuck {

// Tilts in degrees of rays 0..raysNumber, maxAngle / raysNumber apart; a
// raysNumber below 1 gives the one ray at 0.
std::vector<float> RayAngles(int raysNumber, float maxAngle);
// The radius after one frame of dt seconds: toward target by dt * 10,
// never past it, never below a millimetre.
float NextRadius(float current, float target, float dt);
inline constexpr float kMinRadius = 0.001f;

}  // namespace AntiStuck

class AntiStuckSystem : public MB {
public:
    engine::Ref<engine::Transform> WheelModel;  // the visual wheel (its holder)
    int raysNumber = 1;                         // rays beyond the first
    float raysMaxAngle = 0;                     // degrees of tilt of the last ray
    engine::Ref<engine::WheelCollider> _wheelCollider;
    float orgRadius = 0;                        // the radius at creation, metres
    float wheelWidth = 0.15f;                   // metres; rays start at its outer half

    void Awake() override;
    void Update() override;
    // Depth of the deepest hit of the last frame, metres.
    float LastDepth() const { return depth_; }

private:
    float depth_ = 0;
};
