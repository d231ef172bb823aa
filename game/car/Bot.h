#pragma once
// A spawned racer of the racer list; it only joins the spawner.
#include "game/standings/Character.h"

class Bot : public Character {
public:
    void Start() override { Init(); }
};
