/*
 * Runs the layout builder on fixed inputs and compares the tile chain and the store writes it
 * returns. Random draws come from a script, so a row of a table fixes both the coins and the
 * expected result. MakeInput turns a row into an Input whose store is a plain map, Lay builds from
 * it, and ExpectLayout checks tiles, finish and writes. The replay tests feed one layout's writes
 * back in as the next one's store, with the ISRPED flag set to 1. The smaller rules (kind table,
 * obstacle picks, cycling, reserved keys) are tested on their own.
 */
#include "game/track/TrackLayout.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/math/Random.h"

namespace {

using namespace TrackLayout;
using engine::Random;
using Writes = std::vector<std::pair<std::string, int>>;

constexpr double kHeads = 0.0;  // a coin that comes up true (Rnd::Bool draws below 0.5)
constexpr double kTails = 1.0;

// What a layout looks like, in a form a table can state.
struct Expected {
    // The finish tile is left out of this list; its kind and position have fields of their own.
    std::vector<int> kinds;  // ordinary tiles in order
    float firstZ = -20;      // tiles are 40 apart from here
    int finishKind = 0;
    // One more step of 40 after the last ordinary tile: with two tiles from -20 this is -20 + 2 *
    // 40 = 60, with six it is 220.
    float finishZ = 0;
    std::vector<int> middle;     // indices of tiles with the middle marker
    // Left empty, this means "not checked", not "no obstacles"; see ExpectLayout.
    std::vector<int> obstacles;  // per ordinary tile, -1 none
    Writes writes;
};

// A non-empty store is what makes the input a replay, so a test asks for one simply by passing
// stored keys.
Input MakeInput(int level, Kinds k, bool bumper = false, std::map<std::string, int> stored = {}) {
    Input in;
    in.level = level;
    in.isBumperMode = bumper;
    in.kinds = k;
    in.howMuchTiles = level < 4 ? 3 : 5;
    in.obstacleTypes = {7, 8, 9};
    in.replay = !stored.empty();
    // The map is captured by value because the reader is called after this function has returned.
    // A key that is not there gives nullopt, which keeps "missing" apart from a stored 0.
    in.read = [stored](const std::string& key) -> std::optional<int> {
        auto it = stored.find(key);
        if (it == stored.end()) return std::nullopt;
        return it->second;
    };
    return in;
}

// The ASSERT lines leave only this helper, not the calling test, but they keep the code below from
// using an absent finish or from computing on an empty chain.
void ExpectLayout(const Layout& l, const Expected& e) {
    ASSERT_TRUE(l.built);
    ASSERT_FALSE(l.tiles.empty());
    const Tile* fin = l.Finish();
    ASSERT_NE(fin, nullptr);
    EXPECT_EQ(fin->kind, e.finishKind);
    EXPECT_EQ(fin->z, e.finishZ);
    std::vector<int> kinds, middle, obstacles;
    // Stops one short of the end: the last tile is the finish, checked above, and no tile before
    // it may carry the finish flag.
    for (std::size_t i = 0; i + 1 < l.tiles.size(); ++i) {
        const Tile& t = l.tiles[i];
        kinds.push_back(t.kind);
        // Exact comparison of floats is fine here, since small whole numbers are represented
        // without rounding.
        EXPECT_EQ(t.z, e.firstZ + 40.0f * static_cast<float>(i)) << "tile " << i;
        EXPECT_FALSE(t.finish);
        if (t.middle) middle.push_back(static_cast<int>(i));
        obstacles.push_back(t.obstacle);
    }
    EXPECT_EQ(kinds, e.kinds);
    EXPECT_EQ(middle, e.middle);
    if (!e.obstacles.empty()) {
        EXPECT_EQ(obstacles, e.obstacles);
    }
    // Writes are compared as a sequence, so their order and any repeated key count too, not just
    // the final values.
    EXPECT_EQ(l.writes, e.writes);
}

struct LayoutCase {
    const char* name;
    int level;
    bool bumper;
    Kinds kinds;  // as first activation chose them
    std::vector<double> draws;
    Expected expected;
};

// GoogleTest finds this overload by the argument's namespace and prints the case name in failures
// instead of the raw bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class NewLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(NewLayouts, LayTheChainTheRulesGive) {
    const LayoutCase& c = GetParam();
    // The script has to be in force while Lay runs, as the draws are consumed there in order.
    Random::ScopedScript script(c.draws);
    const Layout l = Lay(MakeInput(c.level, c.kinds, c.bumper));
    ExpectLayout(l, c.expected);
    // A draw left over would mean the builder took another path than the case describes, even if
    // the tiles happened to match.
    EXPECT_EQ(Random::ScriptLeft(), 0u) << "every scripted draw is used";
    EXPECT_TRUE(l.boolFirstTile);
}

