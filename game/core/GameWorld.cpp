#include "game/core/GameWorld.h"

GameWorld& GameWorld::Get() {
    static GameWorld world;
    return world;
}

void GameWorld::Reset() {
    GameWorld& w = Get();
    // Field by field through a fresh copy: the slots stay where the static
    // references point, only emptied.
    std::map<std::type_index, std::unique_ptr<SlotBase>> slots = std::move(w.instances_);
    w = GameWorld();
    for (auto& [type, slot] : slots) slot->Clear();
    w.instances_ = std::move(slots);
}

void GameWorld::ResetScene() { Get().scene = Scene(); }
