#include "content/scenes/MainScene.h"

#include "content/art/SceneArt.h"
#include "content/ui/CameraRig.h"
#include "content/ui/Screens.h"
#include "content/templates/CarTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/car/BotSpawner.h"
#include "game/car/Player.h"
#include "game/core/GameController.h"
#include "game/track/LevelSpawner.h"

namespace content {
namespace {

using namespace engine;

void Build() {
    GameController& gc = GameObject::Create("GameController").AddComponent<GameController>();
    LevelSpawner& ls = GameObject::Create("LevelSpawner").AddComponent<LevelSpawner>();
    BotSpawner& bots = GameObject::Create("BotSpawner").AddComponent<BotSpawner>();

    art::BuildSkyAndSun();
    // A fixed stretch of track until the track spawner lays the level's chain.
    const int kinds[6] = {0, 0, 1, 1, 2, 2};
    art::BuildTrack(kinds, 6, -10.0f);

    // The two cars: roles are told by these exact names.
    Cars cars = BuildCars(gc.playerCol, gc.botCols.front());
    ls.PlayerOb = Ref<GameObject>(&cars.player->GetGameObject());
    ls.BotOb = Ref<GameObject>(&cars.rival->GetGameObject());
    bots.characters = {Ref<Character>(cars.player), Ref<Character>(cars.rival)};

    // Only the on-screen buttons (or their keys) start and resume the race.
    gc.isStartButton = true;
    gc.isPauseButton = true;
    ui::BuildCameraRig(cars.player->GetTransform());
    ui::BuildScreens(*cars.player);
}

}  // namespace

void RegisterMainScene() { SceneManager::RegisterScene("Main", &Build); }

}  // namespace content
