/*
 * Static entry points for physics settings and queries. Calls that need the simulation look up the
 * running engine's PhysicsSystem and forward to it; setters and layer functions check their
 * arguments here first. With no engine running, getters answer from the defaults, setters log an
 * error and change nothing, and ray casts hit nothing. The layer helpers build on one another:
 * GetMask uses NameToLayer, which uses LayerToName, and GetIgnoreLayerCollision reads
 * LayerCollisionMask.
 */
#include "engine/physics/Physics.h"

#include "engine/core/SystemRegistry.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/internal/BulletTypes.h"

namespace engine {

namespace {

// Also guards the shifts below: shifting a 32-bit value by a negative count or by 32 and more is
// undefined.
bool ValidLayer(int layer) { return layer >= 0 && layer < Physics::kLayerCount; }

// Physics settings live with the engine; without one only the defaults answer.
PhysicsSystem* System() { return SystemRegistry::TryCurrent() ? &PhysicsSystem::Get() : nullptr; }

const char* DefaultLayerName(int layer) {
    switch (layer) {
        case 0: return "Default";
        case 1: return "TransparentFX";
        case 2: return "Ignore Raycast";
        case 4: return "Water";
        case 5: return "UI";
        default: return "";
    }
}

}  // namespace

Vector3 Physics::Gravity() {
    PhysicsSystem* s = System();
    return s ? s->Gravity() : Vector3(0, -9.81f, 0);
}

void Physics::SetGravity(const Vector3& gravity) {
    if (!physics::IsFinite(gravity)) {
        Log::Error("Physics.SetGravity: refused a non-finite gravity " + ToString(gravity));
        return;
    }
    PhysicsSystem* s = System();
    if (!s) {
        Log::Error("Physics.SetGravity: no engine is running");
        return;
    }
    s->SetGravity(gravity);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      RaycastHit& hit, QueryTriggerInteraction triggers) {
    PhysicsSystem* s = System();
    // The hit is written only when the result is true; on a miss or without an engine it keeps
    // what the caller had in it.
    return s && s->Raycast(origin, direction, maxDistance, layerMask, hit, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, maxDistance, layerMask, hit, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    PhysicsSystem* s = System();
    if (!s) return {};
    return s->RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<std::vector<RaycastHit>> Physics::RaycastAllFan(const Vector3& origin,
                                                             std::span<const Vector3> directions,
                                                             float maxDistance, int layerMask,
                                                             QueryTriggerInteraction triggers) {
    PhysicsSystem* s = System();
    // Still one list per direction, so callers may index the result by direction without checking
    // for an engine.
    if (!s) return std::vector<std::vector<RaycastHit>>(directions.size());
    return s->RaycastAllFan(origin, directions, maxDistance, layerMask, triggers);
}

void Physics::SyncTransforms() {
    if (PhysicsSystem* s = System()) s->Sync();
}

std::string Physics::LayerToName(int layer) {
    if (!ValidLayer(layer)) return {};
    PhysicsSystem* s = System();
    // Both arms become a std::string, so the caller holds a copy that a later rename does not
    // touch.
    return s ? s->LayerName(layer) : DefaultLayerName(layer);
}

int Physics::NameToLayer(std::string_view name) {
    // Unnamed layers have an empty name, so without this an empty query would match the first of
    // them, layer 3 by default.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i) {
        // When two layers share a name, the lowest number wins.
        if (LayerToName(i) == name) return i;
    }
    return -1;
}

void Physics::SetLayerName(int layer, std::string name) {
    if (!ValidLayer(layer)) {
        Log::Error("Physics.SetLayerName: layer " + std::to_string(layer) + " is outside 0..31");
        return;
    }
    PhysicsSystem* s = System();
    if (!s) {
        Log::Error("Physics.SetLayerName: no engine is running");
        return;
    }
    s->SetLayerName(layer, std::move(name));
}

int Physics::GetMask(std::initializer_list<std::string_view> layerNames) {
    int mask = 0;
    for (std::string_view name : layerNames) {
        int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warning("Physics.GetMask: no layer named '" + std::string(name) + "'");
            continue;
        }
        // The unsigned 1 keeps the shift for layer 31 well defined. With the default names,
        // "Default" and "Water" give 1 | 16 = 17; if no name is known the mask stays 0 and matches
        // no layer.
        mask |= static_cast<int>(1u << layer);
    }
    return mask;
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        Log::Error("Physics.IgnoreLayerCollision: layers must be within 0..31");
        return;
    }
    PhysicsSystem* s = System();
    if (!s) {
        Log::Error("Physics.IgnoreLayerCollision: no engine is running");
        return;
    }
    // The system stores which layers do collide, hence the negation.
    s->SetLayersCollide(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    // Both layers are checked here because LayerCollisionMask answers 0 for a bad layer, which
    // would read as ignoring every other layer.
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    // A clear bit means ignored: with mask 0xFFFFFFEF for layerA, bit 4 is clear, so layerB = 4
    // gives true.
    return !(LayerCollisionMask(layerA) & (1u << layerB));
}

uint32_t Physics::LayerCollisionMask(int layer) {
    if (!ValidLayer(layer)) return 0;
    PhysicsSystem* s = System();
    return s ? s->CollisionMask(layer) : 0xFFFFFFFFu;
}

}  // namespace engine
