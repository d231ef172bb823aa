// Ties the HUD's wheel-set and bumper buttons to the player's car: the
// button under child k of a wheel holder mounts the set of terrain kind k,
// the one under child k of a bumper holder the bumper of kind k. Each
// button's first child is the green background the car lights for the set
// it has mounted.
#include "content/art/SceneArt.h"
#include "content/templates/CarTemplates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/car/Player.h"
#include "game/track/LevelSpawner.h"

namespace content {
namespace {

using namespace engine;

void EnsureGreen(Transform& button) {
    if (button.ChildCount() > 0 && button.GetChild(0)->GetGameObject().Name() == "Green") return;
    auto* rt = dynamic_cast<RectTransform*>(&button);
    Vector2 size = rt ? rt->SizeDelta() : Vector2(300, 230);
    GameObject& green = art::UiObject("Green", button, {0.5f, 0.5f}, {0, 0}, {size.x + 24, size.y + 24});
    Image& g = green.AddComponent<Image>();
    g.SetColor(Color(0.2f, 0.85f, 0.3f, 1));
    g.SetRaycastTarget(false);
    green.GetTransform().SetAsFirstSibling();
    green.SetActive(false);
}

}  // namespace

void WireCarButtons(LevelSpawner& ls, Player& player) {
    Ref<Player> car(&player);
    // Child k of a holder is the button of kind k: it gets its green
    // background and mounts that kind on the car.
    auto wire = [&car](const Ref<GameObject>& holder, void (Player::*mount)(int)) {
        if (!holder) return;
        Transform& t = holder->GetTransform();
        for (int k = 0; k < t.ChildCount(); ++k) {
            Transform& b = *t.GetChild(k);
            EnsureGreen(b);
            if (auto* button = b.GetGameObject().GetComponent<Button>())
                button->onClick.AddListener([car, k, mount] {
                    if (car) (car.Get()->*mount)(k);
                });
        }
    };
    const Ref<GameObject>* wheels[3] = {&ls.PosButton1, &ls.PosButton2, &ls.PosButton3};
    Ref<GameObject>* own[3] = {&player.PosButton1, &player.PosButton2, &player.PosButton3};
    const Ref<GameObject>* bumpers[3] = {&ls.BumperBtn1, &ls.BumperBtn2, &ls.BumperBtn3};
    for (int h = 0; h < 3; ++h) {
        *own[h] = *wheels[h];
        wire(*wheels[h], &Player::MountKind);
        wire(*bumpers[h], &Player::MountBumper);
    }
}

}  // namespace content
