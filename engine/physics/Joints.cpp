#include "engine/physics/internal/Simulation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine::physics {

void Simulation::Register(HingeJoint& j) {
    HingeImpl& hi = ImplOf(j);
    if (hi.registered) return;
    hi.registered = true;
    joints_.push_back(&j);
    MarkDirty(j);
}

void Simulation::Unregister(HingeJoint& j) {
    HingeImpl& hi = ImplOf(j);
    if (!hi.registered) return;
    RemoveJoint(j);
    hi.registered = false;
    hi.dirty = false;
    hi.hasRest = false;  // enabled again, it counts from where it is then
    std::erase(joints_, &j);
}

void Simulation::JointChanged(HingeJoint& j) {
    if (ImplOf(j).registered) MarkDirty(j);
}

void Simulation::RemoveJoint(HingeJoint& j) {
    HingeImpl& hi = ImplOf(j);
    if (hi.constraint) world_->world.removeConstraint(hi.constraint.get());
    hi.constraint.reset();
    hi.bodyA = hi.bodyB = nullptr;
}

void Simulation::BuildJoint(HingeJoint& j) {
    HingeImpl& hi = ImplOf(j);
    hi.dirty = false;
    RemoveJoint(j);
    Rigidbody* a = j.GetComponent<Rigidbody>();
    if (!a || !ImplOf(*a).body) return;
    Rigidbody* b = j.ConnectedBody();
    if (b && !ImplOf(*b).body) b = nullptr;
    RigidbodyImpl& ra = ImplOf(*a);
    const btTransform ta = ra.body->getCenterOfMassTransform();
    const btQuaternion qa = ta.getRotation();
    const btQuaternion qb = b ? ImplOf(*b).body->getCenterOfMassTransform().getRotation() : btQuaternion::getIdentity();
    const int connectedId = b ? b->GetInstanceID() : 0;
    if (!hi.hasRest || hi.restConnectedId != connectedId) {
        hi.restRelative = FromBt(qb.inverse() * qa);
        hi.restConnectedId = connectedId;
        hi.hasRest = true;
    }
    // Hinge frame in the body: z along the axis, origin at the anchor.
    btVector3 z = ToBt(j.Axis().Normalized()), x, y;
    btPlaneSpace1(z, x, y);
    btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
    Vector3 anchor = Vector3::Scale(j.Anchor(), AbsScale(j.GetTransform().LossyScale()));
    btTransform frameA(basis, ToBt(anchor - ra.com));
    // The other frame sits where the anchor is now, turned as at rest, so
    // the angle counts from the rest pose even after a rebuild.
    btVector3 worldPivot = ta * frameA.getOrigin();
    btMatrix3x3 restBasis = btMatrix3x3(ToBt(hi.restRelative)) * basis;
    if (b) {
        const btTransform tb = ImplOf(*b).body->getCenterOfMassTransform();
        btTransform frameB(restBasis, tb.invXform(worldPivot));
        hi.constraint = std::make_unique<btHingeConstraint>(*ra.body, *ImplOf(*b).body, frameA, frameB, false);
    } else {
        // Bullet's one-body hinge fixes the world frame at the body's pose; set it to the rest pose.
        hi.constraint = std::make_unique<btHingeConstraint>(*ra.body, frameA, false);
        hi.constraint->getBFrame() = btTransform(restBasis, worldPivot);
    }
    if (j.UseLimits())
        hi.constraint->setLimit(j.Limits().min * kDegToRad, j.Limits().max * kDegToRad);
    else
        hi.constraint->setLimit(1, -1);  // lower above upper: free
    hi.bodyA = a;
    hi.bodyB = b;
    world_->world.addConstraint(hi.constraint.get(), true);
}

}  // namespace engine::physics
