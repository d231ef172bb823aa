// The spawner applied to the Main scene: the chain it lays, the store keys,
// replays, the boxes, the standings and the buttons. The layout rules
// themselves are tested in TrackLayoutTest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "../core/GameFixture.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/ui/Button.h"
#include "game/car/Player.h"
#include "game/core/A.h"
#include "game/standings/LeaderBoardData.h"
#include "game/track/LevelSpawner.h"

namespace {

using engine::GameObject;

// Plain values copied from the scene, so a list of them can still be compared after the scene has
// been loaded again and its tiles replaced.
struct PlacedTile {
    std::string name;
    float z;
    bool finish;
};

class LevelSpawnerTest : public GameFixture {
protected:
    // The fixture puts in a new in-memory store for every test, so keys written here do not reach
    // the next one.
    engine::KeyValueStore& Store() { return engine::Store::Current(); }

    // Loads Main at a level and runs until the chain is laid.
    LevelSpawner& StartAt(int level) {
        // The level has to be in the store before the scene loads, because the track is laid for
        // it in the first frames.
        Store().SetInt("Level", level);
        StartMain();
        // With the frame in StartMain this makes three, the same number the tests run when they
        // load the scene themselves.
        driver.RunFrames(2);
        // The spawner belongs to the scene just loaded, so a reference from an earlier StartAt
        // must not be used after another one.
        return *A::LS();
    }

    // Tile roots in the scene, in z order.
    std::vector<PlacedTile> Tiles() {
        std::vector<PlacedTile> out;
        // The search returns active objects and its order is not relied on, hence the sort by z
        // below.
        for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>()) {
            const std::string& name = t->GetGameObject().Name();
            // rfind with position 0 matches only at the start, so this keeps names beginning with
            // "Tile". Objects with a parent are parts of something else and are skipped.
            if (t->Parent() || name.rfind("Tile", 0) != 0) continue;
            // Child 0 of a tile is its finish piece and child 1 its plain end piece; exactly one
            // of them may be active. A tile with fewer than two children would break this helper.
            GameObject* finish = &t->GetChild(0)->GetGameObject();
            out.push_back({name, t->Position().z, finish->ActiveSelf()});
            EXPECT_EQ(t->Position().y, -20.0f);
            EXPECT_NE(finish->ActiveSelf(), t->GetChild(1)->GetGameObject().ActiveSelf()) << "finish xor end piece";
        }
        std::sort(out.begin(), out.end(), [](auto& x, auto& y) { return x.z < y.z; });
        return out;
    }

    // The chain is stored under the keys "0", "1" and so on. A missing key reads as -1, which
    // cannot be mistaken for kind 0.
    std::vector<int> StoredChain(int count) {
        std::vector<int> out;
        for (int i = 0; i < count; ++i) out.push_back(Store().GetInt(std::to_string(i), -1));
        return out;
    }
};

// The index is the kind's number, so kind 2 must appear in the scene as TileIce.
const char* const kTileNames[6] = {"TileBlack", "TileDirt", "TileIce", "TileSnow", "TileLava", "TileWater"};

