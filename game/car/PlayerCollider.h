#pragma once
// The car body's terrain sensor: an axis-aligned box that reports the kind
// of the tile it is in. It reaches ahead of the front wheels, so it sees a
// new tile before the wheel sensors do.
#include <string>

#include "game/core/MB.h"

class PlayerCollider : public MB {
public:
    std::string ColTy;  // tag of the terrain volume the box is in; empty before the first

    void Update() override;
    void OnTriggerStay(engine::Collider& other) override;
};
