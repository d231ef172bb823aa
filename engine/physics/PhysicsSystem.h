#pragma once
// The engine system behind the physics components: one simulated world per
// scene, stepped once per fixed step. Game code never needs it; components
// and the Physics statics install it on first use. What it does lives in a
// private simulation (engine/physics/internal/Simulation.h).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"

namespace engine {

namespace physics {
class Simulation;
}

// What the physics did since it was installed, for benchmarks: where a race's
// physics time goes and how often queries had to bring the world up to date.
struct PhysicsCounters {
    int64_t steps = 0;             // fixed steps taken
    double stepSeconds = 0;        // wall time of those steps, all of our step
    double worldStepSeconds = 0;   // the part inside the simulated world's own step
    int64_t queries = 0;           // ray casts asked
    int64_t querySyncs = 0;        // syncs those queries made before casting
};

class PhysicsSystem : public EngineSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    // The running engine's physics, installed on first call. Aborts without an engine.
    static PhysicsSystem& Get();
    // Null when no engine runs or physics was never used.
    static PhysicsSystem* TryGet();

    int Order() const override { return -100; }
    // Bodies show their physics pose from here through the fixed steps...
    void BeginFrame() override;
    void FixedStep(float dt) override;
    // ...and their drawn (interpolated) pose from here through drawing.
    void AfterFixedSteps() override;
    void SceneUnloaded() override;

    // --- settings (see Physics.h) ---
    Vector3 Gravity() const;
    void SetGravity(const Vector3& gravity);
    const std::string& LayerName(int layer) const;
    void SetLayerName(int layer, std::string name);
    uint32_t CollisionMask(int layer) const;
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
    // Structure and poses up to date, as before a query.
    void Sync();
    // Overlapping trigger pairs after the last step.
    int TriggerPairCount() const;
    // Touching solid pairs with a collision listener on either side.
    int ContactPairCount() const;
    // Contact manifolds and broadphase pairs in the world now.
    int ManifoldCount() const;
    int BroadphasePairCount() const;
    // Times the whole world was built anew (first use, layer matrix changes, scene loads).
    int RebuildCount() const;
    // Distinct mesh shapes that colliders use now.
    int MeshShapeCount() const;
    const PhysicsCounters& Counters() const;

private:
    friend class physics::Simulation;
    std::unique_ptr<physics::Simulation> sim_;
};

}  // namespace engine
