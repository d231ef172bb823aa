#pragma once
// Internal to engine/physics: the simulation behind PhysicsSystem, one per
// engine. Components register with it; each fixed step it applies the
// structure changes marked since the last step (locally, see ApplyChanges),
// pushes moved transforms in, steps Bullet once, writes poses back and
// reports trigger contacts.
//
// Its parts live one concept to a file:
//   Simulation.cpp     the world, the step and its order, whole-world builds
//   BodyBuilding.cpp   colliders, bodies and mesh shapes, and their local changes
//   TransformSync.cpp  transforms in before the step, poses out after it
//   Vehicles.cpp       wheels and the per-step wheel pass
//   Joints.cpp         hinge joints
//   Triggers.cpp       trigger pairs and their Enter/Stay/Exit calls
//   Collisions.cpp     solid contact pairs and their OnCollision calls
//                      (both passes keep their pairs in a PairTracker)
//   Queries.cpp        ray casts
//   Interpolation.cpp  drawn poses between steps
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"  // Required for: PhysicsCounters
#include "engine/physics/internal/BulletTypes.h"
#include "engine/physics/internal/Helpers.h"
#include "engine/physics/internal/PairTracker.h"

namespace engine {

class MeshCollider;

namespace physics {

class Simulation {
public:
    Simulation();
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    // The running engine's simulation, installed on first call. Aborts without an engine.
    static Simulation& Get();
    // Null when no engine runs or physics was never used.
    static Simulation* TryGet();

    void FixedStep(float dt);
    void SceneUnloaded();
    // Interpolation (Interpolation.cpp): between the frame's physics steps and
    // its next ones, interpolated bodies' transforms show a pose blended by
    // `fraction` of a step; before the steps they show the physics pose again.
    void ShowDrawnPoses(float fraction, float fixedDt);
    void ShowPhysicsPoses();
    // The wheel's pose as shown now: on the drawn chassis outside fixed steps.
    void ShownWheelPose(WheelCollider& w, Vector3& position, Quaternion& rotation);

    // --- settings (see Physics.h) ---
    Vector3 Gravity() const { return gravity_; }
    void SetGravity(const Vector3& gravity);
    const std::string& LayerName(int layer) const { return layerNames_[layer]; }
    void SetLayerName(int layer, std::string name) { layerNames_[layer] = std::move(name); }
    uint32_t CollisionMask(int layer) const { return collisionMasks_[layer]; }
    void SetLayersCollide(int a, int b, bool collide);

    // --- queries ---
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                 RaycastHit& hit, QueryTriggerInteraction triggers);
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       int layerMask, QueryTriggerInteraction triggers);
    std::vector<std::vector<RaycastHit>> RaycastAllFan(const Vector3& origin, std::span<const Vector3> directions,
                                                       float maxDistance, int layerMask,
                                                       QueryTriggerInteraction triggers);

    // --- for benchmarks and tests ---
    // Our whole fixed step without the engine loop.
    void Step(float dt) { FixedStep(dt); }
    // Only the simulated world's own step, without our syncing or trigger
    // pass; triggers on rigid bodies are carried along with plain transform
    // math, as a hand-written game on the same world would have to.
    void StepWorldOnly(float dt);
    // Overlapping trigger pairs after the last step.
    int TriggerPairCount() const { return static_cast<int>(triggerPairs_.Size()); }
    // Touching solid pairs that someone listens to, after the last step.
    int ContactPairCount() const { return static_cast<int>(contactPairs_.Size()); }
    // Contact manifolds and broadphase pairs in the world now.
    int ManifoldCount() const;
    int BroadphasePairCount() const;
    // Times the whole world was built anew (first use, layer matrix changes, scene loads).
    int RebuildCount() const { return rebuilds_; }
    // Distinct mesh shapes that colliders use now.
    int MeshShapeCount() const;
    const PhysicsCounters& Counters() const { return counters_; }

    // --- used by the components ---
    void Register(Collider& c);
    void Unregister(Collider& c);
    void ShapeChanged(Collider& c);
    void Register(Rigidbody& r);
    void Unregister(Rigidbody& r);
    void BodyChanged(Rigidbody& r);   // mass, drag, gravity, constraints, kinematic
    void CenterOfMassChanged(Rigidbody& r, const Vector3& oldCenter);
    void Register(WheelCollider& w);
    void Unregister(WheelCollider& w);
    void Register(HingeJoint& j);
    void Unregister(HingeJoint& j);
    void JointChanged(HingeJoint& j);
    // Wheels, called by the world just before it integrates.
    void PreTick(float dt);
    // Brings the wheel's world pose up to date.
    void WheelPose(WheelCollider& w);
    // Structure and poses up to date (before queries); nothing to do while
    // nothing changed since the last sync.
    void Sync();
    // A MovePosition or MoveRotation waits for the next sync.
    void MoveRequested() { movesPending_ = true; }

    static ColliderImpl& ImplOf(Collider& c) { return *c.impl_; }
    static RigidbodyImpl& ImplOf(Rigidbody& r) { return *r.impl_; }
    static WheelImpl& ImplOf(WheelCollider& w) { return *w.impl_; }
    static HingeImpl& ImplOf(HingeJoint& j) { return *j.impl_; }

    struct World;  // the Bullet world and its helpers (below)
    // An object moved by a query's sync, whose broadphase box lags until the step.
    struct StaleBox {
        Collider* collider = nullptr;  // or
        Rigidbody* body = nullptr;
        btVector3 bounds[2];           // the object's box where it is now (min, max), padded
    };

private:
    // A touching pair of solid colliders with a listener on either side.
    struct ContactPair : PairKey {
        size_t first = 0, count = 0;  // its points in contactPoints_, as seen from a
        Vector3 impulse{0, 0, 0};     // on a
    };

