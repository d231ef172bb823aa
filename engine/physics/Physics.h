#pragma once
// Scene-wide physics settings and queries: gravity, ray casts, the 32 layers
// and which pairs of layers collide. Settings belong to the running engine and
// start from the defaults with every new engine.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;

// Whether a ray cast reports trigger colliders.
enum class QueryTriggerInteraction { Ignore, Collide };

struct RaycastHit {
    Vector3 point;           // world point where the ray met the surface
    Vector3 normal;          // unit surface normal there
    float distance = 0;      // metres from the ray origin
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's rigid body, if any
    Vector2 textureCoord;    // interpolated mesh UV for mesh colliders, else (0, 0)
};

class Physics {
public:
    static constexpr int kLayerCount = 32;
    static constexpr int kDefaultLayer = 0;
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int kAllLayers = -1;
    // Every layer but "Ignore Raycast".
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

    // Acceleration of every body that uses gravity, m/s²; default (0, -9.81, 0).
    static Vector3 Gravity();
    // Non-finite values are refused with a logged error.
    static void SetGravity(const Vector3& gravity);

    // Closest hit along the ray within maxDistance metres (infinity allowed) on
    // colliders whose layer bit is in layerMask. A zero or non-finite direction,
    // or a maxDistance that is not positive, hits nothing.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                        RaycastHit& hit, QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = 1e30f,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                              int layerMask = kDefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    // RaycastAll for several rays of one length from one point (a fan of
    // feelers), one list of hits per direction: the world is searched once
    // for all of them. Hits at exactly the same distance may come in another
    // order than RaycastAll gives them.
    static std::vector<std::vector<RaycastHit>> RaycastAllFan(
        const Vector3& origin, std::span<const Vector3> directions, float maxDistance,
        int layerMask = kDefaultRaycastLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    // Moves made since the last step (transforms set, MovePosition) reach the
    // simulated world now, as they do before any query.
    static void SyncTransforms();

    // Layer names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water",
    // 5 "UI"; others empty until named. Out-of-range layers give "".
    static std::string LayerToName(int layer);
    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // Names a layer 0..31 (needs a running engine).
    static void SetLayerName(int layer, std::string name);
    // Mask with the bits of the named layers; unknown names are skipped with a warning.
    static int GetMask(std::initializer_list<std::string_view> layerNames);

    // Stops (or restores) collisions and trigger contacts between two layers.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Bits of the layers that collide with `layer`.
    static uint32_t LayerCollisionMask(int layer);
};

}  // namespace engine
