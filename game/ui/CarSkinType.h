#pragma once
#include <cstdint>

// A car skin; the value is the index in the player car's skin textures.
enum class CarSkinType : int32_t { Car1 = 0, Car2, Car3, Car4, Car5, Car6, Car7, Car8, Car9 };
