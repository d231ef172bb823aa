/*
 * Checks the typed settings layer over the engine's key-value store, where the default of a key
 * decides which kind is written and read. Writes refuse values of the wrong kind or not finite,
 * while reads bring stored numbers into the key's range, so many tests write to the store directly
 * to get past the first check and exercise the second. Later tests cover saturating sums and the
 * text forms of vectors and colours. The tests count on starting with an empty store.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>

#include "game/core/Data.h"
#include "tests/game/core/GameFixture.h"

using namespace ExtensionTypeCast;
using DataTest = GameFixture;

TEST_F(DataTest, FreshInstallReadsTheDefaults) {
    EXPECT_EQ(I(Data::Level), 1);
    EXPECT_TRUE(B(Data::IsWin));
    EXPECT_EQ(Str(Data::PlayerName), "Player");
    // -1 is a legal value for this key, unlike the other integer keys here, whose reads stop at 0
    // or 1.
    EXPECT_EQ(I(Data::LevelIdx), -1);
    EXPECT_TRUE(B(Data::IsVibration));
    EXPECT_EQ(F(Data::Best), 0);
    EXPECT_EQ(std::string(DataName(Data::PlayerSkinIdx)), "PlayerSkinIdx");
}

TEST_F(DataTest, WritesUseTheKindOfTheDefault) {
    auto& store = engine::Store::Current();
    ExtensionData::Set(Data::IsVibration, false);
    // Booleans are stored as integers. The fallback 7 is neither 0 nor 1, so reading 0 proves that
    // the write happened.
    EXPECT_EQ(store.GetInt("IsVibration", 7), 0);
    EXPECT_FALSE(B(Data::IsVibration));

    ExtensionData::Set(Data::Score, 12.5f);
    EXPECT_EQ(store.GetFloat("Score", -1), 12.5f);
    ExtensionData::Set(Data::Level, 3.0f);  // a float into an integer key is stored as the integer
    EXPECT_EQ(store.GetInt("Level", -1), 3);

    store.SetInt("IsWin", 2);  // only a stored 1 is true
    EXPECT_FALSE(B(Data::IsWin));

    engine::LogCapture log;
    ExtensionData::Set(Data::Level, std::string("ten"));
    // The refused text leaves the 3 written above in place.
    EXPECT_EQ(I(Data::Level), 3);
    EXPECT_EQ(log.Count(engine::LogKind::Error), 1);
    EXPECT_EQ(ExtensionData::Get<std::string>(Data::Level), "");  // wrong kind asked: empty, logged
    EXPECT_EQ(log.Count(engine::LogKind::Error), 2);
}

TEST_F(DataTest, ClearingTheStoreBringsEveryDefaultBack) {
    auto& store = engine::Store::Current();
    ExtensionData::Set(Data::Coin, 99);
    ExtensionData::Set(Data::PlayerName, std::string("Zoë"));
    store.SetInt("ISRPED", 1);
    store.DeleteAll();
    // The defaults live in the code and not in the store, so wiping it needs no seeding
    // afterwards.
    EXPECT_EQ(I(Data::Coin), 0);
    EXPECT_EQ(Str(Data::PlayerName), "Player");
    EXPECT_EQ(store.GetInt("ISRPED", 0), 0);
}

TEST_F(DataTest, NumbersThatAreNotFiniteAreRefusedAndIntegersSaturate) {
    auto& store = engine::Store::Current();
    ExtensionData::Set(Data::Level, 4);
    ExtensionData::Set(Data::Best, 7.5f);
    engine::LogCapture log;
    ExtensionData::Set(Data::Level, NAN);
    ExtensionData::Set(Data::Best, INFINITY);
    ExtensionData::Set(Data::IsWin, NAN);
    EXPECT_EQ(log.Count(engine::LogKind::Error), 3);
    EXPECT_EQ(I(Data::Level), 4);
    EXPECT_EQ(F(Data::Best), 7.5f);
    // A refused write must not create the key either.
    EXPECT_FALSE(store.HasKey("IsWin"));

    // 3e9 lies beyond INT_MAX (2147483647) and stops there; -2.7 is truncated toward zero, not
    // floored to -3. 16777217 is 2^24 + 1, which a float cannot hold: an integer passed through
    // float would come back as 16777216.
    const std::pair<DataValue, int> cases[] = {{3e9f, INT_MAX}, {-3e9f, INT_MIN}, {-2.7f, -2}, {16777217, 16777217}};
    for (const auto& [value, stored] : cases) {
        ExtensionData::Set(Data::Coin, value);
        // Read from the store itself, because the typed read clamps coins: the stored -2 would
        // come back as 0 and hide what was written.
        EXPECT_EQ(store.GetInt("Coin", 0), stored) << stored;
    }
}

TEST_F(DataTest, StoredNumbersFromAnEditedStoreAreClampedWhenRead) {
    auto& store = engine::Store::Current();
    struct IntCase {
        Data key;
        int stored, read;
    };
    // The lower bound differs by key: 1 for Level, 0 for Coin, Diamond and PlayerSkinIdx, -1 for
    // LevelIdx. A value inside the range, such as level 42, passes through unchanged.
    const IntCase ints[] = {
        {Data::Level, INT_MAX, kMaxLevel}, {Data::Level, 0, 1},     {Data::Level, INT_MIN, 1},
        {Data::Level, 42, 42},             {Data::Coin, -5, 0},     {Data::Coin, INT_MAX, kMaxCoins},
        {Data::Diamond, INT_MIN, 0},       {Data::LevelIdx, -7, -1}, {Data::PlayerSkinIdx, -1, 0},
    };
    for (const auto& c : ints) {
        store.SetInt(DataName(c.key), c.stored);
        EXPECT_EQ(I(c.key), c.read) << DataName(c.key) << " " << c.stored;
    }
    struct FloatCase {
        Data key;
        float stored, read;
    };
    // Values that are not finite read as 0, even positive infinity, and do not go to the nearest
    // bound; a finite 1e30 does stop at kMaxScore.
    const FloatCase floats[] = {
        {Data::Best, NAN, 0},        {Data::Best, INFINITY, 0},  {Data::Best, -INFINITY, 0},
        {Data::Best, -3, 0},         {Data::Best, 1e30f, kMaxScore}, {Data::Score, 12.5f, 12.5f},
    };
    for (const auto& c : floats) {
        store.SetFloat(DataName(c.key), c.stored);
        // NaN compares unequal to everything, so one slipping through would fail here.
        EXPECT_EQ(F(c.key), c.read) << DataName(c.key) << " " << c.stored;
    }
    // The marker style stays one of the styles; the colour's channels stay 0..1.
    const IntCase styles[] = {{Data::followType, 9, 6}, {Data::followType, -2, 0}, {Data::followType, 5, 5}};
    for (const auto& c : styles) {
        store.SetInt(DataName(c.key), c.stored);
        EXPECT_EQ(I(c.key), c.read) << c.stored;
    }
    struct ColourCase {
        const char* stored;
        engine::Color read;
    };
    // Channels are repaired one by one: 2 becomes 1 and -1 becomes 0, while nan and inf become 0
    // and leave their neighbours as stored.
    const ColourCase colours[] = {
        {"RGBA(2.000, -1.000, 0.500, 1.000)", {1, 0, 0.5f, 1}},
        {"RGBA(nan, inf, 0.250, 0.500)", {0, 0, 0.25f, 0.5f}},
    };
    for (const auto& c : colours) {
        store.SetString(DataName(Data::playerCol), c.stored);
        EXPECT_EQ(ExtensionTypeCast::Col(Data::playerCol), c.read) << c.stored;
    }
}

// A value of another kind than the key's (an edited store) reads as the
// default, and the log says so once, as it does for a number out of range.
TEST_F(DataTest, AValueOfAnotherKindReadsAsTheDefaultAndIsSaid) {
    auto& store = engine::Store::Current();
    struct Case {
        Data key;
        // A callable, so that the write happens in the loop just before its own read; two rows
        // write to the same key.
        std::function<void()> store;
        DataValue read;
        const char* said;
    };
    const Case cases[] = {
        {Data::Level, [&] { store.SetString("Level", "7"); }, 1, "the stored Level is a text, not a whole number"},
        {Data::Level, [&] { store.SetFloat("Level", 7.5f); }, 1, "the stored Level is a decimal number, not a whole"},
        {Data::Score, [&] { store.SetInt("Score", 5); }, 0.0f, "the stored Score is a whole number, not a decimal"},
        {Data::PlayerName, [&] { store.SetInt("PlayerName", 3); }, std::string("Player"),
         "the stored PlayerName is a whole number, not a text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        c.store();
        // Capture starts after the write, so the count covers the messages of the reads alone.
        engine::LogCapture log;
        EXPECT_EQ(ExtensionData::GetValue(c.key), c.read);
        EXPECT_TRUE(log.Contains(engine::LogKind::Warning, c.said));
        ExtensionData::GetValue(c.key);
        // The second read of the same value adds nothing. Once does not mean once per key, though:
        // the second row stores another wrong kind under Level and must warn again.
        EXPECT_EQ(log.Count(engine::LogKind::Warning), 1) << "said once";
    }
}

// Amounts added saturate at the ends of their range, whatever is added.
TEST_F(DataTest, AmountsAddedStopAtTheirBounds) {
    struct Case {
        Data key;
        int value;
        long long amount;
        int sum;
    };
    // The sum is clamped to the key's range without overflowing on the way: 30 - 50 coins gives 0,
    // and INT_MIN plus LLONG_MIN gives 0 too. IsWin stops at INT_MAX.
    const Case cases[] = {
        {Data::Coin, kMaxCoins, 50, kMaxCoins},      {Data::Coin, kMaxCoins - 10, 50, kMaxCoins},
        {Data::Coin, 120, 50, 170},                  {Data::Coin, 30, -50, 0},
        {Data::Coin, INT_MAX, INT_MAX, kMaxCoins},   {Data::Coin, INT_MIN, LLONG_MIN, 0},
        {Data::Diamond, kMaxDiamonds, 1, kMaxDiamonds}, {Data::Level, kMaxLevel, 1, kMaxLevel},
        {Data::Level, 1, -1, 1},                     {Data::IsWin, INT_MAX, 1, INT_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExtensionData::AddedWithin(c.key, c.value, c.amount), c.sum)
            << DataName(c.key) << " " << c.value << " + " << c.amount;
}

TEST_F(DataTest, VectorAndColourKindsRoundTripThroughTheirTextForms) {
    using namespace engine;
    auto& store = Store::Current();
    struct Case {
        DataValue def, value;
        const char* text;  // the stored form of `value`
    };
    const Case cases[] = {
        {Vector2(0, 0), Vector2(1, 2.5f), "(1, 2.5)"},
        {Vector2Int(0, 0), Vector2Int(-3, 4), "(-3, 4)"},
        {Vector3(0, 0, 0), Vector3(1, -2, 0.25f), "(1, -2, 0.25)"},
        {Vector3Int(0, 0, 0), Vector3Int(1, 2, 3), "(1, 2, 3)"},
        {Vector4(0, 0, 0, 0), Vector4(1, 2, 3, 4), "(1, 2, 3, 4)"},
        {Color(0, 0, 0, 0), Color(1, 0.5f, 0.25f, 1), "RGBA(1.000, 0.500, 0.250, 1.000)"},
    };
    for (const Case& c : cases) {
        // The variant's index differs per kind, so no case reads a key that another has written.
        const std::string key = "k" + std::to_string(c.def.index());
        // The nonzero value is passed as the fallback here, so getting it back cannot be mistaken
        // for a zeroed result.
        EXPECT_EQ(ExtensionData::GetAs(key, c.value), c.value) << c.text;  // absent: the default
        // The default's part here is to set the kind; what gets stored is the value.
        ExtensionData::SetAs(key, c.def, c.value);
        EXPECT_EQ(store.GetString(key, ""), c.text);
        EXPECT_EQ(ExtensionData::GetAs(key, c.def), c.value) << c.text;
    }
    // Missing pieces are 0; a piece that does not parse is 0.
    const std::pair<const char*, Vector3> texts[] = {
        {"(1, 2)", Vector3(1, 2, 0)}, {"3", Vector3(3, 0, 0)}, {"", Vector3(0, 0, 0)}, {"(x, 2, nan)", Vector3(0, 2, 0)}};
    for (auto [text, want] : texts) {
        store.SetString("v3", text);
        // The nines must not appear: a key that exists is parsed even when its text is empty, and
        // missing pieces become 0 without being filled from the default.
        EXPECT_EQ(ExtensionData::GetAs("v3", Vector3(9, 9, 9)), DataValue(want)) << text;
    }
    store.SetString("col", "RGBA(0.1, 0.2)");
    EXPECT_EQ(ExtensionData::GetAs("col", Color(1, 1, 1, 1)), DataValue(Color(0.1f, 0.2f, 0, 0)));

    engine::LogCapture log;
    ExtensionData::SetAs("v3", Vector3(0, 0, 0), Vector2(1, 2));  // another kind than the default's
    // The refused write leaves the last text of the loop above.
    EXPECT_EQ(store.GetString("v3", ""), "(x, 2, nan)");
    EXPECT_EQ(log.Count(engine::LogKind::Error), 1);
}