// The flag reset that ends each new layout's writes, and the only write expected of a replay or of
// a bumper level.
const Writes kClear{{"ISRPED", 0}};

// Builds the expected writes in order: the chosen kinds if given, then each tile's index as text
// with its kind, then the flag. Keys({0, 1, 1}, {{"a", 0}, {"b", 1}}) gives a=0, b=1, "0"=0,
// "1"=1, "2"=1, ISRPED=0.
Writes Keys(std::vector<int> kinds, Writes before = {}) {
    Writes w = std::move(before);
    for (std::size_t i = 0; i < kinds.size(); ++i) w.emplace_back(std::to_string(i), kinds[i]);
    w.emplace_back("ISRPED", 0);
    return w;
}

// In the first levels the coin changes only the order of the tiles; a and b are stored the same
// either way, and the finish has its own key "2". The standard rows store keys for the six
// ordinary tiles only. In the bumper row, draw 2 takes 9 from {7, 8, 9}, draw 0 takes 7 from {7,
// 8}, and 8 is left for the last tile. The final lambda makes the names part of the test names, so
// they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Track, NewLayouts,
    ::testing::Values(
        // First levels: two kinds alternate, the finish repeats the last one.
        LayoutCase{"Level1FirstKindByCoin", 1, true, {0, 1, 2}, {kHeads},
                   {{0, 1}, -20, 1, 60, {1}, {}, Keys({0, 1, 1}, {{"a", 0}, {"b", 1}})}},
        LayoutCase{"Level1OtherCoin", 1, true, {0, 1, 2}, {kTails},
                   {{1, 0}, -20, 0, 60, {1}, {}, Keys({1, 0, 0}, {{"a", 0}, {"b", 1}})}},
        LayoutCase{"Level3UsesAsphaltAndIce", 3, false, {0, 1, 2}, {kHeads},
                   {{0, 2}, -20, 2, 60, {1}, {}, Keys({0, 2, 2}, {{"a", 0}, {"b", 2}})}},
        // Bumper level: basic tiles, one obstacle type per tile after the first, nothing stored but the flag.
        LayoutCase{"Level5Bumper", 5, true, {0, 1, 2}, {2, 0, 1},
                   {{0, 0, 0, 0}, -20, 0, 140, {}, {-1, 9, 7, 8}, kClear}},
        LayoutCase{"Level10WithoutBumperModeIsStandard", 10, false, {0, 3, 2}, {},
                   {{0, 3, 2, 3, 2, 3}, -20, 3, 220, {}, {}, Keys({0, 3, 2, 3, 2, 3})}},
        LayoutCase{"Level8CyclesThreeKinds", 8, false, {1, 3, 2}, {},
                   {{1, 3, 2, 1, 3, 2}, -20, 1, 220, {}, {}, Keys({1, 3, 2, 1, 3, 2})}},
        // The basic kind is placed once; later turns skip it.
        LayoutCase{"Level12SkipsTheSecondBasicTile", 12, false, {0, 4, 2}, {},
                   {{0, 4, 2, 4, 2, 4}, -20, 4, 220, {}, {}, Keys({0, 4, 2, 4, 2, 4})}},
        LayoutCase{"Level16BasicKindAsC", 16, false, {3, 5, 0}, {},
                   {{3, 5, 0, 3, 5, 3}, -20, 3, 220, {}, {}, Keys({3, 5, 0, 3, 5, 3})}}),
    [](const auto& info) { return std::string(info.param.name); });

