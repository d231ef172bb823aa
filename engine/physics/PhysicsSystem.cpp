#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/internal/BulletTypes.h"

namespace engine {

using physics::FromBt;
using physics::IsFinite;
using physics::ObjectRole;
using physics::Pose;
using physics::ToBt;

namespace {

// Rays longer than this lose precision in single floats; "infinite" rays stop here.
constexpr float kMaxRayDistance = 100000.0f;
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

enum TriggerKind { kEnter = 0, kStay = 1, kExit = 2 };

int LayerBit(int layer) { return static_cast<int>(1u << static_cast<unsigned>(layer)); }

// World pose in one walk down from the root (Transform's own getters recurse
// once per level for position and again for rotation).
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

btTransform Offset(const Vector3& v) { return btTransform(btQuaternion::getIdentity(), ToBt(v)); }

Vector3 AbsScale(const Vector3& s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }

// Pairs never meet when their layers do not collide, when both belong to the
// same rigid body (a car's sensors against its own chassis) or when neither moves.
struct LayerFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        if (!a || !b) return true;
        if (a->getUserIndex() != 0 && a->getUserIndex() == b->getUserIndex()) return false;
        return !(a->isStaticObject() && b->isStaticObject());
    }
};

Collider* ResolveCollider(const btCollisionObject* object, int childIndex) {
    switch (static_cast<ObjectRole>(object->getUserIndex2())) {
        case ObjectRole::ColliderObject:
            return static_cast<ColliderImpl*>(object->getUserPointer())->owner;
        case ObjectRole::BodyObject: {
            auto* body = static_cast<RigidbodyImpl*>(object->getUserPointer());
            if (childIndex < 0 || childIndex >= static_cast<int>(body->children.size())) return nullptr;
            return body->children[childIndex];
        }
    }
    return nullptr;
}

struct RayFilter {
    int layerMask = -1;
    bool hitTriggers = false;
    int skipOwner = 0;  // rigid body id whose colliders the ray passes through
};

bool Accepts(const RayFilter& filter, Collider* c) {
    if (!c) return false;
    ColliderImpl& ci = PhysicsSystem::ImplOf(*c);
    if (!(filter.layerMask & LayerBit(ci.layer))) return false;
    return filter.hitTriggers || !c->IsTrigger();
}

struct RayHitRecord {
    btScalar fraction = 1;
    btVector3 normal{0, 0, 0};
    const btCollisionObject* object = nullptr;
    Collider* collider = nullptr;
    int triangle = -1;
};

struct RayCallback : btCollisionWorld::RayResultCallback {
    explicit RayCallback(const RayFilter& f, bool collectAll) : filter(f), all(collectAll) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (filter.skipOwner != 0 && object->getUserIndex() == filter.skipOwner) return false;
        auto role = static_cast<ObjectRole>(object->getUserIndex2());
        if (role == ObjectRole::ColliderObject) return Accepts(filter, ResolveCollider(object, -1));
        return role == ObjectRole::BodyObject;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int triangle = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const btCollisionObject* object = r.m_collisionObject;
        bool body = static_cast<ObjectRole>(object->getUserIndex2()) == ObjectRole::BodyObject;
        // Compound children arrive with their child index as the triangle index.
        Collider* c = ResolveCollider(object, body ? triangle : -1);
        if (body && !Accepts(filter, c)) return m_closestHitFraction;
        if (!c) return m_closestHitFraction;
        RayHitRecord h;
        h.fraction = r.m_hitFraction;
        h.normal = normalInWorldSpace ? r.m_hitNormalLocal : object->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        h.object = object;
        h.collider = c;
        h.triangle = body ? -1 : triangle;
        if (all) {
            hits.push_back(h);
            return m_closestHitFraction;
        }
        closest = h;
        hasHit = true;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = object;
        return r.m_hitFraction;
    }

    RayFilter filter;
    bool all = false;
    bool hasHit = false;
    RayHitRecord closest;
    std::vector<RayHitRecord> hits;
};

// Wheel rays: masked by the chassis layer, through triggers and the chassis itself.
struct VehicleRaycaster : btVehicleRaycaster {
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        lastCollider = nullptr;
        RayCallback cb(filter, false);
        world->rayTest(from, to, cb);
        if (!cb.hasHit) return nullptr;
        result.m_hitPointInWorld = from.lerp(to, cb.closest.fraction);
        btVector3 n = cb.closest.normal;
        result.m_hitNormalInWorld = n.length2() > 0 ? n.normalized() : btVector3(0, 1, 0);
        result.m_distFraction = cb.closest.fraction;
        lastCollider = cb.closest.collider;
        return const_cast<btCollisionObject*>(cb.closest.object);
    }
    btCollisionWorld* world = nullptr;
    RayFilter filter;
    Collider* lastCollider = nullptr;
};

// Mesh UV at a world hit point: barycentric weights in the hit triangle.
Vector2 MeshTextureCoord(Collider& c, const btVector3& worldPoint, int triangle) {
    auto* mesh = dynamic_cast<MeshCollider*>(&c);
    if (!mesh || triangle < 0) return {};
    ColliderImpl& ci = PhysicsSystem::ImplOf(c);
    const auto& uv = mesh->Mesh().uv;
    if (uv.empty() || !ci.object || !ci.mesh || static_cast<size_t>(triangle) * 3 + 2 >= ci.mesh->indices.size())
        return {};
    const std::vector<int>& index = ci.mesh->indices;
    const std::vector<float>& vertex = ci.mesh->vertices;
    btVector3 p = ci.object->getWorldTransform().invXform(worldPoint);
    int i0 = index[triangle * 3], i1 = index[triangle * 3 + 1], i2 = index[triangle * 3 + 2];
    auto vert = [&](int i) {
        return btVector3(vertex[i * 3], vertex[i * 3 + 1], vertex[i * 3 + 2]);
    };
    btVector3 a = vert(i0), b = vert(i1), cc = vert(i2);
    btVector3 v0 = b - a, v1 = cc - a, v2 = p - a;
    btScalar d00 = v0.dot(v0), d01 = v0.dot(v1), d11 = v1.dot(v1), d20 = v2.dot(v0), d21 = v2.dot(v1);
    btScalar denom = d00 * d11 - d01 * d01;
    if (std::fabs(denom) < 1e-12f) return uv[i0];
    btScalar wb = (d11 * d20 - d01 * d21) / denom;
    btScalar wc = (d00 * d21 - d01 * d20) / denom;
    btScalar wa = 1 - wb - wc;
    return {uv[i0].x * wa + uv[i1].x * wb + uv[i2].x * wc, uv[i0].y * wa + uv[i1].y * wb + uv[i2].y * wc};
}

