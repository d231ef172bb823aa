#pragma once
// Builds the level's track: terrain kinds, tile chain, finish.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/Singleton.h"

class LevelSpawner : public Singleton<LevelSpawner> {
public:
    // Read by the cars.
    static bool BoolFirstTile;
    static int a, b, c;
    static int firsTileType;

    // Prepares the level; called by the game controller at race start.
    void Init() { ++initCount; }

    engine::Ref<engine::GameObject> PosButton1, PosButton2, PosButton3;
    engine::Ref<engine::GameObject> BumperBtn1, BumperBtn2, BumperBtn3;
    engine::Ref<engine::GameObject> PlayerOb, BotOb;
    engine::Ref<engine::Transform> finish;
    int ObstacleA = 0, ObstacleB = 0, ObstacleC = 0;
    std::vector<int> ChosenObstacleTypes;
    std::vector<int> abc;
    bool IsSpeedMode = true;
    bool isBumperMode = true;
    bool IsGo = false;  // set by the start countdown; cars may drive
    bool IsBotWin = false;
    int initCount = 0;
};
