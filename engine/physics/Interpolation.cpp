#include "engine/physics/internal/Simulation.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine::physics {

bool Simulation::ShowsDrawnPose(const RigidbodyImpl& ri, const Transform& t) {
    return ri.drawn && t.LocalPosition() == ri.drawnLocalPosition && t.LocalRotation() == ri.drawnLocalRotation;
}

void Simulation::ShowDrawnPoses(float fraction, float fixedDt) {
    for (Rigidbody* r : bodies_) {
        RigidbodyImpl& ri = ImplOf(*r);
        if (!ri.body || r->IsKinematic() || r->Interpolation() == RigidbodyInterpolation::None) continue;
        Transform& tr = r->GetTransform();
        if (ri.drawn) continue;  // already shown this frame
        // Moved by script since the last step: shown where the script put it.
        if (!(WorldPose(tr) == ri.lastWritten)) continue;
        Pose shown;
        if (r->Interpolation() == RigidbodyInterpolation::Interpolate) {
            shown.position = Vector3::Lerp(ri.previous.position, ri.current.position, fraction);
            shown.rotation = Quaternion::Slerp(ri.previous.rotation, ri.current.rotation, fraction);
        } else {
            // Ahead along the velocity of the object's origin and the spin about the centre.
            float ahead = fraction * fixedDt;
            const btRigidBody& body = *ri.body;
            btVector3 origin = ToBt(ri.current.position);
            btVector3 v = body.getVelocityInLocalPoint(origin - body.getCenterOfMassPosition());
            shown.position = ri.current.position + FromBt(v) * ahead;
            btVector3 w = body.getAngularVelocity();
            float angle = w.length() * ahead;
            shown.rotation = ri.current.rotation;
            if (angle > 0) {
                Vector3 axis = FromBt(w / w.length());
                shown.rotation = (Quaternion::AngleAxis(angle / kDegToRad, axis) * ri.current.rotation).Normalized();
                // The spin is about the centre of mass, not the origin.
                Vector3 com = ri.current.position + ri.current.rotation * ri.com;
                Vector3 comAhead = com + FromBt(body.getLinearVelocity()) * ahead;
                shown.position = comAhead - shown.rotation * ri.com;
            }
        }
        ri.physicsLocalPosition = tr.LocalPosition();
        ri.physicsLocalRotation = tr.LocalRotation();
        tr.SetPositionAndRotation(shown.position, shown.rotation);
        ri.drawnLocalPosition = tr.LocalPosition();
        ri.drawnLocalRotation = tr.LocalRotation();
        ri.drawn = true;
    }
}

void Simulation::ShowPhysicsPoses() {
    for (Rigidbody* r : bodies_) {
        RigidbodyImpl& ri = ImplOf(*r);
        if (!ri.drawn) continue;
        Transform& tr = r->GetTransform();
        // The values we replaced. The transform normalises rotations again,
        // which may move the last bit: that is no move of the body.
        if (ShowsDrawnPose(ri, tr)) {
            tr.SetLocalPosition(ri.physicsLocalPosition);
            tr.SetLocalRotation(ri.physicsLocalRotation);
            ri.lastWritten = WorldPose(tr);
        } else {
            // A script changed the drawn pose: what it changed is applied to
            // the physics pose, what it wrote back unchanged is not, so a
            // per-frame lane or posture fix does not pull the body back by the
            // drawn pose's lag. Changed position components are taken as
            // written (a teleport lands exactly); a rotation change is carried
            // over as the turn from the drawn rotation.
            Vector3 written = tr.LocalPosition();
            Vector3 p = ri.physicsLocalPosition;
            if (written.x != ri.drawnLocalPosition.x) p.x = written.x;
            if (written.y != ri.drawnLocalPosition.y) p.y = written.y;
            if (written.z != ri.drawnLocalPosition.z) p.z = written.z;
            Quaternion rotation = tr.LocalRotation();
            if (!(rotation == ri.drawnLocalRotation))
                rotation = (rotation * Quaternion::Inverse(ri.drawnLocalRotation) * ri.physicsLocalRotation).Normalized();
            else
                rotation = ri.physicsLocalRotation;
            tr.SetLocalPosition(p);
            tr.SetLocalRotation(rotation);
        }
        ri.drawn = false;
    }
}

void Simulation::ShownWheelPose(WheelCollider& w, Vector3& position, Quaternion& rotation) {
    WheelPose(w);
    WheelImpl& wi = ImplOf(w);
    position = wi.worldPose.position;
    rotation = wi.worldPose.rotation;
    if (!wi.body) return;
    RigidbodyImpl& ri = ImplOf(*wi.body);
    if (!ShowsDrawnPose(ri, wi.body->GetTransform())) return;
    // Carried from the physics chassis onto the drawn one, so it stays on its axle.
    Pose shown = WorldPose(wi.body->GetTransform());
    Quaternion turn = shown.rotation * Quaternion::Inverse(ri.lastWritten.rotation);
    position = shown.position + turn * (position - ri.lastWritten.position);
    rotation = (turn * rotation).Normalized();
}

}  // namespace engine::physics