// The nearest rigid body at or above the collider's object that takes part in physics.
Rigidbody* FindBody(const GameObject& start) {
    Rigidbody* r = start.GetComponentInParent<Rigidbody>();
    return r && PhysicsSystem::ImplOf(*r).registered ? r : nullptr;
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

float ShapeVolume(const btCollisionShape& s) {
    if (s.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        btVector3 h = static_cast<const btBoxShape&>(s).getHalfExtentsWithMargin();
        return 8 * h.x() * h.y() * h.z();
    }
    if (s.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        btScalar r = static_cast<const btSphereShape&>(s).getRadius();
        return 4.0f / 3.0f * std::numbers::pi_v<float> * r * r * r;
    }
    return 0;
}

// Kinematic bodies get their velocities from us (PushPoses, from each scripted
// move); Bullet's own pass would read them from a pose we already replaced and
// so zero them before the solver sees them.
struct DynamicsWorld : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void saveKinematicState(btScalar) override {}
};

void PreTickCallback(btDynamicsWorld* world, btScalar dt) {
    static_cast<PhysicsSystem*>(world->getWorldUserInfo())->PreTick(dt);
}

}  // namespace

struct PhysicsSystem::World {
    explicit World(PhysicsSystem* owner) {
        // The exact sphere-box test: cheaper than the general convex path and
        // exact at the touching distance that decides trigger contacts.
        boxSphere.m_swapped = true;
        dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
        dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        world.setForceUpdateAllAabbs(false);
        world.setGravity(ToBt(owner->gravity_));
        // Wheels run before integration so a resting car reads no upward speed.
        world.setInternalTickCallback(&PreTickCallback, owner, true);
        raycaster.world = &world;
    }

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox;
    btSphereBoxCollisionAlgorithm::CreateFunc boxSphere;
    LayerFilter filter;
    VehicleRaycaster raycaster;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

PhysicsSystem::PhysicsSystem() {
    layerNames_[0] = "Default";
    layerNames_[1] = "TransparentFX";
    layerNames_[2] = "Ignore Raycast";
    layerNames_[4] = "Water";
    layerNames_[5] = "UI";
    collisionMasks_.fill(0xFFFFFFFFu);
    NewWorld();
}

PhysicsSystem::~PhysicsSystem() {
    TearDown();
    for (Collider* c : colliders_) ImplOf(*c).registered = false;
    for (Rigidbody* r : bodies_) ImplOf(*r).registered = false;
    for (WheelCollider* w : wheels_) ImplOf(*w).registered = false;
    for (HingeJoint* j : joints_) ImplOf(*j).registered = false;
    world_.reset();
}

PhysicsSystem& PhysicsSystem::Get() { return Engine::Current().GetOrAddSystem<PhysicsSystem>(); }

PhysicsSystem* PhysicsSystem::TryGet() {
    Engine* e = Engine::TryCurrent();
    return e ? e->GetSystem<PhysicsSystem>() : nullptr;
}

ColliderImpl& PhysicsSystem::ImplOf(Collider& c) { return *c.impl_; }
RigidbodyImpl& PhysicsSystem::ImplOf(Rigidbody& r) { return *r.impl_; }
WheelImpl& PhysicsSystem::ImplOf(WheelCollider& w) { return *w.impl_; }
HingeImpl& PhysicsSystem::ImplOf(HingeJoint& j) { return *j.impl_; }

void PhysicsSystem::NewWorld() { world_ = std::make_unique<World>(this); }

void PhysicsSystem::SetGravity(const Vector3& gravity) {
    gravity_ = gravity;
    world_->world.setGravity(ToBt(gravity));
}

void PhysicsSystem::SetLayersCollide(int a, int b, bool collide) {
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

// --- registration ---

void PhysicsSystem::MarkDirty(Collider& c) {
    ImplOf(c).dirty = true;
    localDirty_ = true;
}

void PhysicsSystem::MarkDirty(Rigidbody& r) {
    ImplOf(r).dirty = true;
    localDirty_ = true;
}

void PhysicsSystem::MarkDirty(WheelCollider& w) {
    ImplOf(w).dirty = true;
    localDirty_ = true;
}

void PhysicsSystem::MarkDirty(HingeJoint& j) {
    ImplOf(j).dirty = true;
    localDirty_ = true;
}

void PhysicsSystem::MarkVehicleDirty(Rigidbody& r) {
    ImplOf(r).vehicleDirty = true;
    localDirty_ = true;
}

void PhysicsSystem::MarkJointsOf(const Rigidbody& r) {
    for (HingeJoint* j : joints_) {
        HingeImpl& hi = ImplOf(*j);
        if (hi.bodyA == &r || hi.bodyB == &r || j->ConnectedBody() == &r || j->GetComponent<Rigidbody>() == &r)
            MarkDirty(*j);
    }
}

void PhysicsSystem::MarkSubtree(Transform& t, const Rigidbody& r) {
    for (const auto& component : t.GetGameObject().Components()) {
        Component* k = component.get();
        if (auto* body = dynamic_cast<Rigidbody*>(k); body && body != &r && ImplOf(*body).registered) return;
    }
    for (const auto& component : t.GetGameObject().Components()) {
        Component* k = component.get();
        if (auto* c = dynamic_cast<Collider*>(k); c && ImplOf(*c).registered) MarkDirty(*c);
        if (auto* w = dynamic_cast<WheelCollider*>(k); w && ImplOf(*w).registered) MarkDirty(*w);
    }
    for (Transform* child : t.Children()) MarkSubtree(*child, r);
}

void PhysicsSystem::Register(Collider& c) {
    ColliderImpl& ci = ImplOf(c);
    if (ci.registered) return;
    ci.registered = true;
    colliders_.push_back(&c);
    MarkDirty(c);
}

void PhysicsSystem::Unregister(Collider& c) {
    ColliderImpl& ci = ImplOf(c);
    if (!ci.registered) return;
    ExitPairsOf(c);
    if (!ci.registered) return;  // an Exit handler removed it already
    DetachCollider(c);
    ci.registered = false;
    ci.dirty = false;
    std::erase(colliders_, &c);
}

// Out of the world at once; a compound child leaves its body's shape at the
// body's rebuild in the next sync.
void PhysicsSystem::DetachCollider(Collider& c) {
    ColliderImpl& ci = ImplOf(c);
    if (ci.compoundChild && ci.body) {
        RigidbodyImpl& ri = ImplOf(*ci.body);
        for (Collider*& child : ri.children)
            if (child == &c) child = nullptr;
        if (ci.shape) ri.retired.push_back(ci.shape);
        MarkDirty(*ci.body);
    } else if (ci.object) {
        world_->world.removeCollisionObject(ci.object.get());
    }
    ci.object.reset();
    ci.shape.reset();
    ci.mesh.reset();
    ci.body = nullptr;
    ci.compoundChild = false;
}

void PhysicsSystem::ShapeChanged(Collider& c) {
    ColliderImpl& ci = ImplOf(c);
    if (!ci.registered || ci.dirty) return;
    bool builtTrigger = ci.object && (ci.object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // An own sphere resizes in place; anything else is rebuilt (with its body, if a part of one).
    if (!ci.compoundChild && ci.object && ci.shape && c.IsTrigger() == builtTrigger) {
        Vector3 scale = ci.builtScale;
        if (auto* sphere = dynamic_cast<SphereCollider*>(&c); sphere && ci.shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
            float s = std::max({scale.x, scale.y, scale.z});
            static_cast<btSphereShape*>(ci.shape.get())->setUnscaledRadius(sphere->Radius() * s);
            ci.shapeCenter = Vector3::Scale(sphere->Center(), scale);
            ci.object->setWorldTransform(ToBt(ci.lastPose) * Offset(ci.shapeCenter));
            world_->world.updateSingleAabb(ci.object.get());
            return;
        }
    }
    MarkDirty(c);
}

void PhysicsSystem::Register(Rigidbody& r) {
    RigidbodyImpl& ri = ImplOf(r);
    if (ri.registered) return;
    ri.registered = true;
    ri.hasStepPose = false;
    bodies_.push_back(&r);
    MarkDirty(r);
    // Colliders and wheels below it may have belonged to a parent body or to none.
    MarkSubtree(r.GetTransform(), r);
    MarkJointsOf(r);
}

void PhysicsSystem::Unregister(Rigidbody& r) {
    RigidbodyImpl& ri = ImplOf(r);
    if (!ri.registered) return;
    btDiscreteDynamicsWorld& w = world_->world;
    // Its joints, wheels and colliders let go now and find their new place at the next sync.
    for (HingeJoint* j : joints_) {
        HingeImpl& hi = ImplOf(*j);
        if (hi.bodyA != &r && hi.bodyB != &r) continue;
        RemoveJoint(*j);
        MarkDirty(*j);
    }
    for (WheelCollider* wc : wheels_) {
        WheelImpl& wi = ImplOf(*wc);
        if (wi.body != &r) continue;
        wi.body = nullptr;
        wi.wheelIndex = -1;
        wi.grounded = false;
        MarkDirty(*wc);
    }
    for (Collider* c : colliders_) {
        ColliderImpl& ci = ImplOf(*c);
        if (ci.body != &r) continue;
        if (ci.object) w.removeCollisionObject(ci.object.get());
        ci.object.reset();
        ci.body = nullptr;
        ci.compoundChild = false;
        MarkDirty(*c);
    }
    ri.vehicle.reset();
    ri.wheels.clear();
    if (ri.body) {
        r.velocity_ = FromBt(ri.body->getLinearVelocity());
        r.angularVelocity_ = FromBt(ri.body->getAngularVelocity());
        w.removeRigidBody(ri.body.get());
    }
    ri.body.reset();
    ri.compound.reset();
    ri.retired.clear();
    ri.children.clear();
    ri.childLocal.clear();
    ri.registered = false;
    ri.dirty = false;
    ri.vehicleDirty = false;
    std::erase(bodies_, &r);
}

void PhysicsSystem::BodyChanged(Rigidbody& r) {
    RigidbodyImpl& ri = ImplOf(r);
    if (!ri.body) return;
    bool wasKinematic = (ri.body->getCollisionFlags() & btCollisionObject::CF_KINEMATIC_OBJECT) != 0;
    if (wasKinematic != r.IsKinematic()) {
        // Bullet takes a kinematic switch only out of the world.
        btBroadphaseProxy* proxy = ri.body->getBroadphaseHandle();
        int group = proxy->m_collisionFilterGroup, mask = proxy->m_collisionFilterMask;
        world_->world.removeRigidBody(ri.body.get());
        if (!r.IsKinematic()) {
            ri.body->setLinearVelocity(btVector3(0, 0, 0));
            ri.body->setAngularVelocity(btVector3(0, 0, 0));
        }
        ApplyBodySettings(r);
        world_->world.addRigidBody(ri.body.get(), group, mask);
        ApplyBodySettings(r);  // adding resets gravity
        ri.stepPose = ri.lastWritten;
        return;
    }
    ApplyBodySettings(r);
}

void PhysicsSystem::CenterOfMassChanged(Rigidbody& r, const Vector3& oldCenter) {
    RigidbodyImpl& ri = ImplOf(r);
    (void)oldCenter;
    // A pending rebuild (a collider just joined) builds the body with the new centre.
    if (!ri.body || ri.dirty) return;
    Vector3 built = ri.com;
    ri.com = r.CenterOfMass();
    if (ri.com == built) return;
    for (int i = 0; i < static_cast<int>(ri.children.size()); ++i) {
        bool last = i + 1 == static_cast<int>(ri.children.size());
        ri.compound->updateChildTransform(i, Offset(-ri.com) * ri.childLocal[i], last);
    }
    ShiftCenter(r, built);
    ApplyBodySettings(r);
    world_->world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(ri.body->getBroadphaseHandle(),
                                                                                  &world_->dispatcher);
    world_->world.updateSingleAabb(ri.body.get());
}

// The body's origin follows its centre (now ri.com) so the object stays where it is.
void PhysicsSystem::ShiftCenter(Rigidbody& r, const Vector3& oldCenter) {
    RigidbodyImpl& ri = ImplOf(r);
    btRigidBody& body = *ri.body;
    btTransform t = body.getCenterOfMassTransform();
    btVector3 shift = quatRotate(t.getRotation(), ToBt(ri.com - oldCenter));
    t.setOrigin(t.getOrigin() + shift);
    body.setCenterOfMassTransform(t);
    body.setInterpolationWorldTransform(t);
    body.setLinearVelocity(body.getLinearVelocity() + body.getAngularVelocity().cross(shift));
    // Joint frames sit relative to the centre.
    MarkJointsOf(r);
}

void PhysicsSystem::Register(WheelCollider& w) {
    WheelImpl& wi = ImplOf(w);
    if (wi.registered) return;
    wi.registered = true;
    wheels_.push_back(&w);
    MarkDirty(w);
}

void PhysicsSystem::Unregister(WheelCollider& w) {
    WheelImpl& wi = ImplOf(w);
    if (!wi.registered) return;
    RemoveWheel(w);
    wi.registered = false;
    wi.grounded = false;
    wi.dirty = false;
    std::erase(wheels_, &w);
}

void PhysicsSystem::Register(HingeJoint& j) {
    HingeImpl& hi = ImplOf(j);
    if (hi.registered) return;
    hi.registered = true;
    joints_.push_back(&j);
    MarkDirty(j);
}

void PhysicsSystem::Unregister(HingeJoint& j) {
    HingeImpl& hi = ImplOf(j);
    if (!hi.registered) return;
    RemoveJoint(j);
    hi.registered = false;
    hi.dirty = false;
    hi.hasRest = false;  // enabled again, it counts from where it is then
    std::erase(joints_, &j);
}

void PhysicsSystem::JointChanged(HingeJoint& j) {
    if (ImplOf(j).registered) MarkDirty(j);
}

// --- building ---

void PhysicsSystem::TearDown() {
    btDiscreteDynamicsWorld& w = world_->world;
    for (HingeJoint* j : joints_) RemoveJoint(*j);
    for (Rigidbody* r : bodies_) {
        RigidbodyImpl& ri = ImplOf(*r);
        ri.vehicle.reset();
        ri.wheels.clear();
        if (ri.body) {
            r->velocity_ = FromBt(ri.body->getLinearVelocity());
            r->angularVelocity_ = FromBt(ri.body->getAngularVelocity());
            w.removeRigidBody(ri.body.get());
        }
        ri.body.reset();
        ri.compound.reset();
        ri.retired.clear();
        ri.children.clear();
        ri.childLocal.clear();
    }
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
void PhysicsSystem::ApplyChanges() {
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

namespace {

uint64_t MeshHash(const CollisionMesh& m, const Vector3& scale) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, size_t bytes) {
        auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    mix(&scale, sizeof scale);
    mix(m.vertices.data(), m.vertices.size() * sizeof(Vector3));
    mix(m.triangles.data(), m.triangles.size() * sizeof(int));
    return h;
}

bool SameMesh(const MeshShape& s, const CollisionMesh& m, const Vector3& scale) {
    return s.scale == scale && s.indices == m.triangles && s.source.size() == m.vertices.size() &&
           std::equal(s.source.begin(), s.source.end(), m.vertices.begin(),
                      [](const Vector3& a, const Vector3& b) { return a == b; });
}

}  // namespace

std::shared_ptr<const MeshShape> PhysicsSystem::MeshShapeFor(const MeshCollider& mesh, const Vector3& scale) {
    const CollisionMesh& m = mesh.Mesh();
    uint64_t key = MeshHash(m, scale);
    std::vector<std::shared_ptr<MeshShape>>& bucket = meshShapes_[key];
    for (const auto& s : bucket)
        if (SameMesh(*s, m, scale)) return s;
    if (meshShapes_.size() > 64) {
        // Shapes no collider holds any more (an earlier scene's tiles).
        for (auto it = meshShapes_.begin(); it != meshShapes_.end();) {
            std::erase_if(it->second, [](const std::shared_ptr<MeshShape>& s) { return s.use_count() == 1; });
            it = it->second.empty() && it->first != key ? meshShapes_.erase(it) : std::next(it);
        }
    }
    auto s = std::make_shared<MeshShape>();
    s->source = m.vertices;
    s->indices = m.triangles;
    s->scale = scale;
    s->vertices.reserve(m.vertices.size() * 3);
    for (const Vector3& v : m.vertices) {
        Vector3 p = Vector3::Scale(v, scale);
        s->vertices.insert(s->vertices.end(), {p.x, p.y, p.z});
    }
    s->arrays = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(s->indices.size() / 3), s->indices.data(), 3 * static_cast<int>(sizeof(int)),
        static_cast<int>(m.vertices.size()), s->vertices.data(), 3 * static_cast<int>(sizeof(float)));
    s->shape = std::make_unique<btBvhTriangleMeshShape>(s->arrays.get(), true);
    meshShapes_[key].push_back(s);
    return s;
}

void PhysicsSystem::BuildCollider(Collider& c) {
    ColliderImpl& ci = ImplOf(c);
    GameObject& go = c.GetGameObject();
    Transform& tr = go.GetTransform();
    ci.layer = go.Layer();
    Rigidbody* rb = FindBody(go);
    ci.body = rb;
    ci.builtParent = tr.Parent();
    ci.compoundChild = false;
    Vector3 scale = AbsScale(tr.LossyScale());
    ci.builtScale = scale;
    ci.shape.reset();
    ci.mesh.reset();

    if (auto* box = dynamic_cast<BoxCollider*>(&c)) {
        Vector3 half = Vector3::Scale(box->Size(), scale) * 0.5f;
        if (!(half.x > 0 && half.y > 0 && half.z > 0)) {
            Log::Error("BoxCollider on '" + go.Name() + "' has zero size (check its scale); it does not collide");
            return;
        }
        auto shape = std::make_shared<btBoxShape>(ToBt(half));
        // Trigger boxes are exact: no rounded margin that would report near misses.
        if (c.IsTrigger()) shape->setMargin(0);
        ci.shapeCenter = Vector3::Scale(box->Center(), scale);
        ci.shape = std::move(shape);
    } else if (auto* sphere = dynamic_cast<SphereCollider*>(&c)) {
        float s = std::max({scale.x, scale.y, scale.z});
        if (!(sphere->Radius() * s > 0)) {
            Log::Error("SphereCollider on '" + go.Name() + "' has zero size (check its scale); it does not collide");
            return;
        }
        ci.shape = std::make_shared<btSphereShape>(sphere->Radius() * s);
        ci.shapeCenter = Vector3::Scale(sphere->Center(), scale);
    } else if (auto* mesh = dynamic_cast<MeshCollider*>(&c)) {
        if (mesh->Mesh().triangles.empty()) return;  // no mesh yet
        ci.mesh = MeshShapeFor(*mesh, scale);
        // Shares ownership of the mesh entry: the shape lives as long as any user.
        ci.shape = std::shared_ptr<btCollisionShape>(ci.mesh, ci.mesh->shape.get());
        ci.shapeCenter = Vector3::zero;
    } else {
        return;
    }

    Pose pose = WorldPose(tr);
    bool isMesh = ci.shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE;
    if (rb && !c.IsTrigger() && !isMesh) {
        // A part of the body's compound, built with the body.
        Transform& bt = rb->GetTransform();
        Quaternion inv = Quaternion::Inverse(bt.Rotation());
        ci.localPose = {inv * (pose.position - bt.Position()), (inv * pose.rotation).Normalized()};
        ci.compoundChild = true;
        MarkDirty(*rb);
        return;
    }
    if (rb && isMesh && !rb->IsKinematic())
        Log::Warning("MeshCollider on '" + go.Name() + "' under a dynamic rigid body only follows it; it adds no mass");

    ci.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *ci.object;
    o.setCollisionShape(ci.shape.get());
    o.setUserPointer(&ci);
    o.setUserIndex(rb ? rb->GetInstanceID() : 0);
    o.setUserIndex2(static_cast<int>(ObjectRole::ColliderObject));
    int flags = c.IsTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (rb || ci.movedByScript) {
        o.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        o.setActivationState(DISABLE_DEACTIVATION);
    } else {
        o.setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
        o.setActivationState(ISLAND_SLEEPING);
    }
    o.setWorldTransform(ToBt(pose) * Offset(ci.shapeCenter));
    ci.bodyOffset.setIdentity();
    if (rb) {
        Transform& bt = rb->GetTransform();
        btTransform bodyT = ToBt(Pose{bt.Position(), bt.Rotation()}) * Offset(rb->CenterOfMass());
        ci.bodyOffset = bodyT.inverse() * o.getWorldTransform();
    }
    ci.lastPose = pose;
    ci.placed = true;
    world_->world.addCollisionObject(&o, LayerBit(ci.layer), static_cast<int>(collisionMasks_[ci.layer]));
}

void PhysicsSystem::BuildBody(Rigidbody& r) {
    RigidbodyImpl& ri = ImplOf(r);
    ri.dirty = false;
    GameObject& go = r.GetGameObject();
    Transform& tr = go.GetTransform();
    int oldLayer = ri.layer;
    ri.layer = go.Layer();
    ri.children.clear();
    ri.childLocal.clear();
    for (Collider* c : colliders_) {
        ColliderImpl& ci = ImplOf(*c);
        if (!ci.compoundChild || ci.body != &r || !ci.shape) continue;
        ri.children.push_back(c);
        ri.childLocal.push_back(ToBt(ci.localPose) * Offset(ci.shapeCenter));
    }
    int n = static_cast<int>(ri.children.size());
    auto compound = std::make_unique<btCompoundShape>(false, n);

    // Automatic centre: the volume-weighted centre of the child shapes.
    Vector3 sum{0, 0, 0};
    float volume = 0;
    for (int i = 0; i < n; ++i) {
        float v = ShapeVolume(*ImplOf(*ri.children[i]).shape);
        sum += FromBt(ri.childLocal[i].getOrigin()) * v;
        volume += v;
    }
    ri.autoCenter = volume > 0 ? sum / volume : Vector3::zero;
    Vector3 oldCom = ri.com;
    ri.com = r.CenterOfMass();
    for (int i = 0; i < n; ++i)
        compound->addChildShape(Offset(-ri.com) * ri.childLocal[i], ImplOf(*ri.children[i]).shape.get());

    if (ri.body) {
        // Rebuilt in place: the body keeps its velocity, contacts with other
        // bodies are found again, its vehicle and joints hold on to it.
        btRigidBody& body = *ri.body;
        body.setCollisionShape(compound.get());
        world_->world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(body.getBroadphaseHandle(),
                                                                                      &world_->dispatcher);
        ri.compound = std::move(compound);
        ri.retired.clear();
        if (!(ri.com == oldCom)) ShiftCenter(r, oldCom);
        if (ri.layer != oldLayer) {
            world_->world.removeRigidBody(&body);
            world_->world.addRigidBody(&body, LayerBit(ri.layer), static_cast<int>(collisionMasks_[ri.layer]));
        }
        ApplyBodySettings(r);
        world_->world.updateSingleAabb(&body);
        return;
    }
    ri.compound = std::move(compound);
    ri.retired.clear();
    btRigidBody::btRigidBodyConstructionInfo info(r.Mass(), nullptr, ri.compound.get(), btVector3(1, 1, 1));
    Pose pose = WorldPose(tr);
    info.m_startWorldTransform = ToBt(pose) * Offset(ri.com);
    ri.body = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *ri.body;
    body.setUserPointer(&ri);
    body.setUserIndex(r.GetInstanceID());
    body.setUserIndex2(static_cast<int>(ObjectRole::BodyObject));
    body.setActivationState(DISABLE_DEACTIVATION);
    body.setSleepingThresholds(0, 0);
    ApplyBodySettings(r);
    if (!r.IsKinematic()) {
        body.setLinearVelocity(ToBt(r.velocity_));
        body.setAngularVelocity(ToBt(r.angularVelocity_));
    }
    world_->world.addRigidBody(&body, LayerBit(ri.layer), static_cast<int>(collisionMasks_[ri.layer]));
    ApplyBodySettings(r);  // adding sets world gravity on every dynamic body
    ri.lastWritten = pose;
    // Kept through rebuilds, so a world rebuilt mid-move still sees the move.
    if (!ri.hasStepPose) ri.stepPose = pose;
    ri.hasStepPose = true;
    // Joints waiting for it can hold on to it now.
    MarkJointsOf(r);
}

void PhysicsSystem::ApplyBodySettings(Rigidbody& r) {
    RigidbodyImpl& ri = ImplOf(r);
    btRigidBody& body = *ri.body;
    btVector3 inertia(1, 1, 1);
    if (!ri.children.empty()) {
        ri.compound->calculateLocalInertia(r.Mass(), inertia);
    } else {
        inertia = btVector3(1, 1, 1) * (r.Mass() / 6.0f);
    }
    // Thin shapes give near-zero inertia about one axis; keep it finite and sane.
    btScalar floor = r.Mass() * 1e-4f;
    inertia.setMax(btVector3(floor, floor, floor));
    if (r.IsKinematic()) {
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                               btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(r.Mass(), inertia);
    }
    body.updateInertiaTensor();
    body.setActivationState(DISABLE_DEACTIVATION);
    if (r.UseGravity() && !r.IsKinematic()) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBt(gravity_));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    body.setDamping(1 - std::exp(-r.Drag()), 1 - std::exp(-r.AngularDrag()));
    RigidbodyConstraints k = r.Constraints();
    auto free = [&](RigidbodyConstraints f) { return HasFlag(k, f) ? btScalar(0) : btScalar(1); };
    body.setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX), free(RigidbodyConstraints::FreezePositionY),
                                   free(RigidbodyConstraints::FreezePositionZ)));
    body.setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                    free(RigidbodyConstraints::FreezeRotationY),
                                    free(RigidbodyConstraints::FreezeRotationZ)));
}


