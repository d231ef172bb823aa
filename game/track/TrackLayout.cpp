/*
 * Plans a track as plain data: Lay picks a build, the build fills a Chain with tiles, positions
 * and store entries, and the caller applies the result. The store is read only through Input::read
 * and never written here, so a plan given up halfway leaves nothing behind. The kinds form a ring
 * a, b, c that Next walks; in standard and replay builds TileKind lets the basic kind through
 * once. A replay that cannot be followed is replaced by a new layout, with the reason in note.
 */
#include "game/track/TrackLayout.h"

#include <cmath>

#include <algorithm>

#include "util/Rnd.h"

namespace TrackLayout {

// The negated test turns away a NaN line as well as zero and negative ones. A z of 50 on a line at
// 200 gives 0.25, 250 gives 1 and a negative z gives 0.
float ProgressToLine(float z, float line) {
    if (!(line > 0) || !std::isfinite(z)) return 0;
    return std::clamp(z / line, 0.0f, 1.0f);
}


const char* KindTag(int kind) {
    static constexpr const char* kTags[kKindCount + 1] = {"BlackTile", "DirtTile", "IceTile",  "SnowTile",
                                                          "LavaTile",  "WaterTile", "StairTile"};
    return kind >= 0 && kind <= kKindCount ? kTags[kind] : "";
}

bool IsKind(int kind) { return kind >= 0 && kind < kKindCount; }

// Each band draws a, b and c from sets that do not overlap, so the three always differ, which
// StandardBuild insists on. On level 16, a is 3 or 4, b is 5 and c comes from 0 to 2. A new band
// must keep this.
Kinds ChooseKinds(int L) {
    if (L <= 6) return {0, 1, 2};
    if (L <= 10) return {Rnd::Bool() ? 1 : 0, 3, 2};
    if (L <= 14) {
        const int a = Rnd::Bool() ? 0 : 1;
        const int c = Rnd::Bool() ? 3 : 2;
        return {a, 4, c};
    }
    if (L <= 18) {
        const int a = Rnd::Bool() ? 3 : 4;
        return {a, 5, Rnd::RngIn(0, 2)};
    }
    const int a = Rnd::Bool() ? 0 : 1;
    const int b = Rnd::Bool() ? 2 : 3;
    const int c = Rnd::Bool() ? 4 : 5;
    return {a, b, c};
}

// Works on its own copy and removes each pick, so one entry is drawn at most once; equal entries
// can still give equal picks. From 0, 1, 2, 3, index 1 takes 1, and index 1 again takes 2.
std::vector<int> ChooseObstacles(std::vector<int> types) {
    std::vector<int> chosen;
    if (types.size() < 3) return chosen;
    for (int k = 0; k < 3; ++k) {
        const int idx = std::clamp(Rnd::RngIn(0, static_cast<int>(types.size()) - 1), 0,
                                   static_cast<int>(types.size()) - 1);
        const int value = types[static_cast<std::size_t>(idx)];
        chosen.push_back(value);
        types.erase(std::find(types.begin(), types.end(), value));
    }
    return chosen;
}

// The first match wins, so equal kinds can trap the walk: with 0, 0, 2 the kind after 0 is 0
// again. A kind outside the ring is returned unchanged.
int Next(int roadInd, const Kinds& k) {
    if (roadInd == k.a) return k.b;
    if (roadInd == k.b) return k.c;
    if (roadInd == k.c) return k.a;
    return roadInd;
}

// The first basic tile passes; a later one is swapped for the next kind on the ring, so with 0, 1,
// 2 a second 0 becomes 1. roadInd changes with it, so the caller goes on from the kind chosen. The
// turn limit ends the loop when the ring never leaves the basic kind.
std::optional<int> TileKind(int& roadInd, const Kinds& k, bool& basicLaid) {
    for (int turns = 0; roadInd == kBasicKind; ++turns) {
        if (!basicLaid) {
            basicLaid = true;
            return kBasicKind;
        }
        if (turns > kKindCount) return std::nullopt;
        roadInd = Next(roadInd, k);
    }
    return roadInd;
}

Box NextBox(float z) {
    Box b;
    b.width = Rnd::RngIn(5, 15);
    b.height = Rnd::RngIn(50, 100);
    // From -35, a width of 10 and a gap of 12 give -13.
    b.z = z + static_cast<float>(b.width + Rnd::Rng(10, 20));
    return b;
}

// The order matters: levels 1-3 deal with a replay inside their own build, and a bumper level
// ignores the replay flag.
Build Choose(const Input& in) {
    if (in.level <= 3) return Build::FirstLevels;
    if (in.level % 5 == 0 && in.isBumperMode) return Build::Bumper;
    return in.replay ? Build::Replay : Build::Standard;
}

namespace {

bool PairwiseDifferent(const Kinds& k) { return k.a != k.b && k.b != k.c && k.c != k.a; }

// The chain being laid: placing, advancing and the tiles by TileKind.
struct Chain {
    Layout out;

