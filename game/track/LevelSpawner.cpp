/*
 * Turns a TrackLayout plan into scene objects and keeps the buttons in step with it. Start settles
 * the terrain kinds, stored ones for a replay and new ones otherwise, and draws the obstacle
 * types. FixedUpdate hands these to TrackLayout::Lay, and Apply places the returned tiles and
 * writes the returned keys to the store. StopTile marks the chain as laid: it ends the work in
 * FixedUpdate and lets Update show the buttons.
 */
#include "game/track/LevelSpawner.h"

#include "engine/log/Log.h"
#include "engine/storage/Store.h"
#include "game/car/Player.h"
#include "game/core/A.h"
#include "game/core/Data.h"
#include "game/core/GameController.h"
#include "game/core/GameWorld.h"
#include "game/standings/LeaderBoardData.h"
#include "util/Rnd.h"

using ExtensionTypeCast::B;
using ExtensionTypeCast::I;

// These references are bound once and cannot be pointed elsewhere, so a scene reset has to change
// the values inside the same GameWorld scene object, not put another object in its place.
bool& LevelSpawner::BoolFirstTile = GameWorld::Get().scene.BoolFirstTile;
int& LevelSpawner::BasicTileType = GameWorld::Get().scene.BasicTileType;
int& LevelSpawner::a = GameWorld::Get().scene.a;
int& LevelSpawner::b = GameWorld::Get().scene.b;
int& LevelSpawner::c = GameWorld::Get().scene.c;
int& LevelSpawner::firsTileType = GameWorld::Get().scene.firsTileType;

