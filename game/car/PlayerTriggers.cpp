// The car's trigger handlers: new tiles, the finish line (once per car),
// bumper hints, multiplier tiles and obstacle groups.
#include "game/car/Player.h"

#include <utility>

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "game/car/Bumper.h"
#include "game/car/CarRules.h"
#include "game/car/PlayerParts.h"
#include "game/standings/Standings.h"

using namespace engine;
using player_parts::SetActive;

namespace {

// The car on the spawner's object, or the one named so.
Player* CarOn(const Ref<GameObject>& ob, const char* name) {
    if (ob)
        if (Player* p = ob->GetComponent<Player>()) return p;
    for (Player* p : FindObjectsOfType<Player>())
        if (p->GetGameObject().Name() == name) return p;
    return nullptr;
}


}  // namespace

void Player::OnTriggerEnter(Collider& other) {
    GameObject& ob = other.GetGameObject();
    if (ob.CompareTag("NewTileSign") && IsRivalCar()) ChangeWheelBool = true;
    if (ob.CompareTag("Finish") && !hitFinish) {
        // Only the first contact counts: a car has several colliders and
        // each of them crosses the line in its own step.
        LevelSpawner* ls = A::LS();
        if (IsRivalCar()) {
            Player* p = CarOn(ls->PlayerOb, "Player");
            ls->IsBotWin = !(p && p->hitFinish);
            if (p && !p->hitFinish) p->RivalFinishedFirst();
        } else if (IsPlayerCar()) {
            Player* bot = CarOn(ls->BotOb, "Car (1)");
            if (bot && bot->hitFinish) {
                IsPlayerLose = true;
                ls->IsBotWin = true;
            }
        }
        hitFinish = true;
        arrival_ = ++ls->Arrivals;
        if (IsPlayerCar()) A::Vibrate(IsPlayerLose ? Vib::Error : Vib::Success);
        if (data) data->score = Standings::RaceScore(0, arrival_);
    }
    // Numbered triggers: the object's name is the number.
    const std::pair<const char*, int*> numbered[] = {{"BumperHint", &BumpTypeForBot}, {"FinMulti", &FinMulti}};
    for (const auto& [tag, field] : numbered) {
        if (!ob.CompareTag(tag)) continue;
        std::optional<int> n = CarRules::NameNumber(ob.Name());
        if (!n) {
            Log::Error(std::string(tag) + " '" + ob.Name() + "' is not a number from 0 to 1000");
            return;
        }
        *field = *n;
    }
}

void Player::OnTriggerStay(Collider& other) {
    GameObject& ob = other.GetGameObject();
    if (!ob.CompareTag("ObstacleParent")) return;
    HitOb = true;
    if (ObstacleType != ob.Name()) Log::Info("Obstacle group " + ob.Name());
    ObstacleType = ob.Name();
    Bumper* bm = MountedBumper();
    if (!bm) return;
    if (ob.Name() == "Cement") SetActive(bm->Snow, true);
    if (ob.Name() == "MudParent") SetActive(bm->Mud, true);
    if (ob.Name() == "WoodParent") SetActive(bm->Wood, true);
}

void Player::OnTriggerExit(Collider& other) {
    GameObject& ob = other.GetGameObject();
    if (ob.CompareTag("ObstacleParent")) {
        HitOb = false;
        if (Bumper* bm = MountedBumper()) bm->HideEffects();
    }
    if (ob.CompareTag("CollideToBrake")) IsBrake = true;
}