    // The reference points into the vector, so use it before the next Place, which may move the
    // tiles.
    Tile& Place(int kind) {
        out.tiles.push_back(Tile{kind, out.spawnTile});
        return out.tiles.back();
    }
    void Advance() { out.spawnTile += kTileLength; }
    void PlaceFinish(int kind, bool advance) {
        Place(kind).finish = true;
        if (advance) Advance();
    }
    void Write(const std::string& key, int value) { out.writes.emplace_back(key, value); }

    // One tile by TileKind; false when the cycle never leaves the basic kind.
    bool Tiles(int& roadInd) {
        const std::optional<int> kind = TileKind(roadInd, out.kinds, out.isSnowIns);
        if (!kind) return false;
        Place(*kind);
        Advance();
        return true;
    }
};

Chain Start(const Input& in, Build build) {
    Chain ch;
    ch.out.build = build;
    ch.out.kinds = in.kinds;
    ch.out.spawnTile = in.spawnTile;
    return ch;
}

std::optional<int> StoredKind(const Input& in, const std::string& key) {
    if (!in.read) return std::nullopt;
    std::optional<int> v = in.read(key);
    if (v && !IsKind(*v)) return std::nullopt;
    return v;
}

Layout FirstLevelsNew(const Input& in) {
    Chain ch = Start(in, Build::FirstLevels);
    Kinds& k = ch.out.kinds;
    k.a = 0;
    k.b = in.level == 3 ? 2 : 1;
    ch.Write("a", k.a);
    ch.Write("b", k.b);
    ch.out.chosenTile = {k.a, k.b, k.b};
    int roadInd = k.a;
    // With fewTiles 2 on level 3 and a first draw of 2, the chain is 2, a middle tile of 0 and a
    // finish of 0, stored as 2, 0, 0.
    for (int i = 0; i <= in.fewTiles; ++i) {
        if (i == 0) {
            roadInd = Rnd::Bool() ? k.a : k.b;
            ch.Place(roadInd);
            ch.Advance();
            ch.out.firsTileType = roadInd;
            ch.out.boolFirstTile = true;
        } else if (i < in.fewTiles) {
            roadInd = roadInd == k.b ? k.a : k.b;
            ch.Place(roadInd).middle = true;
            ch.Advance();
        } else {
            ch.PlaceFinish(roadInd, true);
        }
        ch.Write(std::to_string(i), roadInd);
    }
    ch.Write("ISRPED", 0);
    ch.out.built = true;
    return ch.out;
}

std::optional<Layout> FirstLevelsReplay(const Input& in, std::string& why) {
    Chain ch = Start(in, Build::FirstLevels);
    Kinds& k = ch.out.kinds;
    const std::optional<int> a = StoredKind(in, "a"), b = StoredKind(in, "b");
    if (!a || !b) {
        why = "stored kinds \"a\"/\"b\" missing or out of range";
        return std::nullopt;
    }
    k.a = *a;
    k.b = *b;
    ch.out.chosenTile = {k.a, k.b, k.b};
    int roadInd = 0;
    for (int l = 0; l <= in.fewTiles; ++l) {
        // The stored finish entry is not read, as the finish repeats the kind of the tile before
        // it.
        if (l < in.fewTiles) {
            const std::optional<int> v = StoredKind(in, std::to_string(l));
            if (!v) {
                why = "stored tile " + std::to_string(l) + " missing or out of range";
                return std::nullopt;
            }
            roadInd = *v;
        }
        if (l == 0) {
            ch.Place(roadInd);
            ch.Advance();
            ch.out.firsTileType = roadInd;
            ch.out.boolFirstTile = true;
        } else if (l < in.fewTiles) {
            ch.Place(roadInd).middle = true;
            ch.Advance();
        } else {
            ch.PlaceFinish(roadInd, true);
        }
    }
    ch.Write("ISRPED", 0);
    ch.out.built = true;
    return ch.out;
}

Layout BumperBuild(const Input& in) {
    Chain ch = Start(in, Build::Bumper);
    // The count includes the finish: 5 gives one plain tile, three that can carry an obstacle, and
    // the finish. Place is called directly because TileKind would let only one basic tile through.
    for (int i = 0; i < in.howMuchTiles; ++i) {
        if (i == in.howMuchTiles - 1) {
            ch.PlaceFinish(kBasicKind, true);
            break;
        }
        ch.out.boolFirstTile = true;
        Tile& t = ch.Place(kBasicKind);
        if (i > 0 && in.obstacleTypes.size() >= 3) {
            const int idx = Rnd::RngIn(0, 2);
            if (idx >= 0 && idx < static_cast<int>(in.obstacleTypes.size()))
                t.obstacle = in.obstacleTypes[static_cast<std::size_t>(idx)];
        }
        ch.Advance();
        ch.out.firsTileType = kBasicKind;
    }
    // A replay flag left standing would rebuild old stored tiles on a later level.
    ch.Write("ISRPED", 0);
    ch.out.built = true;
    return ch.out;
}

Layout StandardBuild(const Input& in) {
    Chain ch = Start(in, Build::Standard);
    const Kinds& k = ch.out.kinds;
    if (!PairwiseDifferent(k)) return ch.out;  // built stays false: nothing placed
    ch.out.chosenTile = {k.a, k.b, k.c};
    // Kinds 0, 1, 2 with howMuchTiles 5 give 0, 1, 2, 1, 2, 1, since after the first tile a 0 on
    // the ring becomes 1. Tiles updates roadInd, so the entries hold the kinds as laid and a
    // replay can repeat them.
    int roadInd = k.a;
    for (int n = 0; n <= in.howMuchTiles; ++n) {
        if (n == 0) {
            roadInd = k.a;
            ch.Tiles(roadInd);  // cannot spin: the kinds differ, so the cycle leaves 0
            ch.out.firsTileType = roadInd;
            ch.out.boolFirstTile = true;
        } else {
            roadInd = Next(roadInd, k);
            ch.Tiles(roadInd);
        }
        ch.Write(std::to_string(n), roadInd);
    }
    // Keeps the finish off kind 0; as the kinds differ, b cannot be 0 when a is.
    ch.PlaceFinish(k.a != 0 ? k.a : k.b, false);
    ch.Write("ISRPED", 0);
    ch.out.built = true;
    return ch.out;
}

std::optional<Layout> ReplayBuild(const Input& in, std::string& why) {
    Chain ch = Start(in, Build::Replay);
    const Kinds& k = ch.out.kinds;
    if (!IsKind(k.a) || !IsKind(k.b) || !IsKind(k.c)) {
        why = "level kinds out of range";
        return std::nullopt;
    }
    ch.out.chosenTile = {k.a, k.b, k.c};
    for (int j = 0; j <= in.howMuchTiles; ++j) {
        const std::optional<int> v = StoredKind(in, std::to_string(j));
        if (!v) {
            why = "stored tile " + std::to_string(j) + " missing or out of range";
            return std::nullopt;
        }
        int roadInd = *v;
        if (j == 0) ch.out.firsTileType = roadInd;
        if (!ch.Tiles(roadInd)) {
            why = "stored tiles never leave the basic kind";
            return std::nullopt;
        }
        if (j == 0) ch.out.boolFirstTile = true;
    }
    ch.PlaceFinish(k.a != 0 ? k.a : (k.b != 0 ? k.b : k.c), false);
    ch.Write("ISRPED", 0);
    ch.out.built = true;
    return ch.out;
}

}  // namespace

Layout Lay(const Input& in) {
    std::string why;
    switch (Choose(in)) {
        case Build::FirstLevels:
            if (in.replay) {
                if (std::optional<Layout> l = FirstLevelsReplay(in, why)) return *l;
            }
            break;
        case Build::Bumper: return BumperBuild(in);
        case Build::Replay:
            if (std::optional<Layout> l = ReplayBuild(in, why)) return *l;
            break;
        case Build::Standard: return StandardBuild(in);
    }
    // A damaged replay: a new layout, with new kinds if the stored ones cannot build one.
    Input renewed = in;
    renewed.replay = false;
    std::vector<std::pair<std::string, int>> kindWrites;
    // Kinds that still differ are kept, so damaged tile entries alone do not change them. Levels
    // 1-3 set their own pair in FirstLevelsNew.
    if (in.level > 3 && !PairwiseDifferent(in.kinds)) {
        renewed.kinds = ChooseKinds(in.level);
        kindWrites = {{"a", renewed.kinds.a}, {"b", renewed.kinds.b}, {"c", renewed.kinds.c}};
    }
    Layout fresh = in.level <= 3 ? FirstLevelsNew(renewed) : StandardBuild(renewed);
    fresh.writes.insert(fresh.writes.begin(), kindWrites.begin(), kindWrites.end());
    // Empty when levels 1-3 arrive here without a replay, so no warning is logged for them.
    fresh.note = why;
    return fresh;
}

}  // namespace TrackLayout