namespace {

engine::KeyValueStore& Store() { return engine::Store::Current(); }

bool ReplayFlag() { return Store().GetInt(DataKeys::Replay, 0) == 1; }  // any other value counts as 0

// Keeps a missing key apart from a stored 0, which is itself a valid kind.
std::optional<int> StoredInt(const std::string& key) {
    if (!Store().HasKey(key)) return std::nullopt;
    return Store().GetInt(key, 0);
}

engine::GameObject* Child(engine::GameObject* go, int index) {
    if (!go || index < 0 || index >= go->GetTransform().ChildCount()) return nullptr;
    return &go->GetTransform().GetChild(index)->GetGameObject();
}

void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

void LevelSpawner::Awake() {
    // Init may come from the game controller's first activation before ours.
    finishPf = engine::Resources::Load("Tiles/Finish");
    envCube = engine::Resources::Load("Tiles/EnvCube");
}

void LevelSpawner::Start() {
    isSnowIns = false;
    // Templates are looked up by kind number, so the stairs go after the scene's own entries;
    // anything put in front would shift every kind.
    tilePfs.push_back(engine::Resources::Load("Tiles/TileStairs"));
    finishPf = engine::Resources::Load("Tiles/Finish");
    envCube = engine::Resources::Load("Tiles/EnvCube");
    BasicTileType = 0;

    const int L = I(Data::Level);
    replay_ = ReplayFlag();
    if (replay_) {
        const std::optional<int> sa = StoredInt("a"), sb = StoredInt("b"), sc = StoredInt("c");
        // A missing a becomes -1, which IsKind rejects, so an empty store leads to new kinds. A
        // missing c reads as 0, which does not matter on levels 1-3.
        TrackLayout::Kinds k{sa.value_or(-1), sb.value_or(0), sc.value_or(0)};
        // Levels 1-3 keep only a and b; from 4 on the three must differ for a build.
        const bool usable = TrackLayout::IsKind(k.a) && TrackLayout::IsKind(k.b) && TrackLayout::IsKind(k.c) &&
                            (L <= 3 || (k.a != k.b && k.b != k.c && k.c != k.a));
        if (usable) {
            a = k.a;
            b = k.b;
            c = k.c;
        } else {
            engine::Log::Warning("LevelSpawner: stored terrain kinds unusable; building a new layout");
            // Sends control into the block below, which also overwrites the rejected kinds in the
            // store.
            replay_ = false;
        }
    }
    if (!replay_) {
        const TrackLayout::Kinds k = TrackLayout::ChooseKinds(L);
        a = k.a;
        b = k.b;
        c = k.c;
        Store().SetInt(DataKeys::KindA, a);
        Store().SetInt(DataKeys::KindB, b);
        Store().SetInt(DataKeys::KindC, c);
    }
    SpawnHeight = 0;
    BoolFirstTile = false;
    if (Dirt_Mat && Dirt_Tex) Dirt_Mat->SetMainTexture(Dirt_Tex);
    SetObstacleType();
    abc.push_back(a);
    abc.push_back(b);
    abc.push_back(c);
}

void LevelSpawner::SetObstacleType() {
    if (Obstacletypes.size() < 3) {
        engine::Log::Error("LevelSpawner: Obstacletypes needs at least three entries (has " +
                           std::to_string(Obstacletypes.size()) + "); this level has no obstacles");
        return;
    }
    const std::vector<int> chosen = TrackLayout::ChooseObstacles(Obstacletypes);
    for (int t : chosen) Obstacletypes.erase(std::find(Obstacletypes.begin(), Obstacletypes.end(), t));
    // The buttons offer the bumpers in one order on every bumper level and
    // its replays, so keys 1, 2 and 3 keep their meaning; the draw above
    // still picks which types the level uses.
    std::vector<int> shown = chosen;
    std::sort(shown.begin(), shown.end());
    // If 4, 0 and 2 are drawn, the buttons get 0, 2 and 4, while ChosenObstacleTypes keeps the
    // drawn order.
    ObstacleA = shown[0];
    ObstacleB = shown[1];
    ObstacleC = shown[2];
    ChosenObstacleTypes.insert(ChosenObstacleTypes.end(), chosen.begin(), chosen.end());
}

void LevelSpawner::Init() {
    LoadLevel();
    LeaderBoardData::SetDatas();
    // With 5, a standard chain has six road tiles plus the finish, a bumper chain four plus the
    // finish. Levels 1-3 are laid by FewTiles instead.
    howMuchTiles = GameController::Level < 4 ? 3 : 5;
}

void LevelSpawner::LoadLevel() {
    for (int i = 0; i < TrackLayout::kBoxesPerLevel; ++i) crtBoxes();
}

void LevelSpawner::crtBoxes() {
    engine::Ref<engine::GameObject> box = engine::Instantiate(envCube);
    const TrackLayout::Box next = TrackLayout::NextBox(boxRanges);
    // The running z moves on even if the box could not be created, so later boxes keep their
    // places.
    boxRanges = next.z;
    if (!box) return;
    engine::Transform& t = box->GetTransform();
    const float w = static_cast<float>(next.width);
    t.SetLocalScale({w, static_cast<float>(next.height), w});
    if (cubeBackground) t.SetParent(&cubeBackground->GetTransform());
    t.SetPosition({-20, -20, next.z});
}

// Gives null for a kind without a template and for a failed instantiate, so callers must check
// before touching the tile. On a finish tile child 0 is shown and child 1 hidden; finish stays
// empty if there is no child 0.
engine::GameObject* LevelSpawner::PlaceTile(int kind, float z, bool isFinish) {
    if (kind < 0 || kind >= static_cast<int>(tilePfs.size()) || !tilePfs[static_cast<std::size_t>(kind)]) {
        engine::Log::Error("LevelSpawner: no tile template for terrain kind " + std::to_string(kind));
        return nullptr;
    }
    engine::Ref<engine::GameObject> tile =
        engine::Instantiate(tilePfs[static_cast<std::size_t>(kind)], {0, SpawnHeight - 20, z}, tf().Rotation());
    if (!tile) return nullptr;
    if (isFinish) {
        engine::GameObject* section = Child(tile.Get(), 0);
        SetActive(section, true);
        SetActive(Child(tile.Get(), 1), false);
        finish = section ? engine::Ref<engine::Transform>(&section->GetTransform()) : engine::Ref<engine::Transform>();
        StopTile = true;
    }
    return tile.Get();
}

void LevelSpawner::Tiles() {
    // roadInd and isSnowIns go in by reference: a second basic tile is swapped for the next kind,
    // and roadInd then names the kind chosen.
    const std::optional<int> kind = TrackLayout::TileKind(roadInd, {a, b, c}, isSnowIns);
    if (!kind) {
        engine::Log::Error("LevelSpawner: the kinds never leave the basic kind; tile skipped");
        return;
    }
    PlaceTile(*kind, SpawnTile, false);
    SpawnTile += TrackLayout::kTileLength;
}

void LevelSpawner::randomTile() { roadInd = TrackLayout::Next(roadInd, {a, b, c}); }

void LevelSpawner::FixedUpdate() {
    if (StopTile) return;
    TrackLayout::Input in;
    in.level = GameController::Level;
    in.isBumperMode = isBumperMode;
    // Both must hold: replay_ says that Start accepted the stored kinds, the flag that the store
    // still asks for a replay.
    in.replay = replay_ && ReplayFlag();
    in.kinds = {a, b, c};
    in.howMuchTiles = howMuchTiles;
    in.fewTiles = FewTiles;
    in.obstacleTypes = ChosenObstacleTypes;
    in.spawnTile = SpawnTile;
    in.read = StoredInt;
    const TrackLayout::Layout layout = TrackLayout::Lay(in);
    // An unbuilt layout leaves StopTile false, so the next fixed step tries again; refusedLogged_
    // limits the error to one log entry.
    if (!layout.built) {
        if (!refusedLogged_) {
            engine::Log::Error("LevelSpawner: terrain kinds " + std::to_string(a) + ", " + std::to_string(b) + ", " +
                               std::to_string(c) + " are not all different; no track is built");
            refusedLogged_ = true;
        }
        return;
    }
    if (!layout.note.empty())
        engine::Log::Warning("LevelSpawner: stored layout not used (" + layout.note + "); built a new one");
    Apply(layout);
}

void LevelSpawner::Apply(const TrackLayout::Layout& layout) {
    a = layout.kinds.a;
    b = layout.kinds.b;
    c = layout.kinds.c;
    ChosenTile.clear();
    for (int k : layout.chosenTile) {
        if (k >= 0 && k < static_cast<int>(tilePfs.size())) ChosenTile.push_back(tilePfs[static_cast<std::size_t>(k)]);
    }
    for (const TrackLayout::Tile& t : layout.tiles) {
        engine::GameObject* tile = PlaceTile(t.kind, t.z, t.finish);
        if (!t.finish) roadInd = t.kind;
        if (!tile) continue;
        if (t.middle) SetActive(Child(tile, 6), true);
        // Children 4 and 5 each hold one child per obstacle type, and the same type is shown under
        // both.
        if (t.obstacle >= 0) {
            SetActive(Child(Child(tile, 4), t.obstacle), true);
            SetActive(Child(Child(tile, 5), t.obstacle), true);
        }
    }
    StopTile = true;  // even when a template was missing: the chain is laid once
    // Every built layout writes ISRPED as 0, so laying one chain uses up the replay request.
    for (const auto& [key, value] : layout.writes) Store().SetInt(key, value);
    firsTileType = layout.firsTileType;
    BoolFirstTile = layout.boolFirstTile;
    isSnowIns = layout.isSnowIns;
    SpawnTile = layout.spawnTile;
    last_ = layout;
}

bool LevelSpawner::PlayerHitFinish() const {
    const Player* p = PlayerOb ? PlayerOb->GetComponent<Player>() : nullptr;
    return p && p->hitFinish;
}

void LevelSpawner::Update() {
    const bool hit = PlayerHitFinish();
    // The buttons wait for the chain because Apply can still change the kinds they show: on a new
    // level 3, b goes from 1 to 2.
    if (StopTile && !hit) ShowButtons();
    if (hit) {
        for (auto* btn : {&BumperBtn1, &BumperBtn2, &BumperBtn3, &PosButton1, &PosButton2, &PosButton3})
            SetActive(btn->Get(), false);
    }
}

void LevelSpawner::ShowButtons() {
    const int L = GameController::Level;
    const engine::Vector3 rest(1.2f, 1.2f, 1.2f);
    if (L <= 3) {
        if (L <= 1 && IsGo) {
            const Player* p = A::Player();
            if (p && !p->PlayerRightWheel) {
                auto hint = [&](engine::Ref<engine::GameObject>& btn, int kind) {
                    if (!btn) return;
                    const engine::GameObject* child = Child(btn.Get(), kind);
                    // The button whose child name equals the player's TileCheck pulses; the other
                    // goes back to the rest size.
                    if (child && child->Name() == p->TileCheck) {
                        Animate(*btn);
                    } else {
                        btn->GetTransform().SetLocalScale(rest);
                    }
                };
                hint(PosButton1, a);
                hint(PosButton3, b);
            } else {
                if (PosButton1) PosButton1->GetTransform().SetLocalScale(rest);
                if (PosButton3) PosButton3->GetTransform().SetLocalScale(rest);
            }
        }
        auto place = [](engine::GameObject* child, float x) {
            if (!child) return;
            child->SetActive(true);
            engine::Vector3 p = child->GetTransform().LocalPosition();
            p.x = x;
            child->GetTransform().SetLocalPosition(p);
        };
        place(Child(PosButton1.Get(), a), -175);
        place(Child(PosButton3.Get(), b), 175);
        return;
    }
    // The same test as in TrackLayout::Choose, so bumper buttons go with a bumper chain (levels 5,
    // 10, 15 in bumper mode). Change the two together.
    if (L % 5 == 0 && isBumperMode) {
        for (auto* btn : {&PosButton1, &PosButton2, &PosButton3}) SetActive(btn->Get(), false);
        for (auto* btn : {&BumperBtn1, &BumperBtn2, &BumperBtn3}) SetActive(btn->Get(), true);
        SetActive(Child(BumperBtn1.Get(), ObstacleA), true);
        SetActive(Child(BumperBtn2.Get(), ObstacleB), true);
        SetActive(Child(BumperBtn3.Get(), ObstacleC), true);
        return;
    }
    if (IsGo) {
        for (auto* btn : {&BumperBtn1, &BumperBtn2, &BumperBtn3}) SetActive(btn->Get(), false);
        for (auto* btn : {&PosButton1, &PosButton2, &PosButton3}) SetActive(btn->Get(), true);
        SetActive(Child(PosButton1.Get(), a), true);
        SetActive(Child(PosButton2.Get(), b), true);
        SetActive(Child(PosButton3.Get(), c), true);
    }
}

// Steps x and y by 0.015 a call and tests the limit after the step, so each end is slightly
// overshot. Growing from 1.2, four calls reach 1.26 and set Up; eighteen shrinking calls then
// reach 0.99 and clear it. All buttons share the one Up flag.
void LevelSpawner::Animate(engine::GameObject& button) {
    engine::Transform& t = button.GetTransform();
    engine::Vector3 s = t.LocalScale();
    if (Up) {
        s.x -= 0.015f;
        s.y -= 0.015f;
        if (s.x < 1) Up = false;
    } else {
        s.x += 0.015f;
        s.y += 0.015f;
        if (s.x > 1.25f) Up = true;
    }
    t.SetLocalScale(s);
}

// Within the list the index follows Level: 7 gives 6. Beyond it the stored index is reused, so a
// lost level comes back unchanged; a new one is drawn after a win or when the stored value is
// negative. While IsWin is set each such call draws again.
int LevelSpawner::GetLevelIdx() {
    const int count = static_cast<int>(levels.size());
    if (GameController::Level <= count) return GameController::Level - 1;
    int idx = I(Data::LevelIdx);
    if (idx < 0 || B(Data::IsWin)) {
        idx = Rnd::Idx(count, idx);
        ExtensionData::Set(Data::LevelIdx, idx);
    }
    return idx;
}
