// The HUD's wheel-set and bumper buttons: three holders of six wheel buttons
// (child k is terrain kind k, named by its tag) and three holders of three
// bumper buttons; child 0 of each button is its green selection background.
// The track spawner shows the ones that suit the level.
#include "content/art/SceneArt.h"
#include "content/templates/CarTemplates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/car/CarRules.h"
#include "game/car/Player.h"
#include "game/track/LevelSpawner.h"

namespace content {
namespace {

using namespace engine;

const char* const kWheelCaptions[6] = {"ROAD", "DIRT", "ICE", "TRACKS", "LAVA", "FLOAT"};
const Color kWheelColors[6] = {{0.3f, 0.31f, 0.34f}, {0.55f, 0.38f, 0.22f}, {0.45f, 0.75f, 0.92f},
                               {0.85f, 0.88f, 0.92f}, {0.9f, 0.35f, 0.1f},   {0.15f, 0.45f, 0.8f}};
const char* const kBumperCaptions[3] = {"WOOD", "METAL", "ROCK"};
const Color kBumperColors[3] = {{0.6f, 0.4f, 0.2f}, {0.6f, 0.63f, 0.68f}, {0.45f, 0.42f, 0.4f}};

Button& MakeButton(Transform& holder, const char* name, const char* caption, const Color& color) {
    GameObject& go = art::UiObject(name, holder, {0.5f, 0.5f}, {0, 0}, {300, 300});
    // Child 0: the green background shown while this set is mounted.
    GameObject& green = art::UiObject("Green", go.GetTransform(), {0.5f, 0.5f}, {0, 0}, {330, 330});
    green.AddComponent<Image>().SetColor(Color(0.2f, 0.9f, 0.3f));
    green.GetComponent<Image>()->SetRaycastTarget(false);
    green.SetActive(false);
    GameObject& face = art::UiObject("Face", go.GetTransform(), {0.5f, 0.5f}, {0, 0}, {290, 290});
    face.AddComponent<Image>().SetColor(color);
    face.GetComponent<Image>()->SetRaycastTarget(false);
    bool dark = color.r + color.g + color.b < 2.2f;
    art::Label("Caption", go.GetTransform(), {0.5f, 0.5f}, {0, 0}, {290, 120}, caption, 64,
               dark ? Color::white : Color(0.1f, 0.1f, 0.12f));
    go.AddComponent<Image>().SetColor(Color(0, 0, 0, 0.35f));  // the raycast target
    Button& b = go.AddComponent<Button>();
    go.SetActive(false);
    return b;
}

}  // namespace

void BuildWheelButtons(Transform& tray, LevelSpawner& ls, Player& player) {
    Ref<Player> car(&player);
    Ref<GameObject>* wheels[3] = {&ls.PosButton1, &ls.PosButton2, &ls.PosButton3};
    Ref<GameObject>* own[3] = {&player.PosButton1, &player.PosButton2, &player.PosButton3};
    Ref<GameObject>* bumpers[3] = {&ls.BumperBtn1, &ls.BumperBtn2, &ls.BumperBtn3};
    for (int h = 0; h < 3; ++h) {
        GameObject& holder = art::UiObject(("PosButton" + std::to_string(h + 1)).c_str(), tray, {0.5f, 0.5f},
                                           {(h - 1) * 340.0f, 0}, {300, 300});
        for (int k = 0; k < 6; ++k) {
            Button& b = MakeButton(holder.GetTransform(), CarRules::Set(k).tag, kWheelCaptions[k], kWheelColors[k]);
            b.onClick.AddListener([car, k] {
                if (car) car->MountKind(k);
            });
        }
        *wheels[h] = Ref<GameObject>(&holder);
        *own[h] = Ref<GameObject>(&holder);
        GameObject& bholder = art::UiObject(("BumperBtn" + std::to_string(h + 1)).c_str(), tray, {0.5f, 0.5f},
                                            {(h - 1) * 340.0f, 0}, {300, 300});
        for (int k = 0; k < 3; ++k) {
            Button& b = MakeButton(bholder.GetTransform(), CarRules::BumperTypeOf(k), kBumperCaptions[k],
                                   kBumperColors[k]);
            b.onClick.AddListener([car, k] {
                if (car) car->MountBumper(k);
            });
        }
        *bumpers[h] = Ref<GameObject>(&bholder);
    }
}

}  // namespace content
