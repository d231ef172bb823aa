/*
 * Drives the car scene over changing tile kinds for 2400 frames and prints a trace of both cars,
 * the player's ground sensors and the game state. It asserts nothing, so the printed lines are its
 * result.
 */
#include <cstdio>

#include "engine/physics/Rigidbody.h"
#include "game/car/WheelCol.h"
#include "game/car/PlayerCollider.h"
#include "tests/game/car/CarScene.h"

using namespace cartest;

TEST_F(CarScene, Probe) {
    Build(7, {1, 3, 2, 1});
    driver.RunFrames(2);
    Go();
    for (int i = 0; i < 60 * 40; ++i) {
        driver.RunFrames(1);
        // One line per 30 frames, so i = 30 prints t=0.5.
        if (i % 30 == 0) {
            auto* rb = player->GetGameObject().GetComponent<Rigidbody>();
            std::printf("t=%.1f pz=%.1f vz=%.2f y=%.2f W=%s T=%s s0=%s s2=%s g=%d | rz=%.1f rW=%s hit=%d/%d state=%d\n",
                        i / 60.0, Z(player), rb->Velocity().z, player->GetTransform().Position().y,
                        player->WheelType.c_str(), player->TileCheck.c_str(),
                        player->WheelSphereCols[0]->ColyTile.c_str(), player->WheelSphereCols[2]->ColyTile.c_str(),
                        player->isGrounded, Z(rival), rival->WheelType.c_str(), player->hitFinish, rival->hitFinish,
                        (int)GameController::State);
        }
    }
}