namespace {

btWheelInfo NewWheelInfo(const WheelCollider& wc, float rotation) {
    btWheelInfoConstructionInfo ci;
    ci.m_chassisConnectionCS = btVector3(0, 0, 0);
    ci.m_wheelDirectionCS = btVector3(0, -1, 0);
    ci.m_wheelAxleCS = btVector3(-1, 0, 0);
    ci.m_suspensionRestLength = wc.SuspensionDistance();
    ci.m_maxSuspensionTravelCm = wc.SuspensionDistance() * 100;
    ci.m_wheelRadius = wc.Radius();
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

void PhysicsSystem::ResolveWheel(WheelCollider& w) {
    WheelImpl& wi = ImplOf(w);
    wi.dirty = false;
    Rigidbody* rb = FindBody(w.GetGameObject());
    if (rb && !ImplOf(*rb).body) rb = nullptr;
    if (rb == wi.body && (wi.wheelIndex >= 0 || !rb)) return;
    RemoveWheel(w);
    wi.body = rb;
    if (rb) MarkVehicleDirty(*rb);
}

// Takes the wheel out of its vehicle at once; the other wheels keep their state.
void PhysicsSystem::RemoveWheel(WheelCollider& w) {
    WheelImpl& wi = ImplOf(w);
    Rigidbody* rb = wi.body;
    int index = wi.wheelIndex;
    wi.body = nullptr;
    wi.wheelIndex = -1;
    if (!rb) return;
    RigidbodyImpl& ri = ImplOf(*rb);
    if (!ri.vehicle || index < 0 || index >= static_cast<int>(ri.wheels.size()) || ri.wheels[index] != &w) return;
    btAlignedObjectArray<btWheelInfo>& infos = ri.vehicle->m_wheelInfo;
    for (int i = index; i + 1 < infos.size(); ++i) infos[i] = infos[i + 1];
    infos.pop_back();
    ri.wheels.erase(ri.wheels.begin() + index);
    for (int i = index; i < static_cast<int>(ri.wheels.size()); ++i) ImplOf(*ri.wheels[i]).wheelIndex = i;
    if (ri.wheels.empty()) ri.vehicle.reset();
}

// The body's wheels in registration order; wheels it had keep their suspension and spin.
void PhysicsSystem::BuildVehicle(Rigidbody& r) {
    RigidbodyImpl& ri = ImplOf(r);
    ri.vehicleDirty = false;
    std::vector<WheelCollider*> wheels;
    for (WheelCollider* w : wheels_)
        if (ImplOf(*w).body == &r) wheels.push_back(w);
    if (wheels.empty() || !ri.body) {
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
        bool kept = wi.wheelIndex >= 0 && wi.wheelIndex < static_cast<int>(ri.wheels.size()) &&
                    ri.wheels[wi.wheelIndex] == w && wi.wheelIndex < v.getNumWheels();
        if (kept) {
            infos.push_back(v.getWheelInfo(wi.wheelIndex));
        } else {
            btWheelInfo info = NewWheelInfo(*w, wi.rotation);
            infos.push_back(info);
        }
    }
    v.m_wheelInfo.clear();
    for (const btWheelInfo& info : infos) v.m_wheelInfo.push_back(info);
    ri.wheels = std::move(wheels);
    for (size_t i = 0; i < ri.wheels.size(); ++i) ImplOf(*ri.wheels[i]).wheelIndex = static_cast<int>(i);
}

void PhysicsSystem::RemoveJoint(HingeJoint& j) {
    HingeImpl& hi = ImplOf(j);
    if (hi.constraint) world_->world.removeConstraint(hi.constraint.get());
    hi.constraint.reset();
    hi.bodyA = hi.bodyB = nullptr;
}

void PhysicsSystem::BuildJoint(HingeJoint& j) {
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

// --- the step ---

void PhysicsSystem::Sync() { Sync(false, lastDt_); }

void PhysicsSystem::CheckStructure() {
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
        } else if (tr.hasChanged) {
            // Not built (zero scale): tried again once its scale changed.
            if (!ci.object) changed = changed || !(AbsScale(tr.LossyScale()) == ci.builtScale);
            changed = changed || OwnerChanged(*c, ci);
        }
        if (changed) MarkDirty(*c);
    }
}

void PhysicsSystem::Sync(bool stepping, float dt) {
    if (fullRebuild_) {
        TearDown();
        for (Collider* c : colliders_) MarkDirty(*c);
        for (Rigidbody* r : bodies_) MarkDirty(*r);
        for (WheelCollider* w : wheels_) MarkDirty(*w);
        for (HingeJoint* j : joints_) MarkDirty(*j);
        fullRebuild_ = false;
        ++rebuilds_;
    }
    CheckStructure();
    if (localDirty_) ApplyChanges();
    PushPoses(stepping, dt);
}

void PhysicsSystem::PushPoses(bool stepping, float dt) {
    btDiscreteDynamicsWorld& w = world_->world;
    for (Rigidbody* r : bodies_) {
        RigidbodyImpl& ri = ImplOf(*r);
        if (!ri.body) continue;
        Transform& tr = r->GetTransform();
        bool moved = ri.hasTarget;
        if (ri.hasTarget) {
            tr.SetPositionAndRotation(ri.target.position, ri.target.rotation);
            ri.hasTarget = false;
        }
        Pose p = WorldPose(tr);
        if (moved || !(p == ri.lastWritten)) {
            btTransform t = ToBt(p) * Offset(ri.com);
            ri.body->setCenterOfMassTransform(t);
            ri.body->setInterpolationWorldTransform(t);
            ri.lastWritten = p;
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
        // Child colliders on their own objects may be moved relative to the body.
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
        }
    }
    for (Collider* c : colliders_) {
        ColliderImpl& ci = ImplOf(*c);
        if (!ci.object) continue;
        Transform& tr = c->GetTransform();
        if (!tr.hasChanged) continue;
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
            if (!o.isActive()) w.updateSingleAabb(&o);
        }
        ci.lastPose = p;
    }
    // Cleared only now: several colliders may share one object.
    for (Collider* c : colliders_)
        if (!ImplOf(*c).compoundChild) c->GetTransform().hasChanged = false;
}

