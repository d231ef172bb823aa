#pragma once
// Internal to engine/physics: small pieces the simulation's files share.
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/physics/internal/BulletTypes.h"

namespace engine {

class GameObject;

namespace physics {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

inline int LayerBit(int layer) { return static_cast<int>(1u << static_cast<unsigned>(layer)); }
inline btTransform Offset(const Vector3& v) { return btTransform(btQuaternion::getIdentity(), ToBt(v)); }
inline Vector3 AbsScale(const Vector3& s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }

// World pose in one walk down from the root (Transform's own getters recurse
// once per level for position and again for rotation).
Pose WorldPose(const Transform& t);

// The nearest rigid body at or above the object that takes part in physics.
Rigidbody* FindBody(const GameObject& start);

// The collider behind a collision object (a body's child by its index).
Collider* ResolveCollider(const btCollisionObject* object, int childIndex);

// Pairs never meet when their layers do not collide, when both belong to the
// same rigid body (a car's sensors against its own chassis) or when neither moves.
struct LayerFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// Kinematic bodies get their velocities from us (PushPoses, from each scripted
// move); Bullet's own pass would read them from a pose we already replaced and
// so zero them before the solver sees them.
struct DynamicsWorld : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void saveKinematicState(btScalar) override {}
};

struct RayFilter {
    int layerMask = -1;
    bool hitTriggers = false;
    int skipOwner = 0;  // rigid body id whose colliders the ray passes through
};

struct RayHitRecord {
    btScalar fraction = 1;
    btVector3 normal{0, 0, 0};
    const btCollisionObject* object = nullptr;
    Collider* collider = nullptr;
    int triangle = -1;
};

struct RayCallback : btCollisionWorld::RayResultCallback {
    explicit RayCallback(const RayFilter& f, bool collectAll) : filter(f), all(collectAll) {}
    // Objects whose broadphase box lags are left to the query, which tests them itself.
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    // Whether the filter lets the ray meet this object at all.
    bool Wants(const btCollisionObject* object) const;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override;

    RayFilter filter;
    bool all = false;
    bool hasHit = false;
    RayHitRecord closest;
    std::vector<RayHitRecord> hits;
};

// Wheel rays: masked by the chassis layer, through triggers and the chassis itself.
struct VehicleRaycaster : btVehicleRaycaster {
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;
    btCollisionWorld* world = nullptr;
    RayFilter filter;
    Collider* lastCollider = nullptr;
};

}  // namespace physics
}  // namespace engine
