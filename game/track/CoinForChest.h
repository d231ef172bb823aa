#pragma once
// A reward coin thrown out of a chest; it stops where it meets a collider
// tagged "End".
#include "game/core/MB.h"

class CoinForChest : public MB {
public:
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