void PhysicsSystem::ApplyForces() {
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

void PhysicsSystem::PreTick(float dt) {
    VehicleRaycaster& caster = world_->raycaster;
    for (Rigidbody* r : bodies_) {
        RigidbodyImpl& ri = ImplOf(*r);
        if (!ri.vehicle) continue;
        btRaycastVehicle& v = *ri.vehicle;
        btRigidBody& chassis = *ri.body;
        bool kinematic = r->IsKinematic();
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
            if (wt.Parent() == &bt && bt.LocalScale() == Vector3::one)
                mount = wt.LocalPosition() + wt.LocalRotation() * Vector3::Scale(wt.LocalScale(), wc.Center());
            else
                mount = inv * (wt.TransformPoint(wc.Center()) - bodyPos);
            float radius = wc.Radius();
            float distance = wc.SuspensionDistance();
            info.m_chassisConnectionPointCS = ToBt(mount - ri.com);
            info.m_suspensionRestLength1 = distance;
            // Travel clamped to [0, distance] below the mount point.
            info.m_maxSuspensionTravelCm = distance * 100;
            info.m_wheelsRadius = radius;
            info.m_frictionSlip = wc.SidewaysFriction().stiffness;
            info.m_steering = wc.SteerAngle() * kDegToRad;
            v.updateWheelTransform(i, false);
            v.rayCast(info);
            const auto& ray = info.m_raycastInfo;
            wi.grounded = ray.m_isInContact;
            float force = 0;
            if (wi.grounded) {
                JointSpring s = wc.SuspensionSpring();
                float rest = distance * (1 - std::clamp(s.targetPosition, 0.0f, 1.0f));
                force = s.spring * (rest - ray.m_suspensionLength) * info.m_clippedInvContactDotSuspension -
                        s.damper * info.m_suspensionRelativeVelocity;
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
            float drive = std::clamp(wc.MotorTorque() / radius, -grip, grip);
            info.m_engineForce = wi.grounded ? drive : 0;
            // Bullet's brake is an impulse per step; an infinite torque must not
            // stop the wheel harder than its grip (the car would flip over).
            float brake = wc.BrakeTorque() > 0 ? std::min(wc.BrakeTorque() / radius, grip) * dt : 0;
            info.m_brake = brake;
        }
        if (!kinematic) v.updateFriction(dt);
        for (int i = 0; i < v.getNumWheels(); ++i) {
            WheelCollider& wc = *ri.wheels[i];
            WheelImpl& wi = ImplOf(wc);
            btWheelInfo& info = v.getWheelInfo(i);
            if (wi.grounded) {
                const auto& ray = info.m_raycastInfo;
                btVector3 vel = chassis.getVelocityInLocalPoint(ray.m_contactPointWS - chassis.getCenterOfMassPosition());
                btVector3 fwd = info.m_worldTransform.getBasis().getColumn(2);
                fwd -= ray.m_contactNormalWS * fwd.dot(ray.m_contactNormalWS);
                wi.deltaRotation = fwd.dot(vel) * dt / std::max(wc.Radius(), 1e-4f);
            } else {
                wi.deltaRotation *= 0.99f;
            }
            wi.rotation = std::fmod(wi.rotation + wi.deltaRotation, 2 * std::numbers::pi_v<float>);
            wi.stepSeconds = dt;
        }
    }
}

void PhysicsSystem::WriteBack() {
    for (Rigidbody* r : bodies_) {
        RigidbodyImpl& ri = ImplOf(*r);
        if (!ri.body) continue;
        if (r->IsKinematic()) continue;
        const btTransform& t = ri.body->getCenterOfMassTransform();
        btQuaternion q = t.getRotation();
        btVector3 origin = t.getOrigin() - quatRotate(q, ToBt(ri.com));
        Transform& tr = r->GetTransform();
        tr.SetPositionAndRotation(FromBt(origin), FromBt(q));
        ri.lastWritten = WorldPose(tr);
    }
}

void PhysicsSystem::UpdateWheelPoses() {
    // Poses are worked out when asked for; most wheels are read once a frame at most.
    for (WheelCollider* w : wheels_) ImplOf(*w).poseValid = false;
}

void PhysicsSystem::WheelPose(WheelCollider& wc) {
    WheelImpl& wi = ImplOf(wc);
    if (wi.poseValid || !wi.body || wi.wheelIndex < 0) return;
    RigidbodyImpl& ri = ImplOf(*wi.body);
    if (!ri.vehicle || wi.wheelIndex >= ri.vehicle->getNumWheels()) return;
    btRaycastVehicle& v = *ri.vehicle;
    btWheelInfo& info = v.getWheelInfo(wi.wheelIndex);
    v.updateWheelTransformsWS(info, false);
    const auto& ray = info.m_raycastInfo;
    Vector3 pos = FromBt(ray.m_hardPointWS + ray.m_wheelDirectionWS * ray.m_suspensionLength);
    Quaternion rot = ri.lastWritten.rotation * Quaternion::AngleAxis(wc.SteerAngle(), Vector3::up) *
                     Quaternion::AngleAxis(wi.rotation / kDegToRad, Vector3::right);
    wi.worldPose = {pos, rot};
    wi.poseValid = true;
}

void PhysicsSystem::FixedStep(float dt) {
    if (!(dt > 0) || !std::isfinite(dt)) return;
    lastDt_ = dt;
    Sync(true, dt);
    ApplyForces();
    // One step of exactly dt, no sub-steps: the same inputs give the same run.
    world_->world.stepSimulation(dt, 0, dt);
    WriteBack();
    UpdateWheelPoses();
    TriggerPass();
}

void PhysicsSystem::StepWorldOnly(float dt) {
    if (!(dt > 0) || !std::isfinite(dt)) return;
    for (Collider* c : colliders_) {
        ColliderImpl& ci = ImplOf(*c);
        if (!ci.object || !ci.body) continue;
        const btRigidBody* body = ImplOf(*ci.body).body.get();
        if (body) ci.object->setWorldTransform(body->getCenterOfMassTransform() * ci.bodyOffset);
    }
    world_->world.stepSimulation(dt, 0, dt);
}

int PhysicsSystem::MeshShapeCount() const {
    int n = 0;
    for (const auto& [key, bucket] : meshShapes_)
        for (const auto& s : bucket) n += s.use_count() > 1 ? 1 : 0;
    return n;
}

int PhysicsSystem::ManifoldCount() const { return world_->dispatcher.getNumManifolds(); }

int PhysicsSystem::BroadphasePairCount() const {
    return world_->broadphase.getOverlappingPairCache()->getNumOverlappingPairs();
}

void PhysicsSystem::SceneUnloaded() {
    TearDown();
    NewWorld();
    fullRebuild_ = true;
}

// --- triggers ---

void PhysicsSystem::TriggerPass() {
    scratchPairs_.clear();
    btCollisionDispatcher& d = world_->dispatcher;
    const int manifolds = d.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* pm = d.getManifoldByIndexInternal(m);
        const btCollisionObject* a = pm->getBody0();
        const btCollisionObject* b = pm->getBody1();
        if (!((a->getCollisionFlags() | b->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE)) continue;
        const int points = pm->getNumContacts();
        Collider* lastA = nullptr;
        Collider* lastB = nullptr;
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& pt = pm->getContactPoint(p);
            // Bullet keeps near misses up to its breaking distance; only touching counts.
            if (pt.getDistance() > 0) continue;
            Collider* ca = ResolveCollider(a, pt.m_index0);
            Collider* cb = ResolveCollider(b, pt.m_index1);
            if (!ca || !cb || (ca == lastA && cb == lastB)) continue;
            lastA = ca;
            lastB = cb;
            if (!ca->IsTrigger() && !cb->IsTrigger()) continue;
            ColliderImpl& ia = ImplOf(*ca);
            ColliderImpl& ib = ImplOf(*cb);
            if (!(ia.body || ia.movedByScript || ib.body || ib.movedByScript)) continue;
            Pair pair;
            if (ca->GetInstanceID() < cb->GetInstanceID())
                pair = {ca->GetInstanceID(), cb->GetInstanceID(), ca, cb};
            else
                pair = {cb->GetInstanceID(), ca->GetInstanceID(), cb, ca};
            scratchPairs_.push_back(pair);
        }
    }
    std::sort(scratchPairs_.begin(), scratchPairs_.end());
    scratchPairs_.erase(std::unique(scratchPairs_.begin(), scratchPairs_.end()), scratchPairs_.end());

    events_.clear();
    size_t i = 0, j = 0;
    while (i < pairs_.size() || j < scratchPairs_.size()) {
        if (j == scratchPairs_.size() || (i < pairs_.size() && pairs_[i] < scratchPairs_[j])) {
            events_.push_back({kExit, pairs_[i].a, pairs_[i].b});
            ++i;
        } else if (i == pairs_.size() || scratchPairs_[j] < pairs_[i]) {
            events_.push_back({kEnter, scratchPairs_[j].a, scratchPairs_[j].b});
            ++j;
        } else {
            events_.push_back({kStay, scratchPairs_[j].a, scratchPairs_[j].b});
            scratchPairs_[j].announced = pairs_[i].announced;
            ++i;
            ++j;
        }
    }
    pairs_.swap(scratchPairs_);
    for (const TriggerEvent& e : events_) {
        Collider* a = e.a.Get();
        Collider* b = e.b.Get();
        if (!a || !b) continue;
        if (e.kind == kExit) {
            // Ended in the step: both hear it, even if a handler has removed one since.
            Deliver(kExit, *a, *b);
            if ((b = e.b.Get()) && (a = e.a.Get())) Deliver(kExit, *b, *a);
            continue;
        }
        // Gone when an earlier handler in this pass removed one of the two.
        Pair* pair = FindPair(a->GetInstanceID(), b->GetInstanceID());
        if (!pair) continue;
        if (e.kind == kEnter) pair->announced = true;
        delivering_ = true;
        deliveringIdA_ = pair->idA;
        deliveringIdB_ = pair->idB;
        Deliver(e.kind, *a, *b);
        // Both halves go out together, so neither side hears an Exit it never entered.
        if ((b = e.b.Get()) && (a = e.a.Get())) Deliver(e.kind, *b, *a);
        delivering_ = false;
        while (!deferredExits_.empty()) {
            TriggerEvent x = deferredExits_.back();
            deferredExits_.pop_back();
            if (Collider* xa = x.a.Get(); xa && x.b.Get()) Deliver(kExit, *xa, *x.b.Get());
            if (Collider* xb = x.b.Get(); xb && x.a.Get()) Deliver(kExit, *xb, *x.a.Get());
        }
    }
}