// One case for each pair that can be equal: a and b, b and c, a and c. Outside a replay such kinds
// are refused, and the empty writes show that the store is left as it was.
TEST(TrackLayout, KindsThatRepeatBuildNothing) {
    for (Kinds k : {Kinds{1, 1, 2}, Kinds{1, 2, 2}, Kinds{2, 1, 2}}) {
        const Layout l = Lay(MakeInput(8, k));
        EXPECT_FALSE(l.built);
        EXPECT_TRUE(l.tiles.empty());
        EXPECT_TRUE(l.writes.empty());
    }
}

TEST(TrackLayout, ReplayRebuildsTheStoredChainAndClearsTheFlag) {
    struct Case {
        int level;
        Kinds kinds;
        std::vector<double> draws;
    };
    // Covers a plain three-kind cycle, a cycle that skips the basic kind, and a first level whose
    // order depends on a coin.
    for (const Case& c : {Case{8, {1, 3, 2}, {}}, Case{12, {0, 4, 2}, {}}, Case{2, {0, 1, 2}, {kTails}}}) {
        Layout first;
        {
            // The script ends with this block, so the replay below gets no scripted coin and must
            // find the order in the store.
            Random::ScopedScript script(c.draws);
            first = Lay(MakeInput(c.level, c.kinds));
        }
        std::map<std::string, int> stored;
        for (const auto& [key, value] : first.writes) stored[key] = value;
        // The first layout wrote 0 here; the replay input needs the flag set again.
        stored["ISRPED"] = 1;
        Kinds replayKinds = c.kinds;
        // Two kinds are restored from the store, and 7, which has no tag, goes in for c to show
        // that it has no influence.
        if (c.level <= 3) replayKinds = {stored["a"], stored["b"], 7};  // c is not used below level 4
        const Layout again = Lay(MakeInput(c.level, replayKinds, false, stored));
        EXPECT_TRUE(again.note.empty()) << again.note;
        ASSERT_EQ(again.tiles.size(), first.tiles.size()) << "level " << c.level;
        for (std::size_t i = 0; i < first.tiles.size(); ++i) {
            EXPECT_EQ(again.tiles[i].kind, first.tiles[i].kind) << "level " << c.level << " tile " << i;
            EXPECT_EQ(again.tiles[i].z, first.tiles[i].z);
            EXPECT_EQ(again.tiles[i].finish, first.tiles[i].finish);
            EXPECT_EQ(again.tiles[i].middle, first.tiles[i].middle);
        }
        EXPECT_EQ(again.writes, kClear);
    }
}

