/*
 * Runs a pedestal race frame by frame and moves the two pedestals to match its result. Update
 * finds both cars through the LevelSpawner, settles who stood first, then sets the heights from
 * the game-wide verdict (IsGameOver, IsLevelCompleted), which outlasts the frame that gave it. The
 * flags once, once1 and Once2 keep the dressing and the payout from being repeated.
 */
#include "game/track/Finish.h"

#include <algorithm>

#include "game/car/Player.h"
#include "game/core/A.h"
#include "game/core/Data.h"
#include "game/core/GameController.h"
#include "game/track/LevelSpawner.h"

namespace {

::Player* CarOf(const engine::Ref<engine::GameObject>& ob) { return ob ? ob->GetComponent<::Player>() : nullptr; }

void SetShown(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

void Raise(const engine::Ref<engine::GameObject>& ped, float height) {
    if (!ped) return;
    engine::Transform& t = ped->GetTransform();
    engine::Vector3 p = t.LocalPosition();
    p.y = RaisedY(p.y, height);
    t.SetLocalPosition(p);
}

void Dress(const engine::Ref<engine::GameObject>& ped, bool winner) {
    if (!ped) return;
    engine::Transform& t = ped->GetTransform();
    if (t.ChildCount() > 0) t.GetChild(0)->GetGameObject().SetActive(winner);
    if (t.ChildCount() > 1) t.GetChild(1)->GetGameObject().SetActive(!winner);
}

}  // namespace

// The inner max keeps the upper bound from falling below 0, since std::clamp needs ordered bounds.
// The last step lands exactly: 20.995 toward 21 gives 21. A pedestal above the height drops to it
// at once.
float RaisedY(float y, float height) { return std::clamp(y + 0.01f, 0.0f, std::max(height, 0.0f)); }

void Finish::Start() {
    timer = 0;
    once = once1 = Once2 = false;
    if (PlayerPedestal) P = PlayerPedestal->GetTransform().Position();
    if (BotPedestal) B = BotPedestal->GetTransform().Position();
    const bool speed = A::LS()->IsSpeedMode;
    SetShown(PlayerPedestal, !speed);
    SetShown(BotPedestal, !speed);
    SetShown(Wall, !speed);
    SetShown(GroundWithHole, !speed);
    SetShown(Xtile, speed);
}

void Finish::Update() {
    LevelSpawner* ls = A::LS();
    if (ls->IsSpeedMode) return;
    ::Player* p = CarOf(ls->PlayerOb);
    ::Player* r = CarOf(ls->BotOb);
    const bool playerOn = p && p->IsPlayerOnPed;
    const bool botOn = r && r->IsBotOnPed;

    if (playerOn) {
        if (botOn || IsGameOver()) {
            // Both cars on their pedestals with no win yet is a loss, so arriving in the same
            // frame goes to the rival.
            if (botOn && !IsLevelCompleted()) {
                A::GameOver(true);
                if (!once) {
                    once = true;
                    Dress(PlayerPedestal, false);
                }
                Raise(PlayerPedestal, 21);
            }
        } else {
            // LevelCompleted below runs on every frame that reaches this branch; the payout must
            // not.
            if (!Once2) {
                Once2 = true;
                GameController::PayFinish(RaceRules::FinishPayout(false, 0));
            }
            A::LevelCompleted();
            if (!once) {
                once = true;
                Dress(PlayerPedestal, true);
            }
            Raise(PlayerPedestal, 22);
        }
    }
    if (botOn) {
        if (playerOn) {
            if (IsLevelCompleted() && !once1) {
                once1 = true;
                Dress(BotPedestal, false);
                Raise(BotPedestal, 21);
            }
        } else {
            if (!once1) {
                once1 = true;
                Dress(BotPedestal, true);
            }
            Raise(BotPedestal, 22);
        }
    }
    // The player's pedestal keeps rising even when the player is not on it; the rival's moves only
    // while the rival stands there.
    if (IsGameOver()) {
        if (botOn) Raise(BotPedestal, 22);
        Raise(PlayerPedestal, 21);
    }
    if (IsLevelCompleted()) {
        if (botOn) Raise(BotPedestal, 21);
        Raise(PlayerPedestal, 22);
    }
}
