#pragma once
// Keeps the list of every racer of the scene.
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/Singleton.h"
#include "game/standings/Character.h"

class BotSpawner : public Singleton<BotSpawner> {
public:
    std::vector<engine::Ref<Character>> characters;
};