    void NewWorld();
    void TearDown();
    // Local changes: each marks one thing to rebuild at the next sync, which
    // touches only that thing (and the body it belongs to).
    void MarkDirty(Collider& c);
    void MarkDirty(Rigidbody& r);
    void MarkDirty(WheelCollider& w);
    void MarkDirty(HingeJoint& j);
    void MarkVehicleDirty(Rigidbody& r);
    void MarkJointsOf(const Rigidbody& r);
    // Colliders and wheels under a new body, down to the next body.
    void MarkSubtree(Transform& t, const Rigidbody& r);
    void ApplyChanges();
    void DetachCollider(Collider& c);
    void BuildCollider(Collider& c);
    std::shared_ptr<const MeshShape> MeshShapeFor(const MeshCollider& mesh, const Vector3& scale);
    void BuildBody(Rigidbody& r);
    void ShiftCenter(Rigidbody& r, const Vector3& oldCenter);
    void ApplyBodySettings(Rigidbody& r);
    void ResolveWheel(WheelCollider& w);
    void RemoveWheel(WheelCollider& w);
    void BuildVehicle(Rigidbody& r);
    void RemoveJoint(HingeJoint& j);
    void BuildJoint(HingeJoint& j);
    // Sync before a ray cast, counted.
    void QuerySync();
    // Broadphase boxes follow moves only in the step: what a query's sync
    // moved is marked with its box as it is now, skipped by the broadphase
    // pass and tested directly. Anything whose broadphase box is made anew
    // is forgotten.
    void MarkBoxStale(Collider& c);
    void MarkBoxStale(Rigidbody& r);
    void ForgetStaleBox(Collider& c);
    void ForgetStaleBox(Rigidbody& r);
    void ClearStaleBoxes();
    void RayThroughStaleBoxes(const btVector3& from, const btVector3& to, RayCallback& cb);
    // Whether the world still matches the scene as of the last sync.
    bool InStep() const;
    // Rebuilds what changed and pushes moved transforms in; a step (not a
    // query) also sets kinematic velocities from the move since the last step.
    void Sync(bool stepping, float dt);
    // Marks colliders and bodies whose layer, owner or scale changed.
    void CheckStructure();
    void PushPoses(bool stepping, float dt);
    // Whether the body's transform still holds the drawn pose we set (no script moved it since).
    static bool ShowsDrawnPose(const RigidbodyImpl& ri, const Transform& t);
    void ApplyForces();
    void WriteBack();
    void UpdateWheelPoses();
    // Rigid body state back to none: out of the world, its velocities kept.
    void ReleaseBody(Rigidbody& r);
    void TriggerPass();
    void DeliverTrigger(PairEvent kind, Collider& self, Collider& other, const PairKey* pair, bool selfIsA);
    void CollisionPass();
    void KeepStepVelocities();
    bool HasCollisionListener(Collider& c);
    void DeliverCollision(PairEvent kind, Collider& self, Collider& other, const ContactPair* pair, bool selfIsA);

    // Its pools of manifolds and contact algorithms outlive each world (every
    // scene load makes a new world, the pools are the costly part to make).
    std::unique_ptr<btDefaultCollisionConfiguration> collisionConfig_ = std::make_unique<btDefaultCollisionConfiguration>();
    std::unique_ptr<World> world_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<WheelCollider*> wheels_;
    std::vector<HingeJoint*> joints_;
    std::vector<Collider*> changedColliders_;  // PushPoses' scratch
    PairTracker<PairKey> triggerPairs_;
    // Solid contacts with their points, kept like the trigger pairs.
    PairTracker<ContactPair> contactPairs_;
    std::vector<ContactPoint> contactPoints_, orderedPoints_;
    std::deque<Collision> records_;
    size_t recordDepth_ = 0;
    bool fullRebuild_ = true;  // the world is built anew (start, layer matrix)
    bool localDirty_ = false;  // something is marked dirty
    // The world matches the scene as of the last sync while no collider's or
    // body's transform (or layer) changed since, nothing is marked and no
    // move waits: queries then skip the sync (after a step it is needed, as
    // poses were written back and colliders riding on bodies lag).
    bool movesPending_ = false;
    uint64_t syncedChanges_ = 0;
    // The change count at which layers, owners and scales were last checked.
    uint64_t checkedChanges_ = ~uint64_t{0};
    bool synced_ = false;
    // Triggers apart, so that the many queries that ignore them pay nothing for them.
    std::vector<StaleBox> staleSolids_, staleTriggers_;
    int rebuilds_ = 0;
    // Mesh shapes by content hash; entries nobody uses are dropped when it grows.
    std::unordered_map<uint64_t, std::vector<std::shared_ptr<MeshShape>>> meshShapes_;
    float lastDt_ = 0.02f;
    PhysicsCounters counters_;

    Vector3 gravity_{0, -9.81f, 0};
    std::array<std::string, 32> layerNames_;
    std::array<uint32_t, 32> collisionMasks_;
};

struct Simulation::World {
    explicit World(Simulation* owner);

    btDefaultCollisionConfiguration& config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox;
    btSphereBoxCollisionAlgorithm::CreateFunc boxSphere;
    LayerFilter filter;
    VehicleRaycaster raycaster;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

}  // namespace physics
}  // namespace engine
