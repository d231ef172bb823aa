#pragma once
// The store keys the game writes for itself. Names that end up as store keys
// (the shop items' object names) must not be one of these, or buying a skin
// would overwrite progress or the track layout.
#include <string_view>

namespace StoreKeys {

// True for the Data keys ("Coin", "Level", ...), "LevelZero", "ISRPED", the
// terrain kinds "a", "b", "c" and the per-position layout keys (decimal
// digits only, "0", "1", ..., "007" included: digits are never safe).
bool IsReserved(std::string_view key);

}  // namespace StoreKeys
