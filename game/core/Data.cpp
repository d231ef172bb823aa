/*
 * Reads and writes the game's saved values in a key-value store, using the kind of each key's
 * default to decide how a value is encoded. Set and GetValue find the default in
 * GameController::Datas and pass it to SetAs and GetAs, which visit it and pick the matching store
 * call. Vectors and colours travel as text. Writing refuses values of the wrong kind; reading
 * repairs what it finds by falling back to the default and clamping, without writing the repaired
 * value back.
 */
#include "game/core/Data.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/log/Log.h"
#include "engine/log/LogText.h"
#include "engine/storage/Store.h"
#include "game/core/GameController.h"
#include "game/core/GameWorld.h"
#include "game/standings/FollowType.h"
#include "util/ExtensionTypeCast.h"

namespace {

// DataName indexes the name table by enum value, so a new key needs its name at the same position.
// This check catches a missing name, not a wrong order.
static_assert(EnumNames<Data>::names.size() == kDataCount);

// Double holds every int and float exactly, so nothing is lost before SetAs converts to the key's
// kind. Texts, vectors and colours give nullopt.
std::optional<double> AsNumber(const DataValue& v) {
    if (auto b = std::get_if<bool>(&v)) return *b ? 1.0 : 0.0;
    if (auto i = std::get_if<int>(&v)) return *i;
    if (auto f = std::get_if<float>(&v)) return *f;
    return std::nullopt;
}

// The text form of a vector or colour value, when `v` is one of that kind.
template <class T>
std::optional<std::string> TextOf(const DataValue& v) {
    // Only the exact kind matches: a Vector2 offered to a Vector3 key gives nullopt and is
    // refused.
    if (auto t = std::get_if<T>(&v)) return ExtensionTypeCast::Str(*t);
    return std::nullopt;
}

// Left without a general body, so a new DataValue kind stored as text needs its own specialization
// here.
template <class T>
T Parse(const std::string& s);
template <> engine::Vector2 Parse(const std::string& s) { return ExtensionTypeCast::V2(s); }
template <> engine::Vector2Int Parse(const std::string& s) { return ExtensionTypeCast::V2I(s); }
template <> engine::Vector3 Parse(const std::string& s) { return ExtensionTypeCast::V3(s); }
template <> engine::Vector3Int Parse(const std::string& s) { return ExtensionTypeCast::V3I(s); }
template <> engine::Vector4 Parse(const std::string& s) { return ExtensionTypeCast::V4(s); }
template <> engine::Color Parse(const std::string& s) { return ExtensionTypeCast::Col(s); }

void Refuse(const std::string& name, const char* why) { engine::Log::Error("Data.Set(" + name + "): " + why); }

// Keeps a stored number inside the key's range, saying so when it was not
// (once per key and value: the shop reads the coins every frame).
template <class T>
T Clamped(Data key, T value) {
    std::optional<DataRange> range = RangeOf(key);
    if (!range) return value;
    // A stored Level of 0 becomes 1, and 2,000,000,000 coins become 999,999,999. The comparison
    // runs in double, so the int limits are exact.
    T clamped = static_cast<T>(std::clamp(static_cast<double>(value), range->low, range->high));
    // insert reports true only for a pair not seen before, which limits the warning to one per key
    // and value. The store keeps the bad number, so every later read clamps it again.
    if (clamped != value && GameWorld::Get().saidOutOfRange.insert({key, static_cast<double>(value)}).second) {
        engine::Log::Warning(std::string("Data: the stored ") + DataName(key) + " (" + std::to_string(value) +
                             ") is out of range; using " + std::to_string(clamped));
    }
    return clamped;
}

const char* KindWords(engine::KeyValueStore::Kind kind) {
    switch (kind) {
        case engine::KeyValueStore::Kind::Int: return "a whole number";
        case engine::KeyValueStore::Kind::Float: return "a decimal number";
        case engine::KeyValueStore::Kind::String: return "a text";
        case engine::KeyValueStore::Kind::Absent: break;
    }
    return "nothing";
}

// A value stored as another kind than the key's (an edited store) reads as
// the default; said once per key and kind, as the shop reads every frame.
void SayIfOtherKind(const engine::KeyValueStore& store, const std::string& name, const DataValue& def) {
    using Kind = engine::KeyValueStore::Kind;
    const Kind stored = store.KindOf(name);
    // Switches share the store's integer kind with whole numbers, and every kind that is not bool,
    // int or float is expected as text. This must agree with the store calls in SetAs and GetAs.
    const Kind wanted = std::holds_alternative<bool>(def) || std::holds_alternative<int>(def) ? Kind::Int
                        : std::holds_alternative<float>(def)                                 ? Kind::Float
                                                                                             : Kind::String;
    if (stored == Kind::Absent || stored == wanted) return;
    if (!GameWorld::Get().saidOtherKind.insert({name, static_cast<int>(stored)}).second) return;
    engine::Log::Warning("Data: the stored " + engine::LogSafe(name) + " is " + KindWords(stored) + ", not " +
                         KindWords(wanted) + "; using its default");
}

}  // namespace

