/*
 * Finds the first tile in the layout's order that starts beyond the car's nose, and the time to
 * reach it; tiles must therefore be stored by rising z.
 */
#include "game/car/RoadAhead.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/car/Player.h"
#include "game/core/A.h"
#include "game/track/LevelSpawner.h"

RoadAhead LookAhead(Player& car) {
    RoadAhead out;
    LevelSpawner* ls = A::LS();
    if (!ls) return out;
    // The nose: the front of the car's body box.
    float nose = 2.0f;
    if (auto* box = car.GetGameObject().GetComponent<engine::BoxCollider>()) nose = box->Center().z + box->Size().z * 0.5f;
    const float front = car.tf().Position().z + nose;
    float vz = 0;
    if (engine::Rigidbody* body = car.rb()) vz = body->Velocity().z;
    for (const TrackLayout::Tile& t : ls->LastLayout().tiles) {
        if (t.z <= front) continue;
        out.kind = t.kind;
        // At 0.1 or slower the time stays infinite. A gap of 30 at speed 15 gives 2 seconds.
        if (vz > 0.1f) out.seconds = (t.z - front) / vz;
        return out;
    }
    return out;
}
