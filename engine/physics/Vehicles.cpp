/*
 * Simulates wheels as suspension rays on one btRaycastVehicle per rigidbody. Registering a wheel
 * marks it dirty, ResolveWheel finds its body, and BuildVehicle gives it a slot. PreTick then
 * casts the rays, works out spring, drive and brake forces and advances the spin, while WheelPose
 * computes a pose on demand. A body's ri.wheels and its vehicle's m_wheelInfo are parallel arrays
 * tied together by each wheel's wheelIndex, so a change to one must be made to all three.
 */
#include "engine/physics/internal/Simulation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine::physics {

namespace {

// Gives the starting state of a wheel that has no slot yet. The mount, steering and forces are
// filled in by PreTick on each step, before they are used.
btWheelInfo NewWheelInfo(const WheelCollider& wc, float rotation) {
    btWheelInfoConstructionInfo ci;
    ci.m_chassisConnectionCS = btVector3(0, 0, 0);
    ci.m_wheelDirectionCS = btVector3(0, -1, 0);
    ci.m_wheelAxleCS = btVector3(-1, 0, 0);
    ci.m_suspensionRestLength = wc.SuspensionDistance();
    // Bullet wants the travel in centimetres: 0.3 m becomes 30.
    ci.m_maxSuspensionTravelCm = wc.SuspensionDistance() * 100;
    ci.m_wheelRadius = wc.Radius();
    // Bullet's own spring and dampers stay at zero because PreTick computes the suspension force
    // from the wheel's JointSpring.
    ci.m_suspensionStiffness = 0;
    ci.m_wheelsDampingCompression = 0;
    ci.m_wheelsDampingRelaxation = 0;
    ci.m_frictionSlip = wc.SidewaysFriction().stiffness;
    ci.m_maxSuspensionForce = 1e30f;
    ci.m_bIsFrontWheel = false;
    btWheelInfo info(ci);
    // Fields Bullet leaves unset until its first update: set so runs repeat exactly.
    info.m_raycastInfo.m_contactNormalWS = btVector3(0, 1, 0);
    info.m_raycastInfo.m_contactPointWS = btVector3(0, 0, 0);
    info.m_raycastInfo.m_suspensionLength = wc.SuspensionDistance();
    info.m_raycastInfo.m_hardPointWS = btVector3(0, 0, 0);
    info.m_raycastInfo.m_wheelDirectionWS = btVector3(0, -1, 0);
    info.m_raycastInfo.m_wheelAxleWS = btVector3(-1, 0, 0);
    info.m_raycastInfo.m_isInContact = false;
    info.m_raycastInfo.m_groundObject = nullptr;
    info.m_worldTransform.setIdentity();
    info.m_clippedInvContactDotSuspension = 1;
    info.m_suspensionRelativeVelocity = 0;
    info.m_wheelsSuspensionForce = 0;
    info.m_skidInfo = 1;
    info.m_clientInfo = nullptr;
    info.m_rotation = rotation;
    return info;
}

}  // namespace

// Bullet calls this from rayCast in PreTick, which must have set the filter first. The result
// struct has no place for our collider, so it is left in lastCollider; a null return means no
// ground.
void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    lastCollider = nullptr;
    RayCallback cb(filter, false);
    world->rayTest(from, to, cb);
    if (!cb.hasHit) return nullptr;
    // The fraction runs from 0 at the start to 1 at the end: from height 1 to height 0, a fraction
    // of 0.25 hits at 0.75.
    result.m_hitPointInWorld = from.lerp(to, cb.closest.fraction);
    btVector3 n = cb.closest.normal;
    // A zero normal cannot be normalized, so it becomes straight up.
    result.m_hitNormalInWorld = n.length2() > 0 ? n.normalized() : btVector3(0, 1, 0);
    result.m_distFraction = cb.closest.fraction;
    lastCollider = cb.closest.collider;
    return const_cast<btCollisionObject*>(cb.closest.object);
}

void Simulation::Register(WheelCollider& w) {
    WheelImpl& wi = ImplOf(w);
    // A second call does nothing, so a wheel is never listed twice.
    if (wi.registered) return;
    wi.registered = true;
    wheels_.push_back(&w);
    MarkDirty(w);
}

