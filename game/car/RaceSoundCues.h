#pragma once
// Which sounds a moment of the race calls for: two snapshots of what a
// player sees and hears about (countdown, the player's wheel set and its
// verdict, obstacles broken, the finish, multiplier tiles, coins, the
// result) in, the event sounds out. Plain data, so the rules are tested
// without an audio device.
#include <string>
#include <vector>

#include "game/core/GameState.h"

struct RaceSnapshot {
    GameState state = GameState::Starting;
    int countdown = -1;        // the countdown shows 3, 2, 1 or 0 ("GO"); -1: none showing
    std::string wheelType;     // the player's mounted set
    int wheelMounts = 0;       // the player's mount count (a press of the same set counts too)
    bool racing = false;       // the race is on and the player has not finished
    bool rightWheel = true;    // the player's set suits the terrain under it
    int obstaclesHit = 0;      // obstacles broken so far
    bool finished = false;     // the player's car crossed the finish line
    int multiplier = 0;        // the multiplier tile under the player's car
    int coins = 0;
};

enum class SoundCue { CountdownBeep, CountdownGo, WheelSwap, WheelSame, WrongSet, ObstacleHit, Finish, Multiplier,
                      Coin, LevelCompleted, GameOver };

struct CueEvent {
    SoundCue cue;
    int step = 0;  // multiplier tiles: which one (rising chime)
};

std::vector<CueEvent> RaceSoundCues(const RaceSnapshot& before, const RaceSnapshot& now);

// What the start countdown shows with `left` seconds to go: 3, 2, 1, then 0 ("GO").
int CountdownShown(float left);

// Engine tone inputs from a car's forward speed (m/s): 0..1 of the top speed.
float EngineSpeedShare(float speed);
