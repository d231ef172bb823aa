#pragma once
// On the object that holds a car as child 0 and a follower as child 1: each
// physics step the follower takes the car's rotation and a place just above
// and behind it.
#include "game/core/MB.h"

class PlayerParent : public MB {
public:
    void FixedUpdate() override;
};