TEST_F(LevelSpawnerTest, LaysTheChainWithItsFinishAndStoresIt) {
    LevelSpawner& ls = StartAt(8);
    ASSERT_TRUE(ls.StopTile);
    const TrackLayout::Layout& layout = ls.LastLayout();
    const std::vector<PlacedTile> tiles = Tiles();
    // The loop below uses one index for both lists, so a difference in length has to end the test
    // here.
    ASSERT_EQ(tiles.size(), layout.tiles.size());
    ASSERT_EQ(tiles.size(), 7u);  // six tiles and the finish
    std::vector<int> kinds;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const TrackLayout::Tile& t = layout.tiles[i];
        EXPECT_EQ(tiles[i].name, kTileNames[t.kind]);
        EXPECT_EQ(tiles[i].z, t.z);
        EXPECT_EQ(tiles[i].finish, t.finish);
        // The finish is not part of the stored chain, so level 8 has seven tiles but only the keys
        // "0" to "5".
        if (!t.finish) kinds.push_back(t.kind);
    }
    EXPECT_TRUE(tiles.back().finish);
    ASSERT_TRUE(ls.finish);
    EXPECT_EQ(ls.finish->GetGameObject().Name(), "FinishSection");
    EXPECT_EQ(StoredChain(6), kinds);
    // The chosen kinds are stored along with the chain, because a replay needs both.
    EXPECT_EQ(Store().GetInt("a"), LevelSpawner::a);
    EXPECT_EQ(LevelSpawner::firsTileType, kinds.front());
    EXPECT_EQ(ls.abc, (std::vector<int>{LevelSpawner::a, LevelSpawner::b, LevelSpawner::c}));
    EXPECT_EQ(ls.ChosenObstacleTypes.size(), 3u);
    EXPECT_EQ(ls.cubeBackground->GetTransform().ChildCount(), 250);
}

TEST_F(LevelSpawnerTest, ReplayRebuildsTheSameChainAndClearsTheFlag) {
    // Level 2 is one of the first levels, with two wheel buttons, and level 9 a later one with
    // three, so both ways of laying a track are replayed.
    for (int level : {2, 9}) {
        StartAt(level);
        const std::vector<PlacedTile> first = Tiles();
        // The flag is set between the two loads: the first must lay and store a chain, the second
        // must rebuild it from the store.
        Store().SetInt("ISRPED", 1);
        engine::SceneManager::LoadScene("Main");
        driver.RunFrames(3);
        const std::vector<PlacedTile> again = Tiles();
        ASSERT_EQ(again.size(), first.size()) << "level " << level;
        for (std::size_t i = 0; i < first.size(); ++i) {
            EXPECT_EQ(again[i].name, first[i].name) << "level " << level << " tile " << i;
            EXPECT_EQ(again[i].z, first[i].z);
        }
        // One load uses the flag up, so the next race gets a new track unless a replay is asked
        // for again. That is also why it is set anew for the second level.
        EXPECT_EQ(Store().GetInt("ISRPED"), 0);
    }
}

TEST_F(LevelSpawnerTest, DamagedStoredLayoutBuildsANewOneAndSaysSo) {
    std::vector<std::string> warnings;
    const int id = engine::Log::AddListener([&](const engine::LogEntry& e) {
        if (e.kind == engine::LogKind::Warning) warnings.push_back(e.message);
    });
    // Stored kinds that exist but cannot build, and a flag holding 1.
    Store().SetInt("a", 2);
    Store().SetInt("b", 2);
    Store().SetInt("c", 2);
    Store().SetInt("ISRPED", 1);
    LevelSpawner& ls = StartAt(8);
    // The listener writes to a local vector, so it is removed as soon as the spawner has run and
    // before an assert could leave the test.
    engine::Log::RemoveListener(id);
    EXPECT_TRUE(ls.StopTile);
    // Seven is the usual length for level 8, so the new chain is a full one.
    EXPECT_EQ(Tiles().size(), 7u);
    EXPECT_FALSE(warnings.empty());
    EXPECT_EQ(Store().GetInt("ISRPED"), 0);
}

TEST_F(LevelSpawnerTest, StaleReplayFlagCountsAsANewLayout) {
    // Only 1 asks for a replay. With 5 the spawner lays a new track, but it must still put the
    // flag back to 0.
    Store().SetInt("ISRPED", 5);
    LevelSpawner& ls = StartAt(6);
    EXPECT_TRUE(ls.StopTile);
    EXPECT_EQ(ls.LastLayout().build, TrackLayout::Build::Standard);
    EXPECT_EQ(Store().GetInt("ISRPED"), 0);
}

