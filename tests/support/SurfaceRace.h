#pragma once
// A level's race as the program plays it with --level L --seed 7, the
// autopilot at the wheel, run frame by frame until the car has been on a
// terrain for a while. Shared by the effects tests headless and through GL
// (binaries that link the game's content).
#include <functional>
#include <memory>
#include <string>

#include "content/Content.h"
#include "engine/app/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/services/ServicesSystem.h"
#include "engine/storage/Store.h"
#include "engine/ui/Button.h"
#include "game/car/AutoPilot.h"
#include "game/car/Player.h"
#include "game/core/A.h"
#include "game/core/Data.h"
#include "game/core/GameController.h"
#include "game/core/GameWorld.h"

namespace surfacerace {

// A fresh in-memory store and the game's content, on an engine that has its
// render system (or none) already.
inline void SetUpGame(engine::Engine& engine) {
    engine::Store::SetCurrent(engine::KeyValueStore::InMemory());
    GameWorld::Reset();  // a new launch
    engine.AddSystem<engine::ServicesSystem>();
    content::RegisterAll();
}

// True once the car has been grounded on `tag` for `frames` frames in a row.
inline std::function<bool(Player&)> OnFor(const std::string& tag, int frames) {
    auto n = std::make_shared<int>(0);
    return [tag, frames, n](Player& p) {
        *n = p.TileType == tag && p.isGrounded >= 4 ? *n + 1 : 0;
        return *n >= frames;
    };
}

// Plays `level` until `until` holds (false when it never does in 1500 frames).
inline bool Race(engine::HeadlessDriver& driver, int level, float skill, const std::function<bool(Player&)>& until) {
    engine::Random::SetSeed(7);
    ExtensionData::Set(Data::Level, level);
    engine::SceneManager::LoadScene("Main");
    for (int i = 0; i < 200 && !(A::IsStarting() && A::Player()); ++i) driver.RunFrames(1);
    driver.RunFrames(2);
    AutoPilot& pilot = engine::GameObject::Create("AutoPilot").AddComponent<AutoPilot>();
    pilot.skill = skill;
    pilot.reaction = 0.2f;
    for (int i = 0; i < 10 && A::IsStarting(); ++i) {
        for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
            if (b->GetGameObject().Name() == "PlayButton" && b->IsInteractable()) b->Press();
        driver.RunFrames(1);
    }
    Player* car = A::Player();
    if (!car) return false;
    for (int i = 0; i < 1500; ++i) {
        driver.RunFrames(1);
        if (until(*car)) return true;
    }
    return false;
}

}  // namespace surfacerace