void Simulation::Unregister(WheelCollider& w) {
    WheelImpl& wi = ImplOf(w);
    if (!wi.registered) return;
    // Must run while wi.body and wi.wheelIndex still name the slot to be freed.
    RemoveWheel(w);
    wi.registered = false;
    wi.grounded = false;
    wi.dirty = false;
    std::erase(wheels_, &w);
}

void Simulation::ResolveWheel(WheelCollider& w) {
    WheelImpl& wi = ImplOf(w);
    wi.dirty = false;
    Rigidbody* rb = FindBody(w.GetGameObject());
    // A Rigidbody without a Bullet body cannot carry a vehicle, so it counts as none.
    if (rb && !ImplOf(*rb).body) rb = nullptr;
    // Nothing changed: the wheel already has a slot on this body, or has no body at all. The same
    // body with an index of -1 goes on, because the wheel still needs a slot.
    if (rb == wi.body && (wi.wheelIndex >= 0 || !rb)) return;
    // RemoveWheel reads the old body and then clears it, so the new one is stored only afterwards.
    RemoveWheel(w);
    wi.body = rb;
    if (rb) MarkVehicleDirty(*rb);
}

// Takes the wheel out of its vehicle at once; the other wheels keep their state.
void Simulation::RemoveWheel(WheelCollider& w) {
    WheelImpl& wi = ImplOf(w);
    Rigidbody* rb = wi.body;
    int index = wi.wheelIndex;
    // Cleared before the early returns, so the wheel ends up detached even if it never got a slot.
    wi.body = nullptr;
    wi.wheelIndex = -1;
    if (!rb) return;
    RigidbodyImpl& ri = ImplOf(*rb);
    if (!ri.vehicle || index < 0 || index >= static_cast<int>(ri.wheels.size()) || ri.wheels[index] != &w) return;
    btAlignedObjectArray<btWheelInfo>& infos = ri.vehicle->m_wheelInfo;
    // Shifts down instead of swapping in the last entry, to keep the order of ri.wheels. Removing
    // index 1 of 4 moves 2 and 3 to 1 and 2, and the loop below renumbers them.
    for (int i = index; i + 1 < infos.size(); ++i) infos[i] = infos[i + 1];
    infos.pop_back();
    ri.wheels.erase(ri.wheels.begin() + index);
    for (int i = index; i < static_cast<int>(ri.wheels.size()); ++i) ImplOf(*ri.wheels[i]).wheelIndex = i;
    // Without a vehicle, PreTick skips the body.
    if (ri.wheels.empty()) ri.vehicle.reset();
}

// The body's wheels in registration order; wheels it had keep their suspension and spin.
void Simulation::BuildVehicle(Rigidbody& r) {
    RigidbodyImpl& ri = ImplOf(r);
    ri.vehicleDirty = false;
    std::vector<WheelCollider*> wheels;
    for (WheelCollider* w : wheels_)
        if (ImplOf(*w).body == &r) wheels.push_back(w);
    if (wheels.empty() || !ri.body) {
        // An index of -1 makes these wheels read as not simulated.
        for (WheelCollider* w : ri.wheels) ImplOf(*w).wheelIndex = -1;
        ri.wheels.clear();
        ri.vehicle.reset();
        return;
    }
    if (!ri.vehicle) {
        btRaycastVehicle::btVehicleTuning tuning;
        ri.vehicle = std::make_unique<btRaycastVehicle>(tuning, ri.body.get(), &world_->raycaster);
        // x right, y up, z forward; an axle of (-1, 0, 0) drives forward with positive force.
        ri.vehicle->setCoordinateSystem(0, 1, 2);
    }
    btRaycastVehicle& v = *ri.vehicle;
    std::vector<btWheelInfo> infos;
    infos.reserve(wheels.size());
    for (WheelCollider* w : wheels) {
        WheelImpl& wi = ImplOf(*w);
        // The index alone proves nothing, since the slot must still hold this very wheel for its
        // Bullet state to be reused.
        bool kept = wi.wheelIndex >= 0 && wi.wheelIndex < static_cast<int>(ri.wheels.size()) &&
                    ri.wheels[wi.wheelIndex] == w && wi.wheelIndex < v.getNumWheels();
        if (kept) {
            infos.push_back(v.getWheelInfo(wi.wheelIndex));
        } else {
            btWheelInfo info = NewWheelInfo(*w, wi.rotation);
            infos.push_back(info);
        }
    }
    // The kept entries were copied out of this array above, so it can be cleared now. The new
    // indices are written last because the kept test reads the old ones.
    v.m_wheelInfo.clear();
    for (const btWheelInfo& info : infos) v.m_wheelInfo.push_back(info);
    ri.wheels = std::move(wheels);
    for (size_t i = 0; i < ri.wheels.size(); ++i) ImplOf(*ri.wheels[i]).wheelIndex = static_cast<int>(i);
}