PhysicsSystem::Pair* PhysicsSystem::FindPair(int idA, int idB) {
    Pair key;
    key.idA = idA;
    key.idB = idB;
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key);
    return it != pairs_.end() && *it == key ? &*it : nullptr;
}

void PhysicsSystem::ExitPairsOf(Collider& c) {
    std::vector<Pair> gone;
    std::erase_if(pairs_, [&](const Pair& p) {
        if (p.a != &c && p.b != &c) return false;
        gone.push_back(p);
        return true;
    });
    for (const Pair& p : gone) {
        if (!p.announced) continue;  // its Enter never went out: nothing to leave
        if (delivering_ && p.idA == deliveringIdA_ && p.idB == deliveringIdB_) {
            deferredExits_.push_back({kExit, p.a, p.b});
            continue;
        }
        Collider& other = p.a == &c ? *p.b : *p.a;
        Deliver(kExit, other, c);
        Deliver(kExit, c, other);
    }
}

namespace {

// The awake behaviours of an object, re-read only when its components change
// (a new component is always appended, a removed one changes the count).
const std::vector<Ref<Behaviour>>& ListenersOf(GameObject& go, ColliderImpl::Listeners& cache) {
    const auto& components = go.Components();
    const Component* last = components.empty() ? nullptr : components.back().get();
    if (cache.componentCount != components.size() || cache.lastComponent != last) {
        cache.behaviours.clear();
        for (const auto& c : components)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) cache.behaviours.emplace_back(b);
        cache.componentCount = components.size();
        cache.lastComponent = last;
    }
    return cache.behaviours;
}

}  // namespace

