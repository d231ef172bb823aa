#pragma once
// Joins its object's rigid body to another body (or to the world) so that they
// only turn about one axis, optionally between two angles.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/SimulatedComponent.h"

namespace engine {

namespace physics {
class Simulation;
}
class Rigidbody;
struct HingeImpl;

struct JointLimits {
    float min = 0;  // degrees, -180..180
    float max = 0;
};

class HingeJoint : public SimulatedComponent<HingeJoint> {
public:
    HingeJoint();
    ~HingeJoint() override;

    // Pivot in the object's local frame.
    Vector3 Anchor() const { return anchor_; }
    void SetAnchor(const Vector3& local);
    // Turning axis in the object's local frame; not zero.
    Vector3 Axis() const { return axis_; }
    void SetAxis(const Vector3& local);
    // The other body; null joins to the world.
    Rigidbody* ConnectedBody() const { return connected_.Get(); }
    void SetConnectedBody(Rigidbody* body);
    bool UseLimits() const { return useLimits_; }
    void SetUseLimits(bool use);
    JointLimits Limits() const { return limits_; }
    // min <= max, both within -180..180.
    void SetLimits(const JointLimits& limits);
    // Angle about the axis in degrees, signed as Quaternion::AngleAxis turns,
    // from the pose the joint was first simulated in (0 when not simulated).
    float Angle() const;

private:
    friend class physics::Simulation;
    void Changed();
    std::unique_ptr<HingeImpl> impl_;
    Vector3 anchor_{0, 0, 0};
    Vector3 axis_{1, 0, 0};
    Ref<Rigidbody> connected_;
    bool useLimits_ = false;
    JointLimits limits_;
};

}  // namespace engine