// Does by hand what btRaycastVehicle::updateVehicle would do, with its own suspension and limits.
// The work is split into two loops because updateFriction solves all wheels of a body together and
// needs every load, drive and brake set first.
void Simulation::PreTick(float dt) {
    VehicleRaycaster& caster = world_->raycaster;
    for (Rigidbody* r : bodies_) {
        RigidbodyImpl& ri = ImplOf(*r);
        if (!ri.vehicle) continue;
        btRaycastVehicle& v = *ri.vehicle;
        btRigidBody& chassis = *ri.body;
        bool kinematic = r->IsKinematic();
        // One raycaster serves all vehicles, so its filter is set again for each body before its
        // rays.
        caster.filter = {static_cast<int>(collisionMasks_[ri.layer]), false, r->GetInstanceID()};
        Transform& bt = r->GetTransform();
        Vector3 bodyPos = ri.lastWritten.position;
        Quaternion inv = Quaternion::Inverse(ri.lastWritten.rotation);
        for (int i = 0; i < v.getNumWheels(); ++i) {
            WheelCollider& wc = *ri.wheels[i];
            WheelImpl& wi = ImplOf(wc);
            btWheelInfo& info = v.getWheelInfo(i);
            const Transform& wt = wc.GetTransform();
            Vector3 mount;
            // For a direct child of an unscaled body the local values already give the mount in
            // body space. Otherwise a parent in between or a scale matters, so it goes through
            // world space and back.
            if (wt.Parent() == &bt && bt.LocalScale() == Vector3::one)
                mount = wt.LocalPosition() + wt.LocalRotation() * Vector3::Scale(wt.LocalScale(), wc.Center());
            else
                mount = inv * (wt.TransformPoint(wc.Center()) - bodyPos);
            float radius = wc.Radius();
            float distance = wc.SuspensionDistance();
            // Bullet's chassis frame starts at the centre of mass: a mount at height -0.2 with the
            // centre at -0.5 becomes 0.3.
            info.m_chassisConnectionPointCS = ToBt(mount - ri.com);
            info.m_suspensionRestLength1 = distance;
            // Travel clamped to [0, distance] below the mount point.
            info.m_maxSuspensionTravelCm = distance * 100;
            info.m_wheelsRadius = radius;
            info.m_frictionSlip = wc.SidewaysFriction().stiffness;
            info.m_steering = wc.SteerAngle() * kDegToRad;
            // Needs the steering set above. It refreshes the wheel's world axes, which
            // updateFriction and the second loop read.
            v.updateWheelTransform(i, false);
            v.rayCast(info);
            const auto& ray = info.m_raycastInfo;
            wi.grounded = ray.m_isInContact;
            float force = 0;
            if (wi.grounded) {
                JointSpring s = wc.SuspensionSpring();
                // Example: distance 0.3 and target 0.5 give a rest length of 0.15. At length 0.05
                // on flat ground a spring of 35000 pushes with 3500 N. The relative velocity is
                // negative while compressing, so -0.5 m/s with a damper of 4500 adds 2250 N.
                float rest = distance * (1 - std::clamp(s.targetPosition, 0.0f, 1.0f));
                force = s.spring * (rest - ray.m_suspensionLength) * info.m_clippedInvContactDotSuspension -
                        s.damper * info.m_suspensionRelativeVelocity;
                // The suspension only pushes, never pulls the car down. Written negated so that
                // NaN also becomes zero.
                if (!(force > 0)) force = 0;
            }
            info.m_wheelsSuspensionForce = force;
            wi.suspensionForce = force;
            if (wi.grounded) {
                wi.hit = {FromBt(ray.m_contactPointWS), FromBt(ray.m_contactNormalWS), caster.lastCollider, force};
                wi.hitCollider = caster.lastCollider;
                if (!kinematic && force > 0)
                    chassis.applyImpulse(ray.m_contactNormalWS * (force * dt),
                                         ray.m_contactPointWS - chassis.getCenterOfMassPosition());
            } else {
                wi.hit = {};
                wi.hitCollider = nullptr;
            }
            // Bullet does not limit the drive by the grip: cap it at friction x load,
            // or a strong launch lifts the front wheels.
            float grip = wc.ForwardFriction().stiffness * force;
            // Torque over radius is force: 600 Nm at 0.3 m asks for 2000 N, but a grip of 1500 N
            // caps it there. Grip must not be negative, or the clamp bounds would cross; the
            // friction setters and the check on force ensure that.
            float drive = std::clamp(wc.MotorTorque() / radius, -grip, grip);
            info.m_engineForce = wi.grounded ? drive : 0;
            // Bullet's brake is an impulse per step; an infinite torque must not
            // stop the wheel harder than its grip (the car would flip over).
            float brake = wc.BrakeTorque() > 0 ? std::min(wc.BrakeTorque() / radius, grip) * dt : 0;
            info.m_brake = brake;
        }
        if (!kinematic) v.updateFriction(dt);
        // Runs after friction has changed the chassis velocity. Kinematic bodies come here too, so
        // their wheels roll with the speed PushPoses gave them.
        for (int i = 0; i < v.getNumWheels(); ++i) {
            WheelCollider& wc = *ri.wheels[i];
            WheelImpl& wi = ImplOf(wc);
            btWheelInfo& info = v.getWheelInfo(i);
            if (wi.grounded) {
                const auto& ray = info.m_raycastInfo;
                btVector3 vel = chassis.getVelocityInLocalPoint(ray.m_contactPointWS - chassis.getCenterOfMassPosition());
                btVector3 fwd = info.m_worldTransform.getBasis().getColumn(2);
                // Takes out the part along the ground normal, leaving travel along the surface.
                // Distance over radius is the angle: 10 m/s for 0.02 s on a 0.4 m wheel turns it
                // 0.5 rad.
                fwd -= ray.m_contactNormalWS * fwd.dot(ray.m_contactNormalWS);
                wi.deltaRotation = fwd.dot(vel) * dt / std::max(wc.Radius(), 1e-4f);
            } else {
                // In the air the spin fades by 1% per step, so about 37% is left after 100 steps.
                wi.deltaRotation *= 0.99f;
            }
            // Wrapped to less than one turn either way, so the float keeps its precision on long
            // drives.
            wi.rotation = std::fmod(wi.rotation + wi.deltaRotation, 2 * std::numbers::pi_v<float>);
            wi.stepSeconds = dt;
        }
    }
}

