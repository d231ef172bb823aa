/*
 * Steers a rigid body's velocity toward a fraction of the player's smoothed speed. Start looks up
 * both objects, and Update does nothing unless both were found. The smoothed speed lives on the
 * player, so all objects running this code share it and each one advances it.
 */
#include "game/camera/BackgroundBack.h"

#include "engine/math/Mathf.h"
#include "game/car/Player.h"
#include "game/core/A.h"
#include "game/track/LevelSpawner.h"

void BackgroundBack::Start() {
    rb = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
    LevelSpawner* ls = A::LS();
    player = engine::Ref<Player>(ls->PlayerOb ? ls->PlayerOb->GetComponent<Player>() : nullptr);
}

void BackgroundBack::Update() {
    if (!rb || !player) return;
    const float dt = DT();
    player->cubeBGVZ = engine::Mathf::MoveTowards(player->cubeBGVZ, player->speed, dt * 10);
    const engine::Vector3 v = rb->Velocity();
    const engine::Vector3 target{0, 0, player->cubeBGVZ / 5};
    // From a frame time of 0.01 s upward the factor is 1 and the velocity becomes the target at
    // once.
    rb->SetVelocity(v + (target - v) * engine::Mathf::Clamp01(dt * 100));
}
