#include "engine/physics/internal/Simulation.h"

#include <algorithm>
#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine::physics {

namespace {

// Wheels run before integration so a resting car reads no upward speed.
void PreTickCallback(btDynamicsWorld* world, btScalar dt) {
    static_cast<Simulation*>(world->getWorldUserInfo())->PreTick(dt);
}

// Whether the collider now belongs to another rigid body than when built: its
// object or a parent of it moved under another body or out from under its own.
bool OwnerChanged(Collider& c, ColliderImpl& ci) {
    const Transform& t = c.GetTransform();
    if (t.Parent() != ci.builtParent) {
        if (FindBody(c.GetGameObject()) != ci.body) return true;
        ci.builtParent = t.Parent();
        return false;
    }
    if (!ci.body) return false;
    const Transform& bt = ci.body->GetTransform();
    for (const Transform* p = &t; p; p = p->Parent())
        if (p == &bt) return false;
    return true;
}

}  // namespace

Simulation::World::World(Simulation* owner) : config(*owner->collisionConfig_) {
    // The exact sphere-box test: cheaper than the general convex path and
    // exact at the touching distance that decides trigger contacts.
    boxSphere.m_swapped = true;
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    world.setForceUpdateAllAabbs(false);
    world.setGravity(ToBt(owner->gravity_));
    world.setInternalTickCallback(&PreTickCallback, owner, true);
    raycaster.world = &world;
}

Simulation::Simulation() {
    layerNames_[0] = "Default";
    layerNames_[1] = "TransparentFX";
    layerNames_[2] = "Ignore Raycast";
    layerNames_[4] = "Water";
    layerNames_[5] = "UI";
    collisionMasks_.fill(0xFFFFFFFFu);
    NewWorld();
}

Simulation::~Simulation() {
    TearDown();
    for (Collider* c : colliders_) {
        ImplOf(*c).registered = false;
        c->GetTransform().Unwatch();
    }
    for (Rigidbody* r : bodies_) {
        ImplOf(*r).registered = false;
        r->GetTransform().Unwatch();
    }
    for (WheelCollider* w : wheels_) ImplOf(*w).registered = false;
    for (HingeJoint* j : joints_) ImplOf(*j).registered = false;
    world_.reset();
}

void Simulation::NewWorld() { world_ = std::make_unique<World>(this); }

void Simulation::SetGravity(const Vector3& gravity) {
    gravity_ = gravity;
    world_->world.setGravity(ToBt(gravity));
}

void Simulation::SetLayersCollide(int a, int b, bool collide) {
    auto set = [&](int layer, int other) {
        if (collide)
            collisionMasks_[layer] |= 1u << other;
        else
            collisionMasks_[layer] &= ~(1u << other);
    };
    set(a, b);
    set(b, a);
    // Every object carries its mask into the broadphase: the world is built anew.
    fullRebuild_ = true;
}

void Simulation::MarkDirty(Collider& c) {
    ImplOf(c).dirty = true;
    localDirty_ = true;
}

void Simulation::MarkDirty(Rigidbody& r) {
    ImplOf(r).dirty = true;
    localDirty_ = true;
}

void Simulation::MarkDirty(WheelCollider& w) {
    ImplOf(w).dirty = true;
    localDirty_ = true;
}

void Simulation::MarkDirty(HingeJoint& j) {
    ImplOf(j).dirty = true;
    localDirty_ = true;
}

void Simulation::MarkVehicleDirty(Rigidbody& r) {
    ImplOf(r).vehicleDirty = true;
    localDirty_ = true;
}

void Simulation::TearDown() {
    ClearStaleBoxes();
    btDiscreteDynamicsWorld& w = world_->world;
    for (HingeJoint* j : joints_) RemoveJoint(*j);
    for (Rigidbody* r : bodies_) ReleaseBody(*r);
    for (Collider* c : colliders_) {
        ColliderImpl& ci = ImplOf(*c);
        if (ci.object) w.removeCollisionObject(ci.object.get());
        ci.object.reset();
        ci.shape.reset();
        ci.mesh.reset();
        ci.body = nullptr;
        ci.compoundChild = false;
    }
    for (WheelCollider* wc : wheels_) {
        WheelImpl& wi = ImplOf(*wc);
        wi.body = nullptr;
        wi.wheelIndex = -1;
    }
}

// Builds every marked thing, in registration order so that the same changes
// give the same world: colliders first (own objects join the world, parts of
// bodies wait for them), then bodies, wheels, vehicles, joints.
void Simulation::ApplyChanges() {
    localDirty_ = false;
    for (Collider* c : colliders_) {
        ColliderImpl& ci = ImplOf(*c);
        if (!ci.dirty) continue;
        ci.dirty = false;
        DetachCollider(*c);
        BuildCollider(*c);
    }
    for (Rigidbody* r : bodies_)
        if (ImplOf(*r).dirty) BuildBody(*r);
    for (WheelCollider* w : wheels_)
        if (ImplOf(*w).dirty) ResolveWheel(*w);
    for (Rigidbody* r : bodies_)
        if (ImplOf(*r).vehicleDirty) BuildVehicle(*r);
    for (HingeJoint* j : joints_)
        if (ImplOf(*j).dirty) BuildJoint(*j);
    localDirty_ = false;
}

