#pragma once
// Keeps the list of every racer of the scene: the Characters found at
// creation (engine order), then the bots it spawns from "Main/Bot".
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "game/core/Singleton.h"
#include "game/standings/Character.h"

class BotSpawner : public Singleton<BotSpawner> {
public:
    int n = 0;  // extra bots to spawn at creation
    std::vector<engine::Ref<Character>> characters;
    engine::Template botPf;

    void Awake() override;

    // n bots at the origin, unrotated.
    void CreateBots(int n);
    // One bot under the spawner, at a position and Euler rotation (degrees).
    void Create(float px, float py, float pz, float rx, float ry, float rz);
};
