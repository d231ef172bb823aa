/*
 * Turns the differences between two race snapshots into sound events, in a fixed order, and maps
 * countdown time and car speed to the values the sounds need. It keeps no state, so the caller
 * must hold on to the earlier snapshot.
 */
#include "game/car/RaceSoundCues.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kTopSpeed = 16.0f;  // m/s: a little above where the drive torque stops
}  // namespace

std::vector<CueEvent> RaceSoundCues(const RaceSnapshot& before, const RaceSnapshot& now) {
    std::vector<CueEvent> out;
    const int was = before.countdown, is = now.countdown;
    if (is >= 0 && is != was) out.push_back({is == 0 ? SoundCue::CountdownGo : SoundCue::CountdownBeep});
    // At most one wheel event comes out: a higher mount count decides between swap and same, and a
    // type change without a count still sounds as a swap.
    if (now.wheelMounts > before.wheelMounts)
        out.push_back({now.wheelType != before.wheelType ? SoundCue::WheelSwap : SoundCue::WheelSame});
    else if (now.wheelType != before.wheelType && !now.wheelType.empty())
        out.push_back({SoundCue::WheelSwap});
    // Both snapshots must be racing, so a verdict that flips at the start or finish stays silent.
    if (now.racing && before.racing && before.rightWheel && !now.rightWheel) out.push_back({SoundCue::WrongSet});
    if (now.obstaclesHit > before.obstaclesHit) out.push_back({SoundCue::ObstacleHit});
    if (now.finished && !before.finished) out.push_back({SoundCue::Finish});
    // Steps count from 0: going from tile 1 to tile 3 gives one event with step 2.
    if (now.finished && now.multiplier > before.multiplier) out.push_back({SoundCue::Multiplier, now.multiplier - 1});
    if (now.coins > before.coins) out.push_back({SoundCue::Coin});
    if (now.state != before.state) {
        if (now.state == GameState::LevelCompleted) out.push_back({SoundCue::LevelCompleted});
        if (now.state == GameState::GameOver) out.push_back({SoundCue::GameOver});
    }
    return out;
}

int CountdownShown(float left) {
    if (!std::isfinite(left)) return -1;
    // Rounds up, so 2.1 seconds left shows 3.
    return left > 0 ? static_cast<int>(std::ceil(left)) : 0;
}

float EngineSpeedShare(float speed) {
    if (!std::isfinite(speed)) return 0;
    // Reversing counts like driving forward: -8 m/s gives 0.5.
    return std::clamp(std::fabs(speed) / kTopSpeed, 0.0f, 1.0f);
}
