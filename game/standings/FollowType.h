#pragma once
#include <cstdint>

// Style of the name label and marker above each racer.
enum class FollowType : int32_t {
    None = 0,
    Hud = 1,
    HudPointer = 2,
    HudPointerOff = 3,
    Follow = 4,
    FollowPointer = 5,
    FollowPointerOff = 6,
};
