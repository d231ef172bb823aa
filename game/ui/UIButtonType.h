#pragma once
#include <cstdint>

// What a screen button does when clicked.
enum class UIButtonType : int32_t {
    Pause = 0,
    Settings = 1,
    Replay = 2,
    Resume = 3,
    Play = 4,
    Save = 5,
    Done = 6,
    Clear = 7,
    Next = 8,
    Menu = 9,  // a result screen to the menu, the next race waiting there
};
