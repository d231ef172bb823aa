/*
 * Looks up the renderer and the car once in Start, then recolours the tile by their distance every
 * frame.
 */
#include "game/track/FinJumpTile.h"

#include "game/car/Player.h"
#include "game/core/A.h"
#include "game/track/LevelSpawner.h"

engine::Color FinJumpColor(float distance) {
    return distance < 3 ? engine::Color(1, 0.9215686f, 0.0156863f, 1) : engine::Color(0, 1, 0, 1);
}

void FinJumpTile::Start() {
    renderer = engine::Ref<engine::MeshRenderer>(GetComponent<engine::MeshRenderer>());
    // PlayerOb must be set by now: Update never looks it up again and does nothing without a car.
    LevelSpawner* ls = A::LS();
    player = engine::Ref<Player>(ls->PlayerOb ? ls->PlayerOb->GetComponent<Player>() : nullptr);
}

void FinJumpTile::Update() {
    if (!renderer || !player) return;
    const float d = engine::Vector3::Distance(player->tf().Position(), tf().Position());
    if (auto m = renderer->GetMaterial()) m->SetMainColor(FinJumpColor(d));
}