TEST(TrackLayout, DamagedStoredLayoutBuildsANewOne) {
    struct Case {
        const char* what;
        Kinds kinds;
        std::map<std::string, int> stored;
    };
    // The chain that level 8 stores for kinds {1, 3, 2}; each damaged case departs from it.
    const std::map<std::string, int> good{{"0", 1}, {"1", 3}, {"2", 2}, {"3", 1}, {"4", 3}, {"5", 2}};
    // Both helpers change a copy, so one case's damage does not reach the next.
    auto with = [&](const char* key, int v) {
        auto s = good;
        s[key] = v;
        return s;
    };
    auto without = [&](const char* key) {
        auto s = good;
        s.erase(key);
        return s;
    };
    const std::vector<Case> cases{
        {"missing tile", {1, 3, 2}, without("4")},
        {"kind out of range", {1, 3, 2}, with("2", 6)},
        {"negative kind", {1, 3, 2}, with("0", -1)},
        // 0 is not among the level's kinds: the cycle could never leave it.
        {"basic kind that never leaves", {1, 3, 2}, {{"0", 0}, {"1", 0}, {"2", 0}, {"3", 0}, {"4", 0}, {"5", 0}}},
    };
    for (const Case& c : cases) {
        auto stored = c.stored;
        stored["ISRPED"] = 1;
        const Layout l = Lay(MakeInput(8, c.kinds, false, stored));
        // The note is how a caller learns that the stored layout was dropped; an intact replay
        // leaves it empty.
        EXPECT_FALSE(l.note.empty()) << c.what;
        EXPECT_EQ(l.build, Build::Standard) << c.what;
        // The given kinds are still usable and are kept, so no a, b or c is written and only the
        // tile keys are stored afresh.
        ExpectLayout(l, {{1, 3, 2, 1, 3, 2}, -20, 1, 220, {}, {}, Keys({1, 3, 2, 1, 3, 2})});
    }
    // Kinds that cannot build are chosen anew by the level table (level 8: one coin).
    Random::ScopedScript script({kHeads});
    // Unlike the refusal outside a replay, {2, 2, 2} here leads to a fresh choice: heads at level
    // 8 gives {1, 3, 2}, and the three kinds are written ahead of the tiles.
    const Layout l = Lay(MakeInput(8, {2, 2, 2}, false, {{"ISRPED", 1}}));
    ExpectLayout(l, {{1, 3, 2, 1, 3, 2}, -20, 1, 220, {}, {}, Keys({1, 3, 2, 1, 3, 2}, {{"a", 1}, {"b", 3}, {"c", 2}})});
    // A first level with a damaged store starts a new first-level layout.
    Random::ScopedScript script2({kHeads});
    // Stored kind 9 for tile 0 spoils the chain although a and b are good, so the coin is tossed
    // again; heads puts kind 0 first.
    const Layout first = Lay(MakeInput(1, {0, 1, 2}, false, {{"ISRPED", 1}, {"a", 0}, {"b", 1}, {"0", 9}}));
    EXPECT_FALSE(first.note.empty());
    ExpectLayout(first, {{0, 1}, -20, 1, 60, {1}, {}, Keys({0, 1, 1}, {{"a", 0}, {"b", 1}})});
}

TEST(TrackLayout, LevelTableDrawsCoinsInCellOrder) {
    struct Case {
        int level;
        std::vector<double> draws;
        Kinds kinds;
    };
    // The levels sit on both edges of each table row: up to 6, 7 to 10, 11 to 14, 15 to 18, and 19
    // upward. For 15 to 18 the second draw is a number, not a coin: 2 gives c = 2 and 0 gives c =
    // 0.
    const std::vector<Case> cases{
        {-3, {}, {0, 1, 2}},          {6, {}, {0, 1, 2}},
        {7, {kHeads}, {1, 3, 2}},     {10, {kTails}, {0, 3, 2}},
        {11, {kHeads, kTails}, {0, 4, 2}}, {14, {kTails, kHeads}, {1, 4, 3}},
        {15, {kHeads, 2}, {3, 5, 2}}, {18, {kTails, 0}, {4, 5, 0}},
        {19, {kHeads, kTails, kHeads}, {0, 3, 4}}, {400, {kTails, kHeads, kTails}, {1, 2, 5}},
    };
    for (const Case& c : cases) {
        Random::ScopedScript script(c.draws);
        EXPECT_EQ(ChooseKinds(c.level), c.kinds) << "level " << c.level;
        EXPECT_EQ(Random::ScriptLeft(), 0u) << "level " << c.level;
    }
    // Every outcome of every row gives three different kinds, so a standard build never refuses.
    for (int level = 1; level <= 25; ++level) {
        // The second draw also takes the value 2 because one row reads it as a number. Rows that
        // need fewer than three draws leave some over, so the remainder is not checked here.
        for (double d0 : {kHeads, kTails})
            for (double d1 : {kHeads, kTails, 1.0, 2.0})
                for (double d2 : {kHeads, kTails}) {
                    Random::ScopedScript script({d0, d1, d2});
                    const Kinds k = ChooseKinds(level);
                    EXPECT_TRUE(k.a != k.b && k.b != k.c && k.a != k.c) << "level " << level;
                    EXPECT_TRUE(IsKind(k.a) && IsKind(k.b) && IsKind(k.c));
                }
    }
}

