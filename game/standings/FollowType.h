#pragma once
#include <array>
#include <cstdint>

#include "util/EnumNames.h"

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

template <>
struct EnumNames<FollowType> {
    static constexpr std::array names{"None",   "Hud",           "HudPointer",      "HudPointerOff",
                                      "Follow", "FollowPointer", "FollowPointerOff"};
};
