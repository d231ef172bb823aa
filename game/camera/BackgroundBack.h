#pragma once
// A background block that drifts along the track at a fifth of the player
// car's smoothed speed.
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/MB.h"

class Player;

class BackgroundBack : public MB {
public:
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<Player> player;

    void Start() override;
    void Update() override;
};