TEST_F(LevelSpawnerTest, BumperLevelShowsObstaclesAndBumperButtons) {
    Store().SetInt("ISRPED", 1);  // a replay flag must not survive a bumper build
    LevelSpawner& ls = StartAt(10);
    EXPECT_EQ(ls.LastLayout().build, TrackLayout::Build::Bumper);
    EXPECT_EQ(Store().GetInt("ISRPED"), 0);
    int shownObstacles = 0;
    for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>()) {
        // The search skips inactive objects, so the obstacles a tile holds but does not show are
        // not counted.
        if (t->GetGameObject().CompareTag("ObstacleParent")) ++shownObstacles;  // active ones only
    }
    EXPECT_EQ(shownObstacles, 3 * 2);  // three tiles after the first, both lanes
    EXPECT_TRUE(ls.BumperBtn1->ActiveSelf());
    EXPECT_FALSE(ls.PosButton1->ActiveSelf());
    // A bumper button has one child for each obstacle type and shows the one whose index is its
    // own type.
    EXPECT_TRUE(ls.BumperBtn2->GetTransform().GetChild(ls.ObstacleB)->GetGameObject().ActiveSelf());
}

// Keys 1, 2 and 3 mean the same bumpers on every bumper level and its
// replays, whatever the draw: wood, metal, rock.
TEST_F(LevelSpawnerTest, BumperButtonsKeepOneOrder) {
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        // The seed is set before the load because the types are drawn while the track is laid. The
        // seeds 1 to 5 also give the levels 5 to 25, each a multiple of five and so a bumper
        // level.
        engine::Random::SetSeed(seed);
        LevelSpawner& ls = StartAt(5 * static_cast<int>(seed));
        EXPECT_EQ(std::vector<int>({ls.ObstacleA, ls.ObstacleB, ls.ObstacleC}), std::vector<int>({0, 1, 2}))
            << "seed " << seed;
    }
}

TEST_F(LevelSpawnerTest, WheelButtonsShowTheLevelsKinds) {
    {
        // The inner block ends the use of this reference before the second StartAt replaces the
        // scene.
        LevelSpawner& ls = StartAt(8);
        A::GC()->Play();  // the HUD, with the buttons, shows once the race runs
        ls.IsGo = true;
        driver.RunFrames(1);
        for (auto [btn, kind] : {std::pair{&ls.PosButton1, LevelSpawner::a}, std::pair{&ls.PosButton2, LevelSpawner::b},
                                 std::pair{&ls.PosButton3, LevelSpawner::c}}) {
            // Each wheel button has a child for every kind, and the child's index is the kind's
            // number. Its name must equal the kind's tag, since that is what the player's
            // WheelType is compared with.
            GameObject& child = (*btn)->GetTransform().GetChild(kind)->GetGameObject();
            EXPECT_TRUE(child.ActiveSelf());
            EXPECT_EQ(child.Name(), TrackLayout::KindTag(kind));
            child.GetComponent<engine::Button>()->Press();
            EXPECT_EQ(A::Player()->WheelType, TrackLayout::KindTag(kind)) << "a press mounts the kind's set";
        }
        EXPECT_FALSE(ls.BumperBtn1->ActiveSelf());
    }
    // First levels: two buttons, drawn together in the middle.
    LevelSpawner& ls = StartAt(2);
    driver.RunFrames(1);
    GameObject& left = ls.PosButton1->GetTransform().GetChild(LevelSpawner::a)->GetGameObject();
    // With only two kinds in play the second one, b, is shown on PosButton3 and not on PosButton2.
    // The offsets of -175 and 175 place the pair evenly about the middle.
    GameObject& right = ls.PosButton3->GetTransform().GetChild(LevelSpawner::b)->GetGameObject();
    EXPECT_TRUE(left.ActiveSelf());
    EXPECT_TRUE(right.ActiveSelf());
    EXPECT_EQ(left.GetTransform().LocalPosition().x, -175.0f);
    EXPECT_EQ(right.GetTransform().LocalPosition().x, 175.0f);
    // Once the player's car is through the finish every button goes.
    A::Player()->hitFinish = true;
    driver.RunFrames(1);
    EXPECT_FALSE(ls.PosButton1->ActiveSelf());
    EXPECT_FALSE(ls.BumperBtn3->ActiveSelf());
}

