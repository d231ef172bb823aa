#pragma once
// A simulated body. Colliders on its object and on child objects (down to the
// next rigid body) move with it. Sleeping is never visible: a body always
// simulates. Bad numbers (NaN, infinity, non-positive mass) are refused with a
// logged error and the old value is kept.
#include <cstdint>
#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/SimulatedComponent.h"

namespace engine {

struct RigidbodyImpl;
namespace physics {
class Simulation;
}

enum class ForceMode {
    Force,           // newtons, spread over the step
    Impulse,         // newton seconds, at once
    Acceleration,    // m/s², spread over the step, mass ignored
    VelocityChange,  // m/s, at once, mass ignored
};

// Freezes, in world axes.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) == static_cast<uint32_t>(flag);
}

// How a dynamic body is drawn between physics steps: at its last physics pose,
// blended between its last two (a step behind, smooth), or pushed ahead along
// its velocity. Kinematic bodies are drawn where their transform puts them.
enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };

class Rigidbody : public SimulatedComponent<Rigidbody> {
public:
    Rigidbody();
    ~Rigidbody() override;

    // Kilograms, > 0 and finite; default 1.
    float Mass() const { return mass_; }
    void SetMass(float kilograms);

    // Velocity of the centre of mass, m/s, world.
    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    // Radians per second about world axes.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& radiansPerSecond);
    // Velocity of a world point moving with the body, m/s.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    // Centre of mass in the object's local frame. Until set, the volume centre
    // of the body's colliders. Setting it keeps the object where it is.
    Vector3 CenterOfMass() const;
    void SetCenterOfMass(const Vector3& local);
    // Back to the automatic centre.
    void ResetCenterOfMass();
    Vector3 WorldCenterOfMass() const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // Torque in N·m about world axes (Impulse: N·m·s; Acceleration: rad/s²; VelocityChange: rad/s).
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // A force at a world point: a push at the centre plus the torque about it.
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode = ForceMode::Force);

    // Kinematic bodies follow their Transform (or MovePosition) and push others.
    bool IsKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    RigidbodyConstraints Constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);
    // Linear and angular drag per second, >= 0 (0 = none; 0.05 typical for angular).
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);

    // Default Interpolate. Update and LateUpdate read the drawn pose from the
    // transform, FixedUpdate the physics pose; a pose set by script is shown as set.
    RigidbodyInterpolation Interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation mode) { interpolation_ = mode; }

    // Moves the body at the next physics step (kinematic: smooth target; dynamic: teleport).
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);
    // Pose of the body's object as simulated.
    Vector3 Position() const;
    Quaternion Rotation() const;

private:
    friend class physics::Simulation;
    std::unique_ptr<RigidbodyImpl> impl_;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool kinematic_ = false;
    bool useGravity_ = true;
    bool centerSet_ = false;
    Vector3 center_{0, 0, 0};
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::Interpolate;
    Vector3 velocity_{0, 0, 0};         // kept while not simulated
    Vector3 angularVelocity_{0, 0, 0};
};

}  // namespace engine
