/*
 * Owns the Simulation and forwards the engine's frame callbacks, the settings and the queries to
 * it. In a frame, BeginFrame puts the physics poses back, FixedStep advances the world, and
 * AfterFixedSteps shows the smoothed poses for drawing. Get installs the system on demand while
 * TryGet only looks for it, and the Simulation's own static accessors at the end go through these
 * two.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/core/SystemRegistry.h"
#include "engine/physics/internal/Simulation.h"
#include "engine/time/Time.h"

namespace engine {

PhysicsSystem::PhysicsSystem() : sim_(std::make_unique<physics::Simulation>()) {}
// Defined here rather than in the header because unique_ptr needs the complete Simulation type to
// delete it, and the header only declares it.
PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem& PhysicsSystem::Get() { return SystemRegistry::Current().GetOrAddSystem<PhysicsSystem>(); }

// Never installs the system, so asking whether physics is in use does not bring it to life.
PhysicsSystem* PhysicsSystem::TryGet() {
    SystemRegistry* e = SystemRegistry::TryCurrent();
    return e ? e->GetSystem<PhysicsSystem>() : nullptr;
}

// Has to come before the frame's steps: it undoes the drawn poses of the last frame and carries
// script changes over to the physics pose. It also clears the drawn mark, without which
// ShowDrawnPoses would skip the body.
void PhysicsSystem::BeginFrame() { sim_->ShowPhysicsPoses(); }
void PhysicsSystem::FixedStep(float dt) { sim_->FixedStep(dt); }
// The fraction places the drawn pose relative to the last steps. At 0.25 an interpolated body is
// shown a quarter of the way from its previous to its current pose; an extrapolated one, with a
// step of 0.02 s, is shown 0.005 s ahead.
void PhysicsSystem::AfterFixedSteps() { sim_->ShowDrawnPoses(Time::FixedStepFraction(), Time::FixedDeltaTime()); }
void PhysicsSystem::SceneUnloaded() { sim_->SceneUnloaded(); }

Vector3 PhysicsSystem::Gravity() const { return sim_->Gravity(); }
void PhysicsSystem::SetGravity(const Vector3& gravity) { sim_->SetGravity(gravity); }
const std::string& PhysicsSystem::LayerName(int layer) const { return sim_->LayerName(layer); }
void PhysicsSystem::SetLayerName(int layer, std::string name) { sim_->SetLayerName(layer, std::move(name)); }
uint32_t PhysicsSystem::CollisionMask(int layer) const { return sim_->CollisionMask(layer); }
void PhysicsSystem::SetLayersCollide(int a, int b, bool collide) { sim_->SetLayersCollide(a, b, collide); }

bool PhysicsSystem::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                            RaycastHit& hit, QueryTriggerInteraction triggers) {
    return sim_->Raycast(origin, direction, maxDistance, layerMask, hit, triggers);
}

std::vector<RaycastHit> PhysicsSystem::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                  int layerMask, QueryTriggerInteraction triggers) {
    return sim_->RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<std::vector<RaycastHit>> PhysicsSystem::RaycastAllFan(const Vector3& origin,
                                                                   std::span<const Vector3> directions,
                                                                   float maxDistance, int layerMask,
                                                                   QueryTriggerInteraction triggers) {
    return sim_->RaycastAllFan(origin, directions, maxDistance, layerMask, triggers);
}

void PhysicsSystem::StepWorldOnly(float dt) { sim_->StepWorldOnly(dt); }
void PhysicsSystem::Sync() { sim_->Sync(); }
int PhysicsSystem::TriggerPairCount() const { return sim_->TriggerPairCount(); }
int PhysicsSystem::ContactPairCount() const { return sim_->ContactPairCount(); }
int PhysicsSystem::ManifoldCount() const { return sim_->ManifoldCount(); }
int PhysicsSystem::BroadphasePairCount() const { return sim_->BroadphasePairCount(); }
int PhysicsSystem::RebuildCount() const { return sim_->RebuildCount(); }
int PhysicsSystem::MeshShapeCount() const { return sim_->MeshShapeCount(); }
const PhysicsCounters& PhysicsSystem::Counters() const { return sim_->Counters(); }

namespace physics {

// Installs physics when the engine has none yet; sim_ is private and reachable here through the
// friend declaration.
Simulation& Simulation::Get() { return *PhysicsSystem::Get().sim_; }

Simulation* Simulation::TryGet() {
    PhysicsSystem* s = PhysicsSystem::TryGet();
    return s ? s->sim_.get() : nullptr;
}

}  // namespace physics
}  // namespace engine