TEST_F(LevelSpawnerTest, StandingsHoldBothCarsWithDistinctNamesAndColours) {
    StartAt(4);
    LeaderBoardDatas datas = LeaderBoardData::GetDatas();
    ASSERT_EQ(datas.size(), 2u);
    EXPECT_EQ(LeaderBoardData::PlayerIdx(datas), 0);
    EXPECT_TRUE(datas[0]->isPlayer);
    EXPECT_EQ(datas[0]->col, A::GC()->playerCol);
    EXPECT_FALSE(datas[1]->name.empty());
    EXPECT_NE(datas[1]->col, datas[0]->col);
    LeaderBoardData::SetPlayerData("zoë the racer with a very long typed name");
    // The list is fetched again to see the new name. The ë counts as one character, so the 24 that
    // are kept take 25 bytes.
    datas = LeaderBoardData::GetDatas();
    EXPECT_EQ(datas[0]->name, "zoë the racer with a ver");  // 24 characters kept
    EXPECT_NE(datas[0]->name, datas[1]->name);
}

TEST_F(LevelSpawnerTest, TooFewObstacleTypesMeanNoObstacles) {
    int errors = 0;
    const int id = engine::Log::AddListener([&](const engine::LogEntry& e) {
        // Only errors that name the list are counted, so an unrelated one cannot satisfy the
        // check.
        errors += e.kind == engine::LogKind::Error && e.message.find("Obstacletypes") != std::string::npos;
    });
    Store().SetInt("Level", 5);
    // StartAt would not do here: it runs frames, and the list has to be cut short before the first
    // of them. Level 5 is used because it would normally have obstacles.
    engine::SceneManager::LoadScene("Main");
    A::LS()->Obstacletypes = {1};  // before the spawner's first activation
    driver.RunFrames(3);
    engine::Log::RemoveListener(id);
    EXPECT_EQ(errors, 1);
    ASSERT_TRUE(A::LS()->StopTile);
    // An obstacle of -1 means none. The track itself must still be laid in full, only without
    // them.
    for (const auto& t : A::LS()->LastLayout().tiles) EXPECT_EQ(t.obstacle, -1);
}

}  // namespace

