#include "engine/physics/internal/Simulation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine::physics {

Pose WorldPose(const Transform& t) {
    if (!t.Parent()) return {t.LocalPosition(), t.LocalRotation()};
    const Transform* chain[16];
    int n = 0;
    for (const Transform* p = &t; p && n < 16; p = p->Parent()) chain[n++] = p;
    if (n == 16) return {t.Position(), t.Rotation()};  // very deep: the slow, exact path
    Vector3 pos = chain[n - 1]->LocalPosition();
    Quaternion rot = chain[n - 1]->LocalRotation();
    Vector3 scale = chain[n - 1]->LocalScale();
    for (int i = n - 2; i >= 0; --i) {
        const Transform& c = *chain[i];
        pos = pos + rot * Vector3::Scale(scale, c.LocalPosition());
        rot = rot * c.LocalRotation();
        scale = Vector3::Scale(scale, c.LocalScale());
    }
    return {pos, rot.Normalized()};
}

void Simulation::PushPoses(bool stepping, float dt) {
    btDiscreteDynamicsWorld& w = world_->world;
    for (Rigidbody* r : bodies_) {
        RigidbodyImpl& ri = ImplOf(*r);
        if (!ri.body) continue;
        Transform& tr = r->GetTransform();
        bool moved = ri.hasTarget;
        bool boxMoved = false;
        if (ri.hasTarget) {
            tr.SetPositionAndRotation(ri.target.position, ri.target.rotation);
            ri.hasTarget = false;
        }
        // A transform that shows the drawn pose (a query during Update) stands
        // for the physics pose; one a script set is a teleport.
        if (ri.drawn && (moved || !ShowsDrawnPose(ri, tr))) ri.drawn = false;
        Pose p = ri.drawn ? ri.lastWritten : WorldPose(tr);
        if (moved || !(p == ri.lastWritten)) {
            btTransform t = ToBt(p) * Offset(ri.com);
            ri.body->setCenterOfMassTransform(t);
            ri.body->setInterpolationWorldTransform(t);
            boxMoved = true;
            ri.lastWritten = p;
            // Never drawn blended from where it was.
            ri.previous = ri.current = p;
        }
        if (stepping && r->IsKinematic()) {
            // A script-moved body moves at the speed of its step's move (zero when it
            // stays), so it pushes as hard as it really moves, and reads that speed
            // until the next step. The quaternion form takes the short way round.
            btTransform from = ToBt(ri.stepPose) * Offset(ri.com);
            const btTransform& now = ri.body->getCenterOfMassTransform();
            btVector3 linear, angular;
            btTransformUtil::calculateVelocityQuaternion(from.getOrigin(), now.getOrigin(), from.getRotation(),
                                                         now.getRotation(), dt, linear, angular);
            ri.body->setLinearVelocity(linear);
            ri.body->setAngularVelocity(angular);
            ri.stepPose = p;
        }
        // Child colliders on their own objects may be moved relative to the body
        // (seen at the next step while the body shows its drawn pose).
        if (ri.drawn) {
            if (boxMoved && !stepping) MarkBoxStale(*r);  // the step brings the box up to date
            continue;
        }
        Quaternion inv = Quaternion::Inverse(p.rotation);
        for (size_t i = 0; i < ri.children.size(); ++i) {
            if (!ri.children[i]) continue;
            Collider& c = *ri.children[i];
            Transform& ct = c.GetTransform();
            if (&ct == &tr) continue;
            ColliderImpl& ci = ImplOf(c);
            Pose local{inv * (ct.Position() - p.position), (inv * ct.Rotation()).Normalized()};
            if (local == ci.localPose) continue;
            ci.localPose = local;
            ri.childLocal[i] = ToBt(local) * Offset(ci.shapeCenter);
            ri.compound->updateChildTransform(static_cast<int>(i), Offset(-ri.com) * ri.childLocal[i], true);
            boxMoved = true;
        }
        if (boxMoved && !stepping) MarkBoxStale(*r);
    }
    changedColliders_.clear();
    for (Collider* c : colliders_) {
        ColliderImpl& ci = ImplOf(*c);
        Transform& tr = c->GetTransform();
        if (!tr.HasChanged()) continue;
        changedColliders_.push_back(c);
        if (!ci.object) continue;
        Vector3 scale = AbsScale(tr.LossyScale());
        if (!(scale == ci.builtScale)) {
            DetachCollider(*c);
            BuildCollider(*c);
            continue;
        }
        Pose p = WorldPose(tr);
        if (p == ci.lastPose) continue;
        btCollisionObject& o = *ci.object;
        if (!ci.body && !ci.movedByScript) {
            // A collider moved by script counts as a kinematic body from now on.
            ci.movedByScript = true;
            btBroadphaseProxy* proxy = o.getBroadphaseHandle();
            int group = proxy->m_collisionFilterGroup, mask = proxy->m_collisionFilterMask;
            w.removeCollisionObject(&o);
            o.setCollisionFlags((o.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                btCollisionObject::CF_KINEMATIC_OBJECT);
            o.forceActivationState(DISABLE_DEACTIVATION);
            o.setWorldTransform(ToBt(p) * Offset(ci.shapeCenter));
            w.addCollisionObject(&o, group, mask);
        } else {
            o.setWorldTransform(ToBt(p) * Offset(ci.shapeCenter));
            if (!o.isActive())
                w.updateSingleAabb(&o);
            else if (!stepping)
                MarkBoxStale(*c);  // the step brings active objects' boxes up to date
        }
        ci.lastPose = p;
    }
    // Cleared only now: several colliders may share one object.
    for (Collider* c : changedColliders_)
        if (!ImplOf(*c).compoundChild) c->GetTransform().SetHasChanged(false);
}

void Simulation::ApplyForces() {
    for (Rigidbody* r : bodies_) {
        RigidbodyImpl& ri = ImplOf(*r);
        if (!ri.body || r->IsKinematic()) {
            ri.pendingForce = ri.pendingTorque = ri.pendingAngularAccel = Vector3::zero;
            continue;
        }
        // Bullet clears forces after every step, so they go in just before it.
        if (!(ri.pendingForce == Vector3::zero)) ri.body->applyCentralForce(ToBt(ri.pendingForce));
        if (!(ri.pendingTorque == Vector3::zero)) ri.body->applyTorque(ToBt(ri.pendingTorque));
        if (!(ri.pendingAngularAccel == Vector3::zero))
            ri.body->setAngularVelocity(ri.body->getAngularVelocity() + ToBt(ri.pendingAngularAccel * lastDt_));
        ri.pendingForce = ri.pendingTorque = ri.pendingAngularAccel = Vector3::zero;
    }
}

void Simulation::WriteBack() {
    for (Rigidbody* r : bodies_) {
        RigidbodyImpl& ri = ImplOf(*r);
        if (!ri.body) continue;
        if (r->IsKinematic()) continue;
        const btTransform& t = ri.body->getCenterOfMassTransform();
        btQuaternion q = t.getRotation();
        btVector3 origin = t.getOrigin() - quatRotate(q, ToBt(ri.com));
        Transform& tr = r->GetTransform();
        tr.SetPositionAndRotation(FromBt(origin), FromBt(q));
        ri.drawn = false;
        ri.lastWritten = WorldPose(tr);
        ri.previous = ri.current;
        ri.current = ri.lastWritten;
    }
}

}  // namespace engine::physics