// The upper end for followType is the last index of its name table, so it grows with the
// enumeration. LevelIdx alone may go below zero, down to -1.
std::optional<DataRange> RangeOf(Data key) {
    switch (key) {
        case Data::Level: return DataRange{1, kMaxLevel};
        case Data::Coin: return DataRange{0, kMaxCoins};
        case Data::Diamond: return DataRange{0, kMaxDiamonds};
        case Data::PlayerSkinIdx: return DataRange{0, INT_MAX};
        case Data::LevelIdx: return DataRange{-1, INT_MAX};
        case Data::followType: return DataRange{0, static_cast<double>(EnumNames<FollowType>::names.size() - 1)};
        case Data::Score:
        case Data::Best: return DataRange{0, kMaxScore};
        default: return std::nullopt;
    }
}

const char* DataName(Data key) {
    auto i = static_cast<int>(key);
    // The bounds test comes first because a number cast to Data may lie outside the table.
    return i >= 0 && i < kDataCount ? EnumNames<Data>::names[static_cast<size_t>(i)] : "";
}

namespace ExtensionData {

void Set(Data key, const DataValue& value) {
    auto it = GameController::Datas.find(key);
    // A key without a registered default is ignored silently, since there is no kind to encode by.
    // GetValue answers the same case with DataValue{}, which is a bool holding false.
    if (it == GameController::Datas.end()) return;
    SetAs(DataName(key), it->second, value);
}

void SetAs(const std::string& name, const DataValue& def, const DataValue& value) {
    engine::KeyValueStore& store = engine::Store::Current();
    // The visit runs over the default, not the value, so D is the key's kind and each branch
    // compiles only for the kinds it serves.
    std::visit(
        [&](const auto& d) {
            using D = std::decay_t<decltype(d)>;
            if constexpr (std::is_same_v<D, bool> || std::is_same_v<D, int> || std::is_same_v<D, float>) {
                std::optional<double> n = AsNumber(value);
                if (!n) return Refuse(name, "a number or switch was expected");
                // A NaN or infinity would stick in the store (a NaN best is never beaten).
                if (!std::isfinite(*n)) return Refuse(name, "the number is not finite");
                // Any non-zero number switches on, so 0.5 is stored as 1, the one value GetAs
                // reads as true.
                if constexpr (std::is_same_v<D, bool>) store.SetInt(name, *n != 0 ? 1 : 0);
                // For example -2.9 is stored as -2 and 3e9 as 2147483647. The clamp has to precede
                // the cast, as casting a double beyond the int range is undefined.
                if constexpr (std::is_same_v<D, int>)  // toward zero, saturating (in double: ints stay exact)
                    store.SetInt(name, static_cast<int>(std::clamp(std::trunc(*n), double(INT_MIN), double(INT_MAX))));
                if constexpr (std::is_same_v<D, float>) store.SetFloat(name, static_cast<float>(*n));
            } else if constexpr (std::is_same_v<D, std::string>) {
                // No conversion here: a number offered to a text key is refused, not turned into
                // text.
                auto s = std::get_if<std::string>(&value);
                if (!s) return Refuse(name, "a text was expected");
                store.SetString(name, *s);
            } else {
                std::optional<std::string> text = TextOf<D>(value);
                if (!text) return Refuse(name, "a value of the key's own kind was expected");
                store.SetString(name, *text);
            }
        },
        def);
}

DataValue GetValue(Data key) {
    auto it = GameController::Datas.find(key);
    if (it == GameController::Datas.end()) return DataValue{};
    DataValue value = GetAs(DataName(key), it->second);
    // get_if gives null for any other kind, so at most one of these three repairs applies.
    // Switches, texts and vectors pass through as read.
    if (int* i = std::get_if<int>(&value)) *i = Clamped(key, *i);
    if (float* f = std::get_if<float>(&value)) *f = Clamped(key, *f);
    if (engine::Color* c = std::get_if<engine::Color>(&value)) {
        // A damaged text must not paint the car with NaN or out-of-range channels.
        for (float* ch : {&c->r, &c->g, &c->b, &c->a}) *ch = std::isfinite(*ch) ? std::clamp(*ch, 0.0f, 1.0f) : 0.0f;
    }
    return value;
}

DataValue GetAs(const std::string& name, const DataValue& def) {
    engine::KeyValueStore& store = engine::Store::Current();
    SayIfOtherKind(store, name, def);
    return std::visit(
        [&](const auto& d) -> DataValue {
            using D = std::decay_t<decltype(d)>;
            if constexpr (std::is_same_v<D, bool>) {
                // Only a stored 1 is true; any other integer reads as false.
                return store.GetInt(name, d ? 1 : 0) == 1;
            } else if constexpr (std::is_same_v<D, int>) {
                return store.GetInt(name, d);
            } else if constexpr (std::is_same_v<D, float>) {
                // A NaN (kept as NULL) or infinity from a damaged store would
                // stick: a NaN best is never beaten.
                float f = store.GetFloat(name, d);
                // The default also replaces a bad float here, before Clamped, because clamping
                // would let a NaN through.
                return std::isfinite(f) ? f : d;
            } else if constexpr (std::is_same_v<D, std::string>) {
                return store.GetString(name, d);
            } else {
                // The default is turned into text and parsed back when the key is absent, so Str
                // and Parse must stay inverses for a default to survive unchanged.
                return Parse<D>(store.GetString(name, ExtensionTypeCast::Str(d)));
            }
        },
        def);
}

int AddedWithin(Data key, int value, long long amount) {
    const DataRange range = RangeOf(key).value_or(DataRange{double(INT_MIN), double(INT_MAX)});
    // In long long: an int plus an int cannot overflow it.
    const long long sum = static_cast<long long>(value) + std::clamp<long long>(amount, INT_MIN, INT_MAX);
    // With 999,999,900 coins, adding 500 gives 999,999,999; with 50 coins, adding -80 gives 0. The
    // caller still has to store the result.
    return static_cast<int>(std::clamp<long long>(sum, static_cast<long long>(range.low), static_cast<long long>(range.high)));
}

void LogKindMismatch(Data key, const char* asked) {
    engine::Log::Error(std::string("Data.Get(") + DataName(key) + "): asked as " + asked +
                       ", which is not the kind of its default");
}

}  // namespace ExtensionData

namespace ExtensionTypeCast {
// None of these shorthands converts: I() on a key whose default is a bool logs an error and
// returns 0, even though Set would accept an int for that key.
bool B(Data key) { return ExtensionData::Get<bool>(key); }
int I(Data key) { return ExtensionData::Get<int>(key); }
float F(Data key) { return ExtensionData::Get<float>(key); }
std::string Str(Data key) { return ExtensionData::Get<std::string>(key); }
engine::Vector2 V2(Data key) { return ExtensionData::Get<engine::Vector2>(key); }
engine::Vector2Int V2I(Data key) { return ExtensionData::Get<engine::Vector2Int>(key); }
engine::Vector3 V3(Data key) { return ExtensionData::Get<engine::Vector3>(key); }
engine::Vector3Int V3I(Data key) { return ExtensionData::Get<engine::Vector3Int>(key); }
engine::Vector4 V4(Data key) { return ExtensionData::Get<engine::Vector4>(key); }
engine::Color Col(Data key) { return ExtensionData::Get<engine::Color>(key); }
}  // namespace ExtensionTypeCast
