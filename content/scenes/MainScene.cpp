#include "content/scenes/MainScene.h"

#include "content/art/SceneArt.h"
#include "content/art/SnowArt.h"
#include "content/ui/CameraRig.h"
#include "content/ui/Screens.h"
#include "content/art/TerrainArt.h"
#include "content/scenes/HWPMarkers.h"
#include "content/scenes/TrackButtons.h"
#include "content/templates/Templates.h"
#include "content/templates/CarTemplates.h"
#include "content/templates/SurfaceFxTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/car/BotSpawner.h"
#include "game/car/Player.h"
#include "game/car/RaceSounds.h"
#include "engine/services/Analytics.h"
#include "game/core/GameController.h"
#include "game/core/GameWorld.h"
#include "game/track/EnvSpawner.h"
#include "game/track/ForwardHouseSpawner.h"
#include "game/track/LevelSpawner.h"
#include "game/ui/ExceptionHandler.h"

namespace content {
namespace {

using namespace engine;

// Remote configuration key of the finish: "speed" (the default) or "pedestal".
constexpr const char* kFinishModeKey = "finish_mode";

// The track spawner with the scene's values; it lays the level's chain at
// the first physics step.
LevelSpawner& BuildSpawner() {
    LevelSpawner& ls = GameObject::Create("LevelSpawner").AddComponent<LevelSpawner>();
    ls.isBumperMode = true;
    // The finish the race plays: the multiplier strip unless the remote
    // configuration asks for the pedestals.
    // (A race started without the loading screen reads the file here.)
    Analytics::Current().Initialize();
    ls.IsSpeedMode = Analytics::Current().RemoteConfigValue(kFinishModeKey, "speed") != "pedestal";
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
    GameWorld::ResetScene();  // no kinds or flags of an earlier race
    GameController& gc = GameObject::Create("GameController").AddComponent<GameController>();
    LevelSpawner& ls = BuildSpawner();
    GameObject::Create("BotSpawner").AddComponent<BotSpawner>();  // lists the racers when the build ends
    GameObject::Create("ExceptionHandler").AddComponent<ExceptionHandler>();  // errors shown over the screen
    GameObject::Create("RaceSounds").AddComponent<RaceSounds>();              // silent without an audio device

    art::BuildSkyAndSun();
    art::BuildGround();
    GameObject::Create("EnvSpawner").AddComponent<EnvSpawner>().go().AddComponent<ForwardHouseSpawner>();  // houses beside the road

    // The two cars: roles are told by these exact names; the player's in the saved colour.
    gc.LoadLooks();
    Cars cars = BuildCars(gc.playerCol, kRivalColor, ui::CarSkins());
    ls.PlayerOb = Ref<GameObject>(&cars.player->GetGameObject());
    ls.BotOb = Ref<GameObject>(&cars.rival->GetGameObject());
    // Dust, snow, water and lava around each car, and its tracks in the snow tiles.
    art::SnowLayer();
    GameObject& snowLook = BuildSnowLook();
    MountSurfaceEffects(*cars.player, snowLook);
    MountSurfaceEffects(*cars.rival, snowLook);

    // A tap on the road starts the race, as the PLAY button does (a tap on
    // a button or the name field does not); only RESUME ends a pause.
    gc.isStartButton = false;
    gc.isPauseButton = true;
    ui::BuildCameraRig(cars.player->GetTransform());
    BuildMarkers(gc, *cars.player, *cars.rival);  // the marker manager and a marker on each racer
    ui::BuildScreens(*cars.player);
    // Marker texts stay off the HUD's panels: the tray, and the top band.
    for (const char* panel : {"WheelButtons", "Clock", "HudLevelBar", "Speedometer", "PauseButton", "Coins"})
        KeepMarkersClearOf(panel);
    BuildTrackButtons(*ui::WheelTray(), ls);
    WireCarButtons(ls, *cars.player);
    BuildSpeedometer(*ui::WheelTray()->Parent(), *cars.player);  // on the HUD, beside the tray
}

}  // namespace

void RegisterMainScene() { SceneManager::RegisterScene("Main", &Build); }

}  // namespace content
