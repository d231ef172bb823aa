/*
 * Compares a key exactly, case included, with the fixed names, then tests for digits only.
 */
#include "game/track/StoreKeys.h"

#include <algorithm>
#include <cctype>

#include "game/core/Data.h"

namespace StoreKeys {

bool IsReserved(std::string_view key) {
    for (const char* name : EnumNames<Data>::names)
        if (key == name) return true;
    if (key == DataKeys::LevelZero || key == DataKeys::Replay || key == DataKeys::KindA || key == DataKeys::KindB ||
        key == DataKeys::KindC)
        return true;
    // all_of is true for an empty range, so "" needs its own test.
    return !key.empty() &&
           std::all_of(key.begin(), key.end(), [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); });
}

}  // namespace StoreKeys
