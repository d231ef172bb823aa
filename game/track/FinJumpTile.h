#pragma once
// A finish-strip tile that turns yellow while the player's car is within 3
// units of it, green otherwise.
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/MB.h"

class Player;

class FinJumpTile : public MB {
public:
    engine::Ref<engine::MeshRenderer> renderer;
    engine::Ref<Player> player;

    void Start() override;
    void Update() override;
};

// Yellow within 3 units of the car, green from 3 on.
engine::Color FinJumpColor(float distance);
