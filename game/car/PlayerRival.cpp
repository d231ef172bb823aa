// The rival's choices each physics step: its wheel decisions by timing and
// zone, and its bumpers on bumper levels.
#include "game/car/Player.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/car/CarRules.h"
#include "game/car/PlayerParts.h"
#include "game/core/Data.h"
#include "util/Rnd.h"

using namespace engine;
using player_parts::SetActive;
using player_parts::WheelLevel;

// FixedUpdate calls this for both cars after the driving step. The player's car skips the timed
// decision and the bumper draws, but its BumperParent is still shown or hidden by level type.
void Player::BotMind() {
    const float dt = Time::FixedDeltaTime();
    const bool wheelLevel = WheelLevel();
    const float zb = tf().Position().z;
    auto apply = [this](CarRules::WheelOp op) {
        using Op = CarRules::WheelOp;
        switch (op) {
            case Op::None: break;
            case Op::Black: BlackWheel(); break;
            case Op::Stairs: StairsWheel(); break;
            case Op::Dirt: DirtWheel(); break;
            case Op::Snow: TankWheels(); break;
            case Op::Ice: IceWheel(); break;
            case Op::Water: WaterWheels(); break;
            case Op::Lava: LavaWheels(); break;
            case Op::WrongZero: wrongWheel(0); break;
        }
    };
    if (!IsPlayerCar() && wheelLevel && MainPlayer) {
        const float zp = MainPlayer->tf().Position().z;
        CarRules::BotTimer t =
            CarRules::BotTiming(zb, zp, dt, timerForBot, ChangeWheelBool, isRightWheel, WheelType);
        timerForBot = t.timer;
        // A change requested here is handled by the block below in the same step, after any mount
        // BotTiming asked for.
        ChangeWheelBool = t.change;
        apply(t.mount);
    }
    if (ChangeWheelBool && wheelLevel) {
        if (std::optional<int> kind = CarRules::BotKind(WheelType, TileCheck)) {
            // Without another car to compare with, the car's own z stands in, so Zone sees no gap.
            const float zp = MainPlayer && !IsPlayerCar() ? MainPlayer->tf().Position().z : zb;
            CarRules::BotZone zone = CarRules::Zone(zb, zp);
            bool skilled = false;
            // A skill of 50 succeeds on draws up to 50, and a skill of 0 still succeeds on a draw
            // of 0.
            if (zone == CarRules::BotZone::Random) skilled = BotSkillLVL >= static_cast<float>(Rnd::RngIn(0, 100));
            apply(CarRules::BotPick(*kind, zone, skilled, ExtensionTypeCast::I(Data::Level)));
        }
        // Cleared even when BotKind gives no kind, so that request is dropped rather than retried
        // next step.
        ChangeWheelBool = false;
    }
    if (wheelLevel) {
        SetActive(BumperParent, false);
        return;
    }
    SetActive(BumperParent, true);
    if (!IsRivalCar()) return;
    TimerForBonus += dt;
    if (TimerForBonus > 1.5f) {
        int coin = Rnd::RngIn(0, 1);
        int draw = coin != 0 ? Rnd::RngIn(0, 3) : 0;
        int kind = CarRules::BotBumper(coin, draw, BumpTypeForBot);
        // A negative kind keeps the current bumper, yet the timer restarts either way, so the next
        // choice waits over 1.5 seconds again.
        if (kind >= 0) MountBumper(kind);
        TimerForBonus = 0;
    }
}
