#include "content/scenes/MainScene.h"

#include "content/art/SceneArt.h"
#include "content/art/TerrainArt.h"
#include "content/scenes/TrackButtons.h"
#include "content/templates/Templates.h"
#include "content/templates/CarTemplates.h"
#include "game/camera/Startcountdown.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/car/BotSpawner.h"
#include "game/car/Player.h"
#include "game/core/GameController.h"
#include "game/track/LevelSpawner.h"
#include "game/ui/CanvasController.h"

namespace content {
namespace {

using namespace engine;

// Menu and HUD panels; the screen controller switches between them.
// Returns the HUD panel.
GameObject& BuildScreens() {
    GameObject& canvas = art::BuildCanvas("Canvas");
    CanvasController& cc = canvas.AddComponent<CanvasController>();
    Transform& root = canvas.GetTransform();

    GameObject& menu = art::UiObject("Menu", root, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    art::Label("Title", menu.GetTransform(), {0.5f, 1}, {0, -160}, {1000, 140}, "TREAD", 120, Color::white);
    art::Label("TapToPlay", menu.GetTransform(), {0.5f, 0}, {0, 420}, {1000, 120}, "TAP TO PLAY", 72,
               Color(1, 0.92f, 0.3f));

    GameObject& hud = art::UiObject("Hud", root, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    // The countdown counts from when the HUD first shows, then releases the race.
    art::Label("Go", hud.GetTransform(), {0.5f, 1}, {0, -160}, {1000, 140}, "3", 110, Color::white)
        .GetGameObject()
        .AddComponent<Startcountdown>();

    cc.menu = Ref<GameObject>(&menu);
    cc.hud = Ref<GameObject>(&hud);
    return hud;
}

// The track spawner with the scene's values; it lays the level's chain at
// the first physics step.
LevelSpawner& BuildSpawner() {
    LevelSpawner& ls = GameObject::Create("LevelSpawner").AddComponent<LevelSpawner>();
    ls.isBumperMode = true;
    ls.IsSpeedMode = true;
    ls.Obstacletypes = {0, 1, 2};
    for (const char* path : kTilePaths) ls.tilePfs.push_back(Resources::Load(path));
    ls.cubeBackground = Ref<GameObject>(&GameObject::Create("CubeBackground"));
    ls.levels.resize(10);
    ls.Dirt_Mat = art::TerrainMaterial(1);
    ls.Dirt_Tex = art::TerrainTexture(1);
    return ls;
}

// The rival's body: far from the player's red, so the two are told apart at a glance.
const Color kRivalColor{0.15f, 0.45f, 0.95f};

void Build() {
    GameController& gc = GameObject::Create("GameController").AddComponent<GameController>();
    LevelSpawner& ls = BuildSpawner();
    GameObject::Create("BotSpawner").AddComponent<BotSpawner>();  // lists the racers when the build ends

    art::BuildSkyAndSun();
    art::BuildGround();
    art::BuildCamera({0, 6, -11}, {0, 0.5f, 9});

    // The two cars: roles are told by these exact names.
    Cars cars = BuildCars(gc.playerCol, kRivalColor);
    ls.PlayerOb = Ref<GameObject>(&cars.player->GetGameObject());
    ls.BotOb = Ref<GameObject>(&cars.rival->GetGameObject());

    GameObject& hud = BuildScreens();
    BuildTrackButtons(hud.GetTransform(), ls);
    WireCarButtons(ls, *cars.player);
    BuildSpeedometer(hud.GetTransform(), *cars.player);
}

}  // namespace

void RegisterMainScene() { SceneManager::RegisterScene("Main", &Build); }

}  // namespace content