bool Simulation::InStep() const {
    return synced_ && !fullRebuild_ && !localDirty_ && !movesPending_ && syncedChanges_ == Transform::WatchedChanges();
}

void Simulation::Sync() {
    if (!InStep()) Sync(false, lastDt_);
}

void Simulation::CheckStructure() {
    for (Rigidbody* r : bodies_) {
        RigidbodyImpl& ri = ImplOf(*r);
        if (ri.body && !ri.dirty && r->GetGameObject().Layer() != ri.layer) MarkDirty(*r);
    }
    for (Collider* c : colliders_) {
        ColliderImpl& ci = ImplOf(*c);
        if (ci.dirty) continue;
        // A layer change needs no move to count.
        bool changed = c->GetGameObject().Layer() != ci.layer;
        Transform& tr = c->GetTransform();
        if (ci.compoundChild) {
            // Re-parented under another body, or rescaled: the body's shape is rebuilt.
            changed = changed || OwnerChanged(*c, ci) || !(AbsScale(tr.LossyScale()) == ci.builtScale);
        } else if (tr.HasChanged()) {
            // Not built (zero scale): tried again once its scale changed.
            if (!ci.object) changed = changed || !(AbsScale(tr.LossyScale()) == ci.builtScale);
            changed = changed || OwnerChanged(*c, ci);
        }
        if (changed) MarkDirty(*c);
    }
}

void Simulation::Sync(bool stepping, float dt) {
    // Layers, owners and scales change only with a counted change.
    const bool recheck = fullRebuild_ || localDirty_ || checkedChanges_ != Transform::WatchedChanges();
    if (fullRebuild_) {
        TearDown();
        for (Collider* c : colliders_) MarkDirty(*c);
        for (Rigidbody* r : bodies_) MarkDirty(*r);
        for (WheelCollider* w : wheels_) MarkDirty(*w);
        for (HingeJoint* j : joints_) MarkDirty(*j);
        fullRebuild_ = false;
        ++rebuilds_;
    }
    if (recheck) CheckStructure();
    if (localDirty_) ApplyChanges();
    PushPoses(stepping, dt);
    movesPending_ = false;
    syncedChanges_ = checkedChanges_ = Transform::WatchedChanges();
    synced_ = true;
}

void Simulation::FixedStep(float dt) {
    if (!(dt > 0) || !std::isfinite(dt)) return;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    // Every active object's box is brought up to date inside the step, and
    // nothing is skipped by the wheels' rays.
    ClearStaleBoxes();
    lastDt_ = dt;
    Sync(true, dt);
    ApplyForces();
    KeepStepVelocities();
    const Clock::time_point worldStart = Clock::now();
    // One step of exactly dt, no sub-steps: the same inputs give the same run.
    world_->world.stepSimulation(dt, 0, dt);
    synced_ = false;
    const Clock::time_point worldEnd = Clock::now();
    // The poses written back change no layer, owner or scale.
    const bool checked = checkedChanges_ == Transform::WatchedChanges();
    WriteBack();
    if (checked) checkedChanges_ = Transform::WatchedChanges();
    UpdateWheelPoses();
    TriggerPass();
    CollisionPass();
    ++counters_.steps;
    counters_.worldStepSeconds += std::chrono::duration<double>(worldEnd - worldStart).count();
    counters_.stepSeconds += std::chrono::duration<double>(Clock::now() - start).count();
}

void Simulation::StepWorldOnly(float dt) {
    if (!(dt > 0) || !std::isfinite(dt)) return;
    for (Collider* c : colliders_) {
        ColliderImpl& ci = ImplOf(*c);
        if (!ci.object || !ci.body) continue;
        const btRigidBody* body = ImplOf(*ci.body).body.get();
        if (body) ci.object->setWorldTransform(body->getCenterOfMassTransform() * ci.bodyOffset);
    }
    world_->world.stepSimulation(dt, 0, dt);
}

int Simulation::MeshShapeCount() const {
    int n = 0;
    for (const auto& [key, bucket] : meshShapes_)
        for (const auto& s : bucket) n += s.use_count() > 1 ? 1 : 0;
    return n;
}

int Simulation::ManifoldCount() const { return world_->dispatcher.getNumManifolds(); }

int Simulation::BroadphasePairCount() const {
    return world_->broadphase.getOverlappingPairCache()->getNumOverlappingPairs();
}

void Simulation::SceneUnloaded() {
    TearDown();
    NewWorld();
    fullRebuild_ = true;
}

}  // namespace engine::physics