void Simulation::UpdateWheelPoses() {
    // Poses are worked out when asked for; most wheels are read once a frame at most.
    for (WheelCollider* w : wheels_) ImplOf(*w).poseValid = false;
}

// Fills worldPose at most once until UpdateWheelPoses clears the flag. A wheel without a slot
// returns early and keeps its old pose.
void Simulation::WheelPose(WheelCollider& wc) {
    WheelImpl& wi = ImplOf(wc);
    if (wi.poseValid || !wi.body || wi.wheelIndex < 0) return;
    RigidbodyImpl& ri = ImplOf(*wi.body);
    if (!ri.vehicle || wi.wheelIndex >= ri.vehicle->getNumWheels()) return;
    btRaycastVehicle& v = *ri.vehicle;
    btWheelInfo& info = v.getWheelInfo(wi.wheelIndex);
    // Takes the mount from where the chassis is now, while the suspension length is still that of
    // the last ray. Bullet clears the contact flag in info here, so ground state must be read from
    // wi.grounded.
    v.updateWheelTransformsWS(info, false);
    const auto& ray = info.m_raycastInfo;
    Vector3 pos = FromBt(ray.m_hardPointWS + ray.m_wheelDirectionWS * ray.m_suspensionLength);
    // Read from the right: spin about the axle, then steer about up, then turn with the body. The
    // spin is in radians and is converted to degrees.
    Quaternion rot = ri.lastWritten.rotation * Quaternion::AngleAxis(wc.SteerAngle(), Vector3::up) *
                     Quaternion::AngleAxis(wi.rotation / kDegToRad, Vector3::right);
    wi.worldPose = {pos, rot};
    wi.poseValid = true;
}

}  // namespace engine::physics
