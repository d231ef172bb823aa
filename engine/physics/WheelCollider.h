#pragma once
// A wheel of a vehicle: a ray down from its mount point with a spring, motor,
// brake and tyre friction. It lives on an object under a Rigidbody (the
// chassis) and drives that body. Not a Collider: it has no shape of its own.
#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/SimulatedComponent.h"

namespace engine {

class Collider;
namespace physics {
class Simulation;
}
class Rigidbody;
struct WheelImpl;

struct JointSpring {
    float spring = 35000;         // N/m
    float damper = 4500;          // N·s/m
    float targetPosition = 0.5f;  // rest point along the travel: 0 fully extended, 1 fully compressed
};

// Tyre grip along one direction, as a factor on the load (1 = grip equal to the load).
struct WheelFrictionCurve {
    float stiffness = 1;
};

struct WheelHit {
    Vector3 point;            // contact point, world
    Vector3 normal;           // ground normal, world
    Collider* collider = nullptr;
    float force = 0;          // suspension force, newtons
};

class WheelCollider : public SimulatedComponent<WheelCollider> {
public:
    WheelCollider();
    ~WheelCollider() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool EnabledSelf() const override { return enabled_; }

    // Drive torque, N·m (positive drives forward); finite.
    float MotorTorque() const { return motorTorque_; }
    void SetMotorTorque(float newtonMetres);
    // Brake torque, N·m, >= 0; infinity brakes as hard as the grip allows.
    // A brake does nothing while the motor torque is not zero.
    float BrakeTorque() const { return brakeTorque_; }
    void SetBrakeTorque(float newtonMetres);
    // Steering, degrees about the chassis up axis (positive turns right).
    float SteerAngle() const { return steerAngle_; }
    void SetSteerAngle(float degrees);
    // Metres, > 0; may change every step.
    float Radius() const { return radius_; }
    void SetRadius(float metres);
    // Mount point in the wheel object's local frame (wheel centre at full compression).
    Vector3 Center() const { return center_; }
    void SetCenter(const Vector3& local);
    // Longest travel of the suspension below the mount point, metres, >= 0.
    float SuspensionDistance() const { return suspensionDistance_; }
    void SetSuspensionDistance(float metres);
    JointSpring SuspensionSpring() const { return spring_; }
    void SetSuspensionSpring(const JointSpring& spring);
    WheelFrictionCurve ForwardFriction() const { return forwardFriction_; }
    void SetForwardFriction(const WheelFrictionCurve& curve);
    WheelFrictionCurve SidewaysFriction() const { return sidewaysFriction_; }
    void SetSidewaysFriction(const WheelFrictionCurve& curve);

    // World position of the wheel centre and its rotation (chassis, steer, spin).
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    // Touching the ground in the last physics step.
    bool IsGrounded() const;
    // False (hit untouched) when not grounded.
    bool GetGroundHit(WheelHit& hit) const;
    // Revolutions per minute, positive rolling forward.
    float Rpm() const;
    // The chassis it drives, or null.
    Rigidbody* AttachedRigidbody() const;

private:
    friend class physics::Simulation;
    std::unique_ptr<WheelImpl> impl_;
    bool enabled_ = true;
    float motorTorque_ = 0;
    float brakeTorque_ = 0;
    float steerAngle_ = 0;
    float radius_ = 0.5f;
    Vector3 center_{0, 0, 0};
    float suspensionDistance_ = 0.3f;
    JointSpring spring_;
    WheelFrictionCurve forwardFriction_;
    WheelFrictionCurve sidewaysFriction_;
};

}  // namespace engine
