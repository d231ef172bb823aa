#pragma once
// Builds the level's track: chooses the three terrain kinds and obstacle
// types, lays the tile chain with its finish (rules in TrackLayout), keeps
// the layout in the store for replays, scatters the background boxes and
// shows the wheel-set or bumper buttons that suit the level.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2Int.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "game/core/Singleton.h"
#include "game/track/TrackLayout.h"
#include "util/EnumNames.h"

// One hand-made level of `levels` (no data of its own yet).
class Level {};

// A cell of a texture-built level: its position and which of body,
// left-front, right-front, right-back, left-back are present.
class LevelTile {
public:
    engine::Vector2Int pos;
    std::array<bool, 5> actives{};

    LevelTile() = default;
    LevelTile(engine::Vector2Int pos, bool isBody, bool isLF, bool isRF, bool isRB, bool isLB)
        : pos(pos), actives{isBody, isLF, isRF, isRB, isLB} {}
    LevelTile(engine::Vector2Int pos, std::array<bool, 5> actives) : pos(pos), actives(actives) {}
};

class LevelSpawner : public Singleton<LevelSpawner> {
public:
    enum class EnumTile { d = 0, e = 1, f = 2 };
    enum class RoadType { a = 0, b = 1, c = 2 };

    // --- shared with the cars (held in GameWorld, reset with each scene) ---
    static bool& BoolFirstTile;  // the first tile of the level is down
    static int& BasicTileType;
    static int &a, &b, &c;       // the level's three terrain kinds
    static int& firsTileType;    // kind of the first tile (bumper levels: 0)

    // --- scene-set and tuning ---
    std::vector<Level> levels;
    std::vector<engine::Template> tilePfs;  // by terrain kind; the stairs are appended at first activation
    std::vector<engine::Template> ChosenTile;
    engine::Ref<engine::GameObject> PosButton1, PosButton2, PosButton3;  // children by kind, named by tag
    engine::Ref<engine::GameObject> BumperBtn1, BumperBtn2, BumperBtn3;  // children by obstacle type
    engine::Ref<engine::GameObject> cubeBackground;  // parent of the background boxes
    int howMuchTiles = 5;
    int FewTiles = 2;
    engine::Template finishPf;
    engine::Template envCube;
    bool StopTile = false;     // the chain is built
    float SpawnTile = -20;     // z of the next tile
    float SpawnHeight = 0;     // tiles sit at y = SpawnHeight - 20
    std::shared_ptr<engine::Material> Dirt_Mat;
    std::shared_ptr<engine::Texture2D> Dirt_Tex;
    float boxRanges = -35;     // running z of the background boxes
    engine::Ref<engine::GameObject> PlayerOb, BotOb;
    engine::Ref<engine::Transform> finish;  // finish section of the finish tile
    int ObstacleA = 0, ObstacleB = 0, ObstacleC = 0;
    std::vector<int> Obstacletypes;  // at least three
    std::vector<int> ChosenObstacleTypes;
    std::vector<int> abc;
    bool IsSpeedMode = false;
    bool isBumperMode = false;
    bool IsGo = false;     // set by the start countdown
    bool IsBotWin = false;
    int Arrivals = 0;      // cars over the finish line so far (the standings' order of arrival)
    int roadInd = 0;
    bool isSnowIns = false;
    bool Up = false;       // button pulse direction: true shrinks
    // Declared for the scene; nothing of the track uses them.
    engine::Ref<engine::GameObject> curvedBridgeNOcolliders, test, curvedPlane, Coin;
    int type = 0;
    EnumTile enumTile = EnumTile::d;
    RoadType roadType = RoadType::a;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    void SetObstacleType();
    // Race start: background boxes, standings, chain length.
    void Init();
    // The level's background boxes (TrackLayout::NextBox each).
    void LoadLevel();
    void crtBoxes();
    // One tile at the next position, of the kind TrackLayout::TileKind gives.
    void Tiles();
    void randomTile();  // roadInd moves on by TrackLayout::Next
    // One frame of a button's pulse.
    void Animate(engine::GameObject& button);
    int GetLevelIdx();

    // Places a tile at the next position (finish: shows the finish section).
    engine::GameObject* PlaceTile(int kind, float z, bool isFinish);
    // Applies a laid chain to the scene and the store.
    void Apply(const TrackLayout::Layout& layout);
    // The last chain laid (for tools printing it).
    const TrackLayout::Layout& LastLayout() const { return last_; }

private:
    void ShowButtons();
    bool PlayerHitFinish() const;

    TrackLayout::Layout last_;
    bool replay_ = false;         // "ISRPED" read 1 with usable stored kinds
    bool refusedLogged_ = false;
};

template <>
struct EnumNames<LevelSpawner::EnumTile> {
    static constexpr std::array names{"d", "e", "f"};
};
template <>
struct EnumNames<LevelSpawner::RoadType> {
    static constexpr std::array names{"a", "b", "c"};
};
