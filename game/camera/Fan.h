#pragma once
// A fan that spins 50 degrees a frame about its z axis while racing.
#include "game/core/MB.h"

class Fan : public MB {
public:
    void Update() override;
};