TEST(TrackLayout, ObstacleTypesAreTakenOutOfTheList) {
    {
        // Each draw indexes what is still in the list: 3 takes 7 from {4, 5, 6, 7}, 0 takes 4 from
        // {4, 5, 6}, and 1 takes 6 from {5, 6}. No type can come up twice unless the list repeats
        // it.
        Random::ScopedScript script({3, 0, 1});
        EXPECT_EQ(ChooseObstacles({4, 5, 6, 7}), (std::vector<int>{7, 4, 6}));
    }
    Random::ScopedScript script({0, 0, 0});
    EXPECT_TRUE(ChooseObstacles({4, 5}).empty());
    EXPECT_EQ(Random::ScriptLeft(), 3u) << "too few types: nothing drawn";
}

TEST(TrackLayout, NextCyclesTheThreeKindsAndKeepsOthers) {
    const Kinds k{1, 3, 2};
    EXPECT_EQ(Next(1, k), 3);
    EXPECT_EQ(Next(3, k), 2);
    EXPECT_EQ(Next(2, k), 1);
    // A kind outside the cycle is returned unchanged, which is why a stored 0 with kinds {1, 3, 2}
    // can never move on.
    EXPECT_EQ(Next(5, k), 5);
    EXPECT_EQ(std::string(KindTag(6)), "StairTile");
    EXPECT_EQ(std::string(KindTag(7)), "");
}

// TileKind updates the road index and the basic-laid flag through its arguments. In the third row
// the basic tile is already down, so index 0 moves to 1, and 1 is both the result and the new
// index. In the last row the next kind is 0 again, so there is no result.
TEST(TrackLayout, TileKindLaysOneBasicTileThenMovesOn) {
    struct Case {
        int roadInd;
        Kinds k;
        bool basicLaid;
        std::optional<int> kind;
        int roadAfter;
        bool laidAfter;
    } cases[] = {
        {2, {1, 3, 2}, false, 2, 2, false},             // not basic: as it is
        {0, {0, 1, 2}, false, 0, 0, true},              // the chain's one basic tile
        {0, {0, 1, 2}, true, 1, 1, true},               // basic already down: the cycle moves on
        {0, {0, 0, 0}, true, std::nullopt, 0, true},    // never leaves the basic kind
    };
    // Taken by value, since the call changes the case's own fields.
    for (Case c : cases) {
        EXPECT_EQ(TileKind(c.roadInd, c.k, c.basicLaid), c.kind) << c.roadInd;
        EXPECT_EQ(c.roadInd, c.roadAfter);
        EXPECT_EQ(c.basicLaid, c.laidAfter);
    }
}

}  // namespace

#include "game/track/StoreKeys.h"

TEST(StoreKeys, TheGamesOwnKeysAreReserved) {
    // Digits alone are reserved whatever their length or leading zeros, because tile kinds are
    // stored under their index.
    for (const char* key : {"Coin", "Level", "IsWin", "LevelIdx", "LevelZero", "ISRPED", "a", "b", "c", "0", "12", "007"})
        EXPECT_TRUE(StoreKeys::IsReserved(key)) << key;
    // Matching is exact and case-sensitive: a space or a letter beside the digit, or a small first
    // letter, makes the key free.
    for (const char* key : {"", "Skin Red", "coin", "d", "1a", "Shop/Blue", " 1"})
        EXPECT_FALSE(StoreKeys::IsReserved(key)) << key;
}
