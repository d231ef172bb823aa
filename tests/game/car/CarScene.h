#pragma once
// A small race scene for the car's tests: a chain of tagged tiles of the
// given kinds (40 long, the first from z = -20), a new-tile sign at the
// start of each, the speed-mode finish on the last one, both cars and the
// game controller. The spawner's fields are set by hand, as the track would.
#include <string>
#include <vector>

#include "content/templates/CarTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Primitives.h"
#include "engine/storage/Store.h"
#include "game/car/CarRules.h"
#include "game/car/Player.h"
#include "game/core/Data.h"
#include "game/core/GameController.h"
#include "game/track/LevelSpawner.h"
#include "tests/game/core/GameFixture.h"

namespace cartest {

using namespace engine;

inline GameObject& Tile(int kind, float z0, bool finish) {
    GameObject& tile = Primitives::Create(PrimitiveType::Cube, "Tile");
    tile.SetTag(CarRules::Set(kind).tag);
    tile.GetTransform().SetPosition({0, -0.5f, z0 + 20});
    tile.GetTransform().SetLocalScale({8, 1, 40});
    tile.AddComponent<BoxCollider>();
    GameObject& sign = GameObject::Create("NewTileSign");
    sign.SetTag("NewTileSign");
    sign.GetTransform().SetPosition({0, 1, z0 + 3});  // where the real tiles put it
    auto& box = sign.AddComponent<BoxCollider>();
    box.SetTrigger(true);
    box.SetSize({8, 2, 1});
    if (finish) {
        GameObject& section = GameObject::Create("Finish");
        section.GetTransform().SetPosition({0, 0, z0 + 20});
        content::BuildSpeedFinish(section.GetTransform());
    }
    return tile;
}

// Nine plain skins.
inline const std::vector<std::shared_ptr<Texture2D>>& Skins() {
    static const std::vector<std::shared_ptr<Texture2D>> skins = [] {
        std::vector<std::shared_ptr<Texture2D>> out;
        for (int i = 0; i < 9; ++i) {
            auto t = std::make_shared<Texture2D>(2, 2);
            for (int p = 0; p < 4; ++p) t->SetPixel(p % 2, p / 2, Color(i / 9.0f, 0.5f, 1 - i / 9.0f));
            out.push_back(t);
        }
        return out;
    }();
    return skins;
}

struct CarScene : GameFixture {
    Player* player = nullptr;
    Player* rival = nullptr;
    LevelSpawner* ls = nullptr;

    // Kinds of the tiles before the finish tile; the finish tile repeats the last.
    void Build(int level, const std::vector<int>& kinds, std::vector<int> abc = {0, 1, 2}) {
        ExtensionData::Set(Data::Level, level);
        GameController::Level = level;
        GameObject::Create("GameController").AddComponent<GameController>();
        ls = &GameObject::Create("LevelSpawner").AddComponent<LevelSpawner>();
        ls->StopTile = true;  // the tiles are laid here
        ls->Obstacletypes = {0, 1, 2};
        ls->IsSpeedMode = true;
        ls->isBumperMode = true;
        driver.RunFrames(1);  // the spawner's first activation chooses its kinds: ours replace them
        ls->abc = abc;
        LevelSpawner::a = abc[0];
        LevelSpawner::b = abc[1];
        LevelSpawner::c = abc[2];
        LevelSpawner::firsTileType = kinds.front();
        LevelSpawner::BoolFirstTile = true;
        for (size_t i = 0; i <= kinds.size(); ++i)
            Tile(kinds[std::min(i, kinds.size() - 1)], -20.0f + 40.0f * static_cast<float>(i), i == kinds.size());
        content::Cars cars = content::BuildCars(Color(0.9f, 0.2f, 0.2f), Color(0.2f, 0.4f, 0.9f), Skins());
        player = cars.player;
        rival = cars.rival;
        ls->PlayerOb = Ref<GameObject>(&player->GetGameObject());
        ls->BotOb = Ref<GameObject>(&rival->GetGameObject());
    }

    // Three wheel-button holders of six buttons, each with its green background.
    void MakeButtons() {
        Ref<GameObject>* holders[3] = {&player->PosButton1, &player->PosButton2, &player->PosButton3};
        for (int h = 0; h < 3; ++h) {
            GameObject& holder = GameObject::Create("PosButton" + std::to_string(h + 1));
            for (int k = 0; k < 6; ++k) {
                GameObject& button = GameObject::Create(CarRules::Set(k).tag, &holder.GetTransform());
                GameObject::Create("Green", &button.GetTransform()).SetActive(false);
            }
            *holders[h] = Ref<GameObject>(&holder);
        }
    }
    bool Green(int holder, int kind) const {
        const Ref<GameObject>* holders[3] = {&player->PosButton1, &player->PosButton2, &player->PosButton3};
        return (*holders[holder])->GetTransform().GetChild(kind)->GetChild(0)->GetGameObject().ActiveSelf();
    }

    // Starts the race at once (no countdown).
    void Go() {
        GameController::State = GameState::Playing;
        ls->IsGo = true;
    }

    float Z(Player* p) const { return p->GetTransform().Position().z; }
};

}  // namespace cartest
