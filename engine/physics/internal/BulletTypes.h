#pragma once
// Internal to engine/physics: the Bullet side of our components. Only the
// physics .cpp files include this; public headers never name a Bullet type.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace engine {

class Collider;
namespace physics {
class Simulation;
}
class Transform;

namespace physics {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

inline bool IsFinite(float f) { return std::isfinite(f); }
inline bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool IsFinite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// A rigid pose (no scale) with exact comparison, to spot script moves.
struct Pose {
    Vector3 position;
    Quaternion rotation;
    bool operator==(const Pose& o) const { return position == o.position && rotation == o.rotation; }
};

inline btTransform ToBt(const Pose& p) { return btTransform(ToBt(p.rotation), ToBt(p.position)); }
inline Pose FromBt(const btTransform& t) { return {FromBt(t.getOrigin()), FromBt(t.getRotation())}; }

// What a collision object's user index2 holds: how the object relates to our components.
enum class ObjectRole : int { ColliderObject = 1, BodyObject = 2 };

}  // namespace physics

// One triangle mesh at one scale, with its bounding volume tree. Colliders
// with the same mesh and scale share it (tiles repeat a few meshes).
struct MeshShape {
    std::vector<Vector3> source;  // the mesh as given, unscaled: the cache key with scale
    std::vector<int> indices;
    Vector3 scale{1, 1, 1};
    std::vector<float> vertices;  // scaled, three floats each; the shape points into them
    std::unique_ptr<btTriangleIndexVertexArray> arrays;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
};

// Bullet state of one collider; lives while the collider is registered.
struct ColliderImpl {
    Collider* owner = nullptr;
    // A mesh collider's shape points into `mesh`, shared with others.
    std::shared_ptr<btCollisionShape> shape;
    std::shared_ptr<const MeshShape> mesh;
    // Own collision object: triggers, colliders without a rigid body, meshes.
    std::unique_ptr<btCollisionObject> object;
    Rigidbody* body = nullptr;       // the rigid body it belongs to, if any
    bool compoundChild = false;      // a child shape of body's compound
    bool registered = false;
    bool dirty = false;              // to be (re)built at the next sync
    bool movedByScript = false;      // a body-less collider moved after placement: a kinematic body
    bool placed = false;
    bool boxStale = false;           // own object moved between steps: its broadphase box lags (see Simulation)
    int layer = 0;
    Vector3 builtScale{1, 1, 1};
    const Transform* builtParent = nullptr;  // its object's parent when built, to spot re-parenting
    Vector3 shapeCenter{0, 0, 0};    // local centre of the shape, scaled
    physics::Pose lastPose;          // own object: last pushed world pose of the object
    physics::Pose localPose;         // compound child: pose relative to the body's object
    btTransform bodyOffset;          // own object on a body: pose in the body's frame at build
    // Behaviours that hear this collider's trigger contacts, with the
    // component count and last component they were read from.
    struct Listeners {
        std::vector<Ref<Behaviour>> behaviours;
        size_t componentCount = static_cast<size_t>(-1);
        const Component* lastComponent = nullptr;
        uint8_t triggerHooks = 0;  // the OnTrigger calls any of them overrides
    };
    Listeners own, bodyListeners;
    // The same for solid contacts: behaviours that override an OnCollision call.
    Listeners ownCollision, bodyCollision;
};

struct RigidbodyImpl {
    Rigidbody* owner = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    // Shapes of children that left; the compound points at them until the body's next rebuild.
    std::vector<std::shared_ptr<btCollisionShape>> retired;
    std::vector<Collider*> children;  // compound children, in child index order (null: left since)
    std::vector<btTransform> childLocal;  // child pose in the object frame (without the centre of mass shift)
    std::vector<WheelCollider*> wheels;   // wheels driving this body, in vehicle order
    std::unique_ptr<btRaycastVehicle> vehicle;
    bool registered = false;
    bool boxStale = false;            // moved between steps: its broadphase box lags (see Simulation)
    bool dirty = false;               // compound or body to be (re)built at the next sync
    bool vehicleDirty = false;        // its wheel list changed
    int layer = 0;
    Vector3 com{0, 0, 0};             // centre of mass in use, object frame
    physics::Pose lastWritten;        // object pose we wrote (or read) last
    physics::Pose previous, current;  // the last two physics poses, for drawing between them
    bool drawn = false;               // its transform shows a drawn pose now (local values below)
    Vector3 physicsLocalPosition, drawnLocalPosition;
    Quaternion physicsLocalRotation, drawnLocalRotation;
    physics::Pose stepPose;           // object pose at the last step (kinematic velocities)
    bool hasStepPose = false;
    bool hasTarget = false;           // MovePosition/MoveRotation pending
    physics::Pose target;
    Vector3 autoCenter{0, 0, 0};
    Vector3 pendingForce{0, 0, 0};    // newtons, world
    Vector3 pendingTorque{0, 0, 0};   // newton metres, world
    Vector3 pendingAngularAccel{0, 0, 0};
    // Velocities going into the last step, for the contacts' relative
    // velocity (after it, the solver has already stopped what hit): kept
    // only while someone listens to solid contacts.
    btVector3 stepLinear{0, 0, 0}, stepAngular{0, 0, 0};
};

struct WheelImpl {
    WheelCollider* owner = nullptr;
    bool registered = false;
    bool dirty = false;       // its chassis to be looked up again
    Rigidbody* body = nullptr;
    int wheelIndex = -1;
    bool grounded = false;
    bool poseValid = false;
    physics::Pose worldPose;
    WheelHit hit;
    Ref<Collider> hitCollider;
    float rotation = 0;       // radians rolled
    float deltaRotation = 0;  // radians in the last step
    float stepSeconds = 0;    // length of that step
    float suspensionForce = 0;
};

struct HingeImpl {
    HingeJoint* owner = nullptr;
    std::unique_ptr<btHingeConstraint> constraint;
    Rigidbody* bodyA = nullptr;  // what the constraint holds on to
    Rigidbody* bodyB = nullptr;
    bool registered = false;
    bool dirty = false;
    // The joint's zero angle: its body's rotation relative to the connected
    // body (or the world) when first built. World rebuilds keep it, so limits
    // stay where they were; a new axis, anchor or connection takes a new one.
    bool hasRest = false;
    int restConnectedId = 0;
    Quaternion restRelative;
};

}  // namespace engine
