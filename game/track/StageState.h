#pragma once
#include <cstdint>

// A level-bar stage marker: not reached, the current one, or passed.
enum class StageState : int32_t { None = 0, Selected = 1, Done = 2 };
