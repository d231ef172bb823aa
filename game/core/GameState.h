#pragma once
// The game's global state; stored in GameController::State.
#include <array>
#include <cstdint>

#include "util/EnumNames.h"

enum class GameState : int32_t {
    Starting = 0,        // Main scene loaded, menu shown, race not started
    Playing = 1,         // race running
    Pause = 2,           // pause screen shown, time scale 0
    LevelCompleted = 3,  // the player won the level
    GameOver = 4,        // the player lost the level
    Settings = 5,        // settings panel open
    Shifting = 6,        // declared and queryable; nothing enters it
};

template <>
struct EnumNames<GameState> {
    static constexpr std::array names{"Starting", "Playing", "Pause", "LevelCompleted", "GameOver", "Settings",
                                      "Shifting"};
};

// Haptic feedback kinds for A::Vibrate.
enum class Vib : int32_t { Success = 0, Warning = 1, Error = 2, Light = 3, Medium = 4, Heavy = 5 };

template <>
struct EnumNames<Vib> {
    static constexpr std::array names{"Success", "Warning", "Error", "Light", "Medium", "Heavy"};
};
