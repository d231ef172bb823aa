/*
 * Holds a wheel's settings and reports its simulated state. The numeric setters check their input:
 * a refused value is logged and the old one stays, while an accepted one is just stored. Only
 * SetEnabled does more, refreshing the enable state. The getters read impl_, the state shared with
 * the simulation, and have fallbacks for a wheel that is not simulated yet.
 */
#include "engine/physics/WheelCollider.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/internal/Simulation.h"
#include "engine/physics/internal/BulletTypes.h"

namespace engine {

namespace {

// Only logs: the result is always false and the setters ignore it, so each must return by itself
// before it stores anything.
bool Refuse(const WheelCollider& w, const char* what, const std::string& why) {
    Log::Error(std::string("WheelCollider.") + what + " on '" + w.Name() + "': " + why);
    return false;
}

}  // namespace

// impl_ is created with the component, so the methods below read it without a null check.
WheelCollider::WheelCollider() : impl_(std::make_unique<WheelImpl>()) { impl_->owner = this; }

// Leaves here, while impl_ and the other members still exist; they are gone by the time the base
// destructor runs.
WheelCollider::~WheelCollider() { LeaveSimulation(); }

void WheelCollider::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Comes after the store, because EnabledSelf() reads enabled_.
    RefreshEnableState();
}

void WheelCollider::SetMotorTorque(float newtonMetres) {
    if (!std::isfinite(newtonMetres)) {
        Refuse(*this, "SetMotorTorque", "the torque must be finite");
        return;
    }
    motorTorque_ = newtonMetres;
}

void WheelCollider::SetBrakeTorque(float newtonMetres) {
    // NaN needs its own test because NaN < 0 is false; positive infinity passes both.
    if (std::isnan(newtonMetres) || newtonMetres < 0) {
        Refuse(*this, "SetBrakeTorque", "the torque must be >= 0 (infinity brakes fully)");
        return;
    }
    brakeTorque_ = newtonMetres;
}

void WheelCollider::SetSteerAngle(float degrees) {
    if (!std::isfinite(degrees)) {
        Refuse(*this, "SetSteerAngle", "the angle must be finite");
        return;
    }
    steerAngle_ = degrees;
}

void WheelCollider::SetRadius(float metres) {
    if (!std::isfinite(metres) || !(metres > 0)) {
        Refuse(*this, "SetRadius", "the radius must be a positive finite length, got " + std::to_string(metres));
        return;
    }
    radius_ = metres;
}

void WheelCollider::SetCenter(const Vector3& local) {
    if (!physics::IsFinite(local)) {
        Refuse(*this, "SetCenter", "the centre must be finite");
        return;
    }
    center_ = local;
}

void WheelCollider::SetSuspensionDistance(float metres) {
    if (!std::isfinite(metres) || metres < 0) {
        Refuse(*this, "SetSuspensionDistance", "the distance must be finite and >= 0");
        return;
    }
    suspensionDistance_ = metres;
}

void WheelCollider::SetSuspensionSpring(const JointSpring& spring) {
    if (!std::isfinite(spring.spring) || !std::isfinite(spring.damper) || !std::isfinite(spring.targetPosition) ||
        spring.spring < 0 || spring.damper < 0) {
        Refuse(*this, "SetSuspensionSpring", "spring and damper must be finite and >= 0");
        return;
    }
    spring_ = spring;
}

void WheelCollider::SetForwardFriction(const WheelFrictionCurve& curve) {
    if (!std::isfinite(curve.stiffness) || curve.stiffness < 0) {
        Refuse(*this, "SetForwardFriction", "the stiffness must be finite and >= 0");
        return;
    }
    forwardFriction_ = curve;
}

void WheelCollider::SetSidewaysFriction(const WheelFrictionCurve& curve) {
    if (!std::isfinite(curve.stiffness) || curve.stiffness < 0) {
        Refuse(*this, "SetSidewaysFriction", "the stiffness must be finite and >= 0");
        return;
    }
    sidewaysFriction_ = curve;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    if (impl_->registered && impl_->wheelIndex >= 0) {
        position = impl_->worldPose.position;
        rotation = impl_->worldPose.rotation;
        if (auto* s = physics::Simulation::TryGet()) s->ShownWheelPose(const_cast<WheelCollider&>(*this), position, rotation);
        return;
    }
    // Not simulated yet: the wheel hangs at full extension below its mount.
    const Transform& t = GetTransform();
    // For an unscaled, upright object at height 1, with center_ at zero and a distance of 0.3, the
    // wheel is put at height 0.7.
    position = t.TransformPoint(center_) - t.Up() * suspensionDistance_;
    rotation = t.Rotation();
}

// A grounded flag left from earlier does not count once the wheel is unregistered or has no index.
bool WheelCollider::IsGrounded() const { return impl_->registered && impl_->wheelIndex >= 0 && impl_->grounded; }

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!IsGrounded()) return false;
    hit = impl_->hit;
    hit.collider = impl_->hitCollider.Get();
    return true;
}

float WheelCollider::Rpm() const {
    // While stepSeconds is still 0, the 0.02 keeps the division below defined.
    float dt = impl_->stepSeconds > 0 ? impl_->stepSeconds : 0.02f;
    // For example, 0.628 radians in 0.02 s is 31.4 radians per second; times 60 and divided by 2
    // pi, that is about 300 rpm.
    return impl_->deltaRotation / dt * 60.0f / (2 * std::numbers::pi_v<float>);
}

Rigidbody* WheelCollider::AttachedRigidbody() const {
    if (impl_->body) return impl_->body;
    return GetComponentInParent<Rigidbody>();
}

}  // namespace engine
