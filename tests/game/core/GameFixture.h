#pragma once
// A headless engine with the game's scenes registered and fresh services:
// an in-memory store, analytics, haptics and social SDK as on a new install.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/app/Engine.h"
#include "engine/core/Scene.h"
#include "engine/services/Analytics.h"
#include "engine/services/Haptics.h"
#include "engine/services/ServicesSystem.h"
#include "engine/services/SocialSdk.h"
#include "engine/storage/Store.h"
#include "engine/time/Time.h"
#include "game/core/GameController.h"
#include "game/core/GameWorld.h"

class GameFixture : public ::testing::Test {
protected:
    GameFixture() {
        engine::Store::SetCurrent(engine::KeyValueStore::InMemory());
        engine::Analytics::SetCurrent(nullptr);
        engine::Haptics::Current().ClearRequests();
        engine::SocialSdk::Current().Reset();
        GameWorld::Reset();
        engine.AddSystem<engine::ServicesSystem>();
        content::RegisterAll();
    }

    // Loads "Main" and runs its first frame: the race is in Starting.
    void StartMain() {
        engine::SceneManager::LoadScene("Main");
        driver.RunFrames(1);
    }

    std::vector<std::string> EventLines() const {
        std::vector<std::string> out;
        for (auto& e : engine::Analytics::Current().Events()) {
            std::string line = std::string(engine::ProgressionStatusName(e.status)) + " " + e.name;
            if (e.score) {
                line += ' ';
                line += std::to_string(*e.score);
            }
            out.push_back(std::move(line));
        }
        return out;
    }

    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
};
