#pragma once
// Builds the level's track: terrain kinds, tile chain, finish.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/Singleton.h"

class LevelSpawner : public Singleton<LevelSpawner> {
public:
    // Prepares the level; called by the game controller at race start.
    void Init() { ++initCount; }

    engine::Ref<engine::GameObject> PlayerOb, BotOb;  // the two cars
    engine::Ref<engine::Transform> finish;            // finish section of the last tile
    bool IsSpeedMode = false;
    bool IsGo = false;  // set by the start countdown; cars may drive
    int initCount = 0;
};