void PhysicsSystem::Deliver(int kind, Collider& self, Collider& other) {
    static const char* const kHooks[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
    struct Call {
        int kind;
        Behaviour* behaviour;
        Collider* other;
    };
    auto send = [&](GameObject& target, ColliderImpl::Listeners& cache) {
        if (target.IsMarkedForDestroy() || !target.ActiveInHierarchy()) return;
        const std::vector<Ref<Behaviour>>& listeners = ListenersOf(target, cache);
        // Index loop with a bounds check each time: a handler may change the
        // object's components and so the list.
        for (size_t i = 0; i < listeners.size(); ++i) {
            Behaviour* b = listeners[i].Get();
            if (!b || !b->IsAwake() || b->IsMarkedForDestroy()) continue;
            Call call{kind, b, &other};
            // One captured pointer keeps the callable free of heap allocation.
            ::engine::World::Guard(*b, kHooks[kind], [&call] {
                if (call.kind == kEnter)
                    call.behaviour->OnTriggerEnter(*call.other);
                else if (call.kind == kStay)
                    call.behaviour->OnTriggerStay(*call.other);
                else
                    call.behaviour->OnTriggerExit(*call.other);
            });
        }
    };
    ColliderImpl& ci = ImplOf(self);
    GameObject& go = self.GetGameObject();
    send(go, ci.own);
    Rigidbody* rb = ci.body;
    if (!rb && !ci.registered) rb = self.GetComponentInParent<Rigidbody>();
    if (rb && &rb->GetGameObject() != &go) send(rb->GetGameObject(), ci.bodyListeners);
}

// --- queries ---

namespace {

void FillHit(RaycastHit& hit, const RayHitRecord& r, const btVector3& from, const btVector3& to, float length) {
    btVector3 p = from.lerp(to, r.fraction);
    hit.point = FromBt(p);
    btVector3 n = r.normal;
    hit.normal = n.length2() > 0 ? FromBt(n.normalized()) : Vector3::up;
    hit.distance = r.fraction * length;
    hit.collider = r.collider;
    hit.rigidbody = PhysicsSystem::ImplOf(*r.collider).body;
    hit.textureCoord = MeshTextureCoord(*r.collider, p, r.triangle);
}

bool RayArguments(const char* what, const Vector3& origin, const Vector3& direction, float maxDistance,
                  Vector3& unit, float& length) {
    if (!IsFinite(origin) || !IsFinite(direction) || std::isnan(maxDistance)) {
        Log::Error(std::string(what) + ": origin, direction and distance must be finite numbers");
        return false;
    }
    // Scaled by its largest component first: tiny and huge directions both
    // have a length that squares without under- or overflow.
    float big = std::max({std::fabs(direction.x), std::fabs(direction.y), std::fabs(direction.z)});
    if (!(big > 0)) {
        Log::Error(std::string(what) + ": the direction is zero");
        return false;
    }
    if (!(maxDistance > 0)) return false;
    Vector3 d = direction / big;
    unit = d / d.Magnitude();
    length = std::min(maxDistance, kMaxRayDistance);
    return true;
}

}  // namespace

bool PhysicsSystem::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                            RaycastHit& hit, QueryTriggerInteraction triggers) {
    Vector3 unit;
    float length = 0;
    if (!RayArguments("Physics.Raycast", origin, direction, maxDistance, unit, length)) return false;
    Sync();
    btVector3 from = ToBt(origin), to = ToBt(origin + unit * length);
    RayCallback cb({layerMask, triggers == QueryTriggerInteraction::Collide, 0}, false);
    world_->world.rayTest(from, to, cb);
    if (!cb.hasHit) return false;
    FillHit(hit, cb.closest, from, to, length);
    return true;
}

std::vector<RaycastHit> PhysicsSystem::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                  int layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> out;
    Vector3 unit;
    float length = 0;
    if (!RayArguments("Physics.RaycastAll", origin, direction, maxDistance, unit, length)) return out;
    Sync();
    btVector3 from = ToBt(origin), to = ToBt(origin + unit * length);
    RayCallback cb({layerMask, triggers == QueryTriggerInteraction::Collide, 0}, true);
    world_->world.rayTest(from, to, cb);
    std::stable_sort(cb.hits.begin(), cb.hits.end(),
                     [](const RayHitRecord& a, const RayHitRecord& b) { return a.fraction < b.fraction; });
    for (const RayHitRecord& r : cb.hits) {
        RaycastHit h;
        FillHit(h, r, from, to, length);
        out.push_back(h);
    }
    return out;
}

}  // namespace engine
