/*
 * Keeps the sensor box unrotated and records the terrain tag it touches.
 */
#include "game/car/PlayerCollider.h"

#include "engine/core/Transform.h"
#include "game/car/WheelCol.h"

using namespace engine;

void PlayerCollider::Update() { tf().SetRotation(Quaternion::identity); }

void PlayerCollider::OnTriggerStay(Collider& other) {
    static const char* const order[] = {"Black", "Dirt", "Stair", "Snow", "Ice", "Water", "Lava", nullptr};
    // Without a match the last tag stays, so gaps keep the previous terrain.
    if (const std::string* tag = TerrainTagOf(other, order); tag && ColTy != *tag) ColTy = *tag;
}
