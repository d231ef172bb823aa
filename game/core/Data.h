#pragma once
// The persisted progress: the Data keys with their defaults, typed reads and
// writes over the store, and the store keys other parts use directly.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <variant>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "engine/math/Vector4.h"
#include "util/EnumNames.h"

// The store key of a member is its name (see DataName).
enum class Data : int32_t {
    IsWin = 0,
    Score = 1,
    Best = 2,
    Level = 3,
    Diamond = 4,
    Coin = 5,
    PlayerName = 6,
    IsVibration = 7,
    PlayerSkinIdx = 8,
    LevelIdx = 9,
    // Named as the game controller's fields they persist, which the
    // settings panel binds by name.
    playerCol = 10,   // the player's colour (car paint, standings, marker)
    followType = 11,  // the racers' label and marker style
};

inline constexpr int kDataCount = 12;

// The sane ranges of the stored numbers: values from an edited or damaged
// store are clamped into them when read, amounts added to saturate at them,
// and the settings panel refuses numbers outside them.
inline constexpr int kMaxLevel = 99999;
inline constexpr float kMaxScore = 1e9f;
// Far beyond any play, and far enough below the int limit that a reward
// added on top of a full purse can never overflow.
inline constexpr int kMaxCoins = 999'999'999;
inline constexpr int kMaxDiamonds = 999'999'999;

template <>
struct EnumNames<Data> {
    static constexpr std::array names{"IsWin",      "Score",       "Best",          "Level",   "Diamond",
                                      "Coin",       "PlayerName",  "IsVibration",   "PlayerSkinIdx", "LevelIdx",
                                      "playerCol",  "followType"};
};

// "IsWin", "Score", ...; empty for a value outside the enumeration.
const char* DataName(Data key);

// The range a stored number of the key is kept in, both ends included;
// nullopt for keys without one (switches, texts, colours).
struct DataRange {
    double low, high;
};
std::optional<DataRange> RangeOf(Data key);

// A boxed value of one of the kinds the store knows how to encode.
using DataValue = std::variant<bool, int, float, std::string, engine::Vector2, engine::Vector2Int, engine::Vector3,
                               engine::Vector3Int, engine::Vector4, engine::Color>;

// Store keys written and read directly (integer slot, 0 when absent).
namespace DataKeys {
inline constexpr const char* LevelZero = "LevelZero";  // 1 once the first-launch analytics pair went out
inline constexpr const char* Replay = "ISRPED";        // 1: the next track build reuses the stored layout
inline constexpr const char* KindA = "a";              // the level's three terrain kinds
inline constexpr const char* KindB = "b";
inline constexpr const char* KindC = "c";
// Sound switches of the settings panel (keys of our own; no Data member).
inline constexpr const char* SoundOn = "SoundOn";          // 1 on (default), 0 off
inline constexpr const char* SoundVolume = "SoundVolume";  // 0..1, default 1
}  // namespace DataKeys

namespace ExtensionData {

// Stores `value` under the key's name, encoded by the kind of the key's
// default (not of `value`): numbers convert between bool, int and float; a
// value of an unrelated kind, or a number that is not finite, is refused
// with a logged error and the stored value is kept.
void Set(Data key, const DataValue& value);

// Reads the key as its default's kind, falling back to the default (a value
// stored as another kind is said once and reads as the default); numbers
// are clamped to the key's sane range, a stored float that is not finite
// reads as absent.
DataValue GetValue(Data key);

// The encoding of Set and GetValue for any store key and default, vector and
// colour kinds included.
void SetAs(const std::string& storeKey, const DataValue& def, const DataValue& value);
DataValue GetAs(const std::string& storeKey, const DataValue& def);

void LogKindMismatch(Data key, const char* asked);

// `value` + `amount` kept inside the key's range: saturating at its ends,
// never overflowing (a key without a range saturates at the int limits).
int AddedWithin(Data key, int value, long long amount);

// Reads the key as T; T must be the kind of the key's default, otherwise the
// default of T is returned and an error logged.
template <class T>
T Get(Data key) {
    DataValue v = GetValue(key);
    if (const T* t = std::get_if<T>(&v)) return *t;
    LogKindMismatch(key, typeid(T).name());
    return T{};
}

}  // namespace ExtensionData

// Typed shorthands over Get; the text forms of vectors and colours live in
// util/ExtensionTypeCast.h, in the same namespace.
namespace ExtensionTypeCast {
bool B(Data key);
int I(Data key);
float F(Data key);
std::string Str(Data key);
engine::Vector2 V2(Data key);
engine::Vector2Int V2I(Data key);
engine::Vector3 V3(Data key);
engine::Vector3Int V3I(Data key);
engine::Vector4 V4(Data key);
engine::Color Col(Data key);
}  // namespace ExtensionTypeCast
