#pragma once
// Builds the level's track: terrain kinds, tile chain, finish.
#include "game/core/Singleton.h"

class LevelSpawner : public Singleton<LevelSpawner> {
public:
    // Prepares the level; called by the game controller at race start.
    void Init() { ++initCount; }

    bool IsGo = false;  // set by the start countdown; cars may drive
    int initCount = 0;
};
