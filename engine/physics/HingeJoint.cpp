/*
 * Holds a hinge's settings and passes each accepted change to the simulation, if there is one. The
 * anchor, axis and connected body setters also clear hasRest before that call; the limit setters
 * leave it as it was. Angle() reads from the live constraint rather than from these fields.
 */
#include "engine/physics/HingeJoint.h"

#include <cmath>
#include <numbers>

#include "engine/log/Log.h"
#include "engine/physics/internal/Simulation.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletTypes.h"

namespace engine {

HingeJoint::HingeJoint() : impl_(std::make_unique<HingeImpl>()) { impl_->owner = this; }

// Done while impl_ still exists, as members go after this body.
HingeJoint::~HingeJoint() { LeaveSimulation(); }

void HingeJoint::Changed() {
    if (auto* s = physics::Simulation::TryGet()) s->JointChanged(*this);
}

void HingeJoint::SetAnchor(const Vector3& local) {
    if (!physics::IsFinite(local)) {
        Log::Error("HingeJoint.SetAnchor on '" + Name() + "': the anchor must be finite");
        return;
    }
    anchor_ = local;
    impl_->hasRest = false;
    Changed();
}

void HingeJoint::SetAxis(const Vector3& local) {
    // Any length above 1e-5 will do, and the axis is stored without normalising: (0, 0, 2) stays
    // as given.
    if (!physics::IsFinite(local) || !(local.Magnitude() > 1e-5f)) {
        Log::Error("HingeJoint.SetAxis on '" + Name() + "': the axis must be finite and not zero");
        return;
    }
    axis_ = local;
    impl_->hasRest = false;
    Changed();
}

void HingeJoint::SetConnectedBody(Rigidbody* body) {
    connected_ = body;
    impl_->hasRest = false;
    Changed();
}

void HingeJoint::SetUseLimits(bool use) {
    useLimits_ = use;
    Changed();
}

void HingeJoint::SetLimits(const JointLimits& limits) {
    // NaN would pass the range comparisons, so finiteness is tested separately. Equal limits are
    // allowed.
    if (!std::isfinite(limits.min) || !std::isfinite(limits.max) || limits.min > limits.max || limits.min < -180 ||
        limits.max > 180) {
        Log::Error("HingeJoint.SetLimits on '" + Name() + "': need -180 <= min <= max <= 180");
        return;
    }
    limits_ = limits;
    Changed();
}

float HingeJoint::Angle() const {
    if (!impl_->constraint) return 0;
    // Bullet gives radians: pi/2 becomes 90.
    return impl_->constraint->getHingeAngle() * 180.0f / std::numbers::pi_v<float>;
}

}  // namespace engine
