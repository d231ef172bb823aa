/*
 * Keeps a body's settings in plain fields and passes them on to the Bullet body in impl_ while
 * there is one. Getters for velocity and pose read that body first and fall back on the fields or
 * the transform. Continuous forces pile up in pending sums in impl_, while impulses and velocity
 * changes act at once. Setters for mass, drag, gravity and the like store the value, then tell the
 * Simulation if one exists.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/internal/Simulation.h"
#include "engine/physics/internal/BulletTypes.h"

namespace engine {

using physics::FromBt;
using physics::IsFinite;
using physics::ToBt;

namespace {

// Callers must return on false before touching any state: a NaN added to a velocity or pending sum
// would never leave it.
bool CheckVector(const Rigidbody& r, const char* what, const Vector3& v) {
    if (IsFinite(v)) return true;
    Log::Error(std::string("Rigidbody.") + what + " on '" + r.Name() + "': refused a non-finite value " + ToString(v));
    return false;
}

}  // namespace

Rigidbody::Rigidbody() : impl_(std::make_unique<RigidbodyImpl>()) { impl_->owner = this; }

// Has to happen here, not in a base destructor: leaving casts to Rigidbody and reads impl_, which
// is already destroyed by the time the base's destructor runs.
Rigidbody::~Rigidbody() { LeaveSimulation(); }

void Rigidbody::SetMass(float kilograms) {
    // Zero is refused too, since impulses divide by mass_.
    if (!std::isfinite(kilograms) || !(kilograms > 0)) {
        Log::Error("Rigidbody.SetMass on '" + Name() + "': the mass must be a positive finite number of kilograms, got " +
                   std::to_string(kilograms));
        return;
    }
    if (kilograms == mass_) return;
    mass_ = kilograms;
    if (auto* s = physics::Simulation::TryGet()) s->BodyChanged(*this);
}

Vector3 Rigidbody::Velocity() const {
    return impl_->body ? FromBt(impl_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (!CheckVector(*this, "SetVelocity", velocity)) return;
    velocity_ = velocity;
    // For a kinematic body only the field changes, and Velocity() goes on reading the live body.
    if (impl_->body && !kinematic_) impl_->body->setLinearVelocity(ToBt(velocity));
}

Vector3 Rigidbody::AngularVelocity() const {
    return impl_->body ? FromBt(impl_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& radiansPerSecond) {
    if (!CheckVector(*this, "SetAngularVelocity", radiansPerSecond)) return;
    angularVelocity_ = radiansPerSecond;
    if (impl_->body && !kinematic_) impl_->body->setAngularVelocity(ToBt(radiansPerSecond));
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    if (!CheckVector(*this, "GetPointVelocity", worldPoint)) return Vector3::zero;
    // Linear velocity plus spin cross arm: moving at (1,0,0) and spinning at (0,2,0), a point
    // (0,0,3) from the centre gains (6,0,0) and moves at (7,0,0).
    return Velocity() + Vector3::Cross(AngularVelocity(), worldPoint - WorldCenterOfMass());
}

Vector3 Rigidbody::CenterOfMass() const { return centerSet_ ? center_ : impl_->autoCenter; }

void Rigidbody::SetCenterOfMass(const Vector3& local) {
    if (!CheckVector(*this, "SetCenterOfMass", local)) return;
    // Read before the flag changes, because CenterOfMass() chooses between set and automatic
    // centre by it.
    Vector3 old = CenterOfMass();
    centerSet_ = true;
    center_ = local;
    // Even when nothing moves, centerSet_ is now true, so the centre stays fixed if the automatic
    // one changes later.
    if (old == local) return;
    if (auto* s = physics::Simulation::TryGet()) s->CenterOfMassChanged(*this, old);
}

void Rigidbody::ResetCenterOfMass() {
    Vector3 old = CenterOfMass();
    centerSet_ = false;
    if (auto* s = physics::Simulation::TryGet()) s->CenterOfMassChanged(*this, old);
}

Vector3 Rigidbody::WorldCenterOfMass() const {
    if (impl_->body) return FromBt(impl_->body->getCenterOfMassPosition());
    // The local centre is rotated and shifted, but not scaled.
    return GetTransform().Position() + GetTransform().Rotation() * CenterOfMass();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!CheckVector(*this, "AddForce", force)) return;
    if (kinematic_) return;
    switch (mode) {
        case ForceMode::Force: impl_->pendingForce += force; break;
        // Uses the mass at the time of the call: 2 m/s² on 3 kg adds 6 N, and a later SetMass does
        // not rescale it.
        case ForceMode::Acceleration: impl_->pendingForce += force * mass_; break;
        case ForceMode::Impulse:
        case ForceMode::VelocityChange: {
            // An impulse of 10 N·s on 4 kg gives 2.5 m/s.
            Vector3 dv = mode == ForceMode::Impulse ? force / mass_ : force;
            if (impl_->body) {
                btRigidBody& b = *impl_->body;
                // The factor multiplies per axis, so an axis with factor 0 gains no speed.
                b.setLinearVelocity(b.getLinearVelocity() + ToBt(dv) * b.getLinearFactor());
            } else {
                velocity_ += dv;
            }
            break;
        }
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!CheckVector(*this, "AddTorque", torque)) return;
    if (kinematic_) return;
    switch (mode) {
        case ForceMode::Force: impl_->pendingTorque += torque; break;
        // Kept apart from the torque sum because turning it into torque takes the body's inertia,
        // not just mass_.
        case ForceMode::Acceleration: impl_->pendingAngularAccel += torque; break;
        case ForceMode::Impulse:
            if (impl_->body) {
                impl_->body->applyTorqueImpulse(ToBt(torque));
            } else {
                // Without a body there is no inertia to turn the impulse into a spin, so
                // angularVelocity_ stays as it was.
                Log::Warning("Rigidbody.AddTorque on '" + Name() + "': an impulse needs a simulated body; ignored");
            }
            break;
        case ForceMode::VelocityChange:
            if (impl_->body) {
                btRigidBody& b = *impl_->body;
                b.setAngularVelocity(b.getAngularVelocity() + ToBt(torque) * b.getAngularFactor());
            } else {
                angularVelocity_ += torque;
            }
            break;
    }
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
    if (!CheckVector(*this, "AddForceAtPosition", force) || !CheckVector(*this, "AddForceAtPosition", worldPoint))
        return;
    if (kinematic_) return;
    // The arm runs from the centre of mass in world axes: a force (0,0,10) at arm (2,0,0) adds the
    // torque (0,-20,0).
    Vector3 arm = worldPoint - WorldCenterOfMass();
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        Vector3 f = mode == ForceMode::Acceleration ? force * mass_ : force;
        impl_->pendingForce += f;
        impl_->pendingTorque += Vector3::Cross(arm, f);
        return;
    }
    // Multiplying by mass turns a velocity change into an impulse, so that dividing by mass again
    // gives the centre the requested change.
    Vector3 impulse = mode == ForceMode::VelocityChange ? force * mass_ : force;
    if (impl_->body) {
        // Bullet expects the point relative to the centre of mass here, not the world point.
        impl_->body->applyImpulse(ToBt(impulse), ToBt(arm));
    } else {
        velocity_ += impulse / mass_;
    }
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic == kinematic_) return;
    kinematic_ = kinematic;
    if (auto* s = physics::Simulation::TryGet()) s->BodyChanged(*this);
}

void Rigidbody::SetUseGravity(bool use) {
    if (use == useGravity_) return;
    useGravity_ = use;
    if (auto* s = physics::Simulation::TryGet()) s->BodyChanged(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    if (constraints == constraints_) return;
    constraints_ = constraints;
    if (auto* s = physics::Simulation::TryGet()) s->BodyChanged(*this);
}

void Rigidbody::SetDrag(float drag) {
    if (!std::isfinite(drag) || drag < 0) {
        Log::Error("Rigidbody.SetDrag on '" + Name() + "': drag must be finite and >= 0");
        return;
    }
    drag_ = drag;
    if (auto* s = physics::Simulation::TryGet()) s->BodyChanged(*this);
}

void Rigidbody::SetAngularDrag(float drag) {
    if (!std::isfinite(drag) || drag < 0) {
        Log::Error("Rigidbody.SetAngularDrag on '" + Name() + "': drag must be finite and >= 0");
        return;
    }
    angularDrag_ = drag;
    if (auto* s = physics::Simulation::TryGet()) s->BodyChanged(*this);
}

void Rigidbody::MovePosition(const Vector3& position) {
    if (!CheckVector(*this, "MovePosition", position)) return;
    // The target holds a whole pose, so the first request fills in the current one. A MoveRotation
    // followed by MovePosition before the target is used keeps both halves.
    if (!impl_->hasTarget) impl_->target = {GetTransform().Position(), GetTransform().Rotation()};
    impl_->target.position = position;
    impl_->hasTarget = true;
    if (auto* s = physics::Simulation::TryGet()) s->MoveRequested();
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (!physics::IsFinite(rotation)) {
        Log::Error("Rigidbody.MoveRotation on '" + Name() + "': refused a non-finite rotation");
        return;
    }
    if (!impl_->hasTarget) impl_->target = {GetTransform().Position(), GetTransform().Rotation()};
    impl_->target.rotation = rotation.Normalized();
    impl_->hasTarget = true;
    if (auto* s = physics::Simulation::TryGet()) s->MoveRequested();
}

Vector3 Rigidbody::Position() const {
    if (!impl_->body) return GetTransform().Position();
    const btTransform& t = impl_->body->getCenterOfMassTransform();
    // Bullet places a body at its centre of mass, so the rotated offset is taken off to get the
    // object's origin: a body at (5,0,0) with com (1,0,0) and no rotation gives (4,0,0).
    return FromBt(t.getOrigin() - quatRotate(t.getRotation(), ToBt(impl_->com)));
}

Quaternion Rigidbody::Rotation() const {
    if (!impl_->body) return GetTransform().Rotation();
    return FromBt(impl_->body->getCenterOfMassTransform().getRotation());
}

}  // namespace engine
