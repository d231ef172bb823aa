#pragma once
// An obstacle in a lane: cement and mud play their animation while touched
// (faster under the collider tag `TAG`); wood breaks under a bumper.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/MB.h"

class Obstacle : public MB {
public:
    engine::Ref<engine::GameObject> Full;   // the intact model
    engine::Ref<engine::GameObject> Piece;  // the broken model
    std::string TAG;                        // tag of the colliders that break it quickly
    bool Ishit = false;
    float timer = 0;                        // seconds since it broke
    bool IsUsingPiecesModel = true;

    void Update() override;
    void OnTriggerStay(engine::Collider& other) override;

private:
    bool felt_ = false;  // the player's car has been shaken by this one
};
