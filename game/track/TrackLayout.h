#pragma once
// The track's rules as plain functions: the terrain kinds of a level, the
// obstacle types, and the whole tile chain a build lays (kinds, positions,
// finish and the store keys to write). LevelSpawner gathers the inputs from
// the scene and the store, calls these and applies the result.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace TrackLayout {

// Terrain kinds 0..5; the same index picks a tile template, a button child
// and a wheel set. The stairs kind has no index of the chain.
inline constexpr int kKindCount = 6;
inline constexpr int kBasicKind = 0;
inline constexpr float kTileLength = 40;

// How far a car at z is on its way to the finish line at `line`: 0 at the
// start (or before it, or with no line), 1 over the line.
float ProgressToLine(float z, float line);

// "BlackTile", "DirtTile", "IceTile", "SnowTile", "LavaTile", "WaterTile";
// "StairTile" for kKindCount; "" for anything else.
const char* KindTag(int kind);
// True for 0..5.
bool IsKind(int kind);

struct Kinds {
    int a = 0, b = 0, c = 0;
    bool operator==(const Kinds&) const = default;
};

// The three kinds of persisted level L by the level table. Draws, in order:
// one coin per cell that has one (a, b, c), RngIn(0, 2) for c on 15-18.
// Every row gives three different kinds.
Kinds ChooseKinds(int level);

// Takes three types out of `types` (each a uniform pick of what is left).
// Fewer than three entries: no draw, an empty result (a level without obstacles).
std::vector<int> ChooseObstacles(std::vector<int> types);

enum class Build { FirstLevels, Bumper, Standard, Replay };

struct Input {
    int level = 1;               // the game controller's Level
    bool isBumperMode = false;
    bool replay = false;         // "ISRPED" read 1
    Kinds kinds;                 // a, b, c as first activation left them
    int howMuchTiles = 5;
    int fewTiles = 2;
    std::vector<int> obstacleTypes;  // ChosenObstacleTypes
    float spawnTile = -20;       // z of the first tile
    // A stored integer ("a", "b", "0", "1", ...); nullopt when absent.
    std::function<std::optional<int>(const std::string&)> read;
};

struct Tile {
    int kind = 0;
    float z = 0;
    bool middle = false;   // child 6 (middle-tile marker) shown
    int obstacle = -1;     // obstacle type shown in both lanes, -1 none
    bool finish = false;   // the finish tile
};

struct Layout {
    Build build = Build::Standard;
    bool built = false;  // false: the kinds were refused, nothing to place
    Kinds kinds;         // a, b (c) after the build (levels 1-3 set a and b)
    std::vector<int> chosenTile;  // kinds of ChosenTile, in order
    std::vector<Tile> tiles;      // in placing order, the finish tile last
    std::vector<std::pair<std::string, int>> writes;  // store keys, in writing order
    int firsTileType = 0;
    bool boolFirstTile = false;
    bool isSnowIns = false;
    float spawnTile = -20;  // z of the next tile after the build
    std::string note;       // why a stored layout was not used, when it was not

    const Tile* Finish() const { return tiles.empty() || !tiles.back().finish ? nullptr : &tiles.back(); }
};

// Which build a level gets.
Build Choose(const Input& in);
// Lays the whole chain at once. A replay whose stored layout is missing, out
// of range or would never leave the basic kind builds a new layout instead
// (with `note` saying why). Bumper builds draw RngIn(0, 2) once per tile
// after the first.
Layout Lay(const Input& in);

// The kind that follows `roadInd` in the cycle a -> b -> c -> a; others unchanged.
int Next(int roadInd, const Kinds& k);

// The kind of the next tile of a chain at `roadInd`: at most one basic tile
// per chain (`basicLaid` says whether it is down, and becomes true when this
// is it); past it the cycle moves `roadInd` on. nullopt when the cycle can
// never leave the basic kind (it would spin for ever).
std::optional<int> TileKind(int& roadInd, const Kinds& k, bool& basicLaid);

// The background boxes beside the track, laid on along z.
inline constexpr int kBoxesPerLevel = 250;
struct Box {
    int width = 0;   // and depth
    int height = 0;
    float z = 0;     // where it stands; the next one is laid on from here
};
// The box after the one at `z`. Draws, in order: width RngIn(5, 15), height
// RngIn(50, 100), gap Rng(10, 20) past its width.
Box NextBox(float z);

}  // namespace TrackLayout