namespace {

TEST_F(LevelSpawnerTest, LevelIndexFollowsTheHandMadeLevelsThenDrawsAnother) {
    LevelSpawner& ls = StartAt(4);
    ASSERT_EQ(ls.levels.size(), 10u);
    struct Case {
        int level;
        int storedIdx;
        bool won;
        std::vector<double> draws;
        int idx;
        int storedAfter;
    };
    // Up to level 10 the index is the level less one, so level 4 gives 3 and a stored 5 is neither
    // used nor changed. In the last case the first draw, 7, equals the stored entry and is thrown
    // away, so 2 is taken and stored.
    const std::vector<Case> cases{
        {4, -1, true, {}, 3, -1},    // within the list: the level's own entry, nothing stored
        {10, 5, false, {}, 9, 5},
        {11, -1, false, {7}, 7, 7},  // past the list, nothing chosen yet: draw one
        {12, 7, false, {}, 7, 7},    // a lost race keeps the entry
        {13, 7, true, {7, 2}, 2, 2}, // a won race draws another than the last
    };
    for (const Case& c : cases) {
        // The level is read from GameController, the last index and the result of the race from
        // the store, so no new scene is needed between cases.
        GameController::Level = c.level;
        Store().SetInt("LevelIdx", c.storedIdx);
        Store().SetInt("IsWin", c.won ? 1 : 0);
        // The script holds for one case only, so draws left over from one cannot reach the next.
        engine::Random::ScopedScript script(c.draws);
        EXPECT_EQ(ls.GetLevelIdx(), c.idx) << "level " << c.level;
        EXPECT_EQ(Store().GetInt("LevelIdx"), c.storedAfter) << "level " << c.level;
    }
}

TEST_F(LevelSpawnerTest, LoadLevelLaysTwoHundredFiftyMoreBoxesOnFromTheLast) {
    LevelSpawner& ls = StartAt(4);
    engine::Transform& boxes = ls.cubeBackground->GetTransform();
    const int before = boxes.ChildCount();
    ASSERT_EQ(before, 250) << "Init laid the first ones";
    // boxRanges is the z of the last box laid, from which LoadLevel goes on.
    const float z0 = ls.boxRanges;
    {
        // Width, height and gap of the first two boxes; the rest draw freely.
        engine::Random::ScopedScript script({5, 50, 10, 15, 100, 19});
        ls.LoadLevel();
    }
    ASSERT_EQ(boxes.ChildCount(), before + 250);
    // A box lies its own width and gap past the one before: 5 + 10 = 15 for the first, then 15 +
    // 19 = 34 for the second. The width also serves as the depth.
    struct Want {
        float w, h, z;
    } first[] = {{5, 50, z0 + 15}, {15, 100, z0 + 15 + 34}};
    for (int i = 0; i < 2; ++i) {
        const engine::Transform& box = *boxes.GetChild(before + i);
        EXPECT_EQ(box.LocalScale(), engine::Vector3(first[i].w, first[i].h, first[i].w)) << "box " << i;
        EXPECT_EQ(box.Position(), engine::Vector3(-20, -20, first[i].z)) << "box " << i;
    }
    // The walk starts at the second scripted box, so the first free one is measured from a known
    // place.
    float z = first[1].z;
    for (int i = before + 2; i < boxes.ChildCount(); ++i) {
        const engine::Transform& box = *boxes.GetChild(i);
        const engine::Vector3 s = box.LocalScale();
        EXPECT_TRUE(s.x >= 5 && s.x <= 15 && s.x == std::floor(s.x) && s.z == s.x) << "box " << i;
        EXPECT_TRUE(s.y >= 50 && s.y <= 100 && s.y == std::floor(s.y)) << "box " << i;
        const float gap = box.Position().z - z - s.x;  // the next box starts 10 to 19 past this one's width
        EXPECT_TRUE(gap >= 10 && gap <= 19) << "box " << i << " gap " << gap;
        EXPECT_EQ(box.Position().x, -20);
        z = box.Position().z;
    }
    // LoadLevel has to leave boxRanges at its last box, or the next call would lay boxes over
    // these.
    EXPECT_EQ(ls.boxRanges, z);
}

TEST_F(LevelSpawnerTest, AnimatePulsesBetweenOneAndAQuarterMore) {
    LevelSpawner& ls = StartAt(4);
    GameObject& button = *ls.PosButton1;
    button.GetTransform().SetLocalScale({1.24f, 1.24f, 1.2f});
    // Up is false while the button grows and true while it shrinks. Each call moves x and y by
    // 0.015, so 1.24 becomes 1.255, and z is left alone.
    ls.Up = false;
    ls.Animate(button);
    EXPECT_NEAR(button.GetTransform().LocalScale().x, 1.255f, 1e-5f);
    EXPECT_TRUE(ls.Up) << "past 1.25 it turns";
    EXPECT_EQ(button.GetTransform().LocalScale().z, 1.2f);
    // The second half relies on Up having been turned by the first call: now 1.01 shrinks to
    // 0.995, which is below 1 and turns it again.
    button.GetTransform().SetLocalScale({1.01f, 1.01f, 1.2f});
    ls.Animate(button);
    EXPECT_NEAR(button.GetTransform().LocalScale().y, 0.995f, 1e-5f);
    EXPECT_FALSE(ls.Up) << "below 1 it turns back";
}

}  // namespace
