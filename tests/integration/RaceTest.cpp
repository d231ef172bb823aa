// Whole races in the "Main" scene, headless, driven by the autopilot through
// the HUD buttons, with the real track, screens and store.
#include <gtest/gtest.h>

#include <climits>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "content/AutoRace.h"
#include "content/Content.h"
#include "engine/app/Engine.h"
#include "engine/core/Scene.h"
#include "game/core/A.h"
#include "game/car/AutoPilot.h"
#include "game/car/Player.h"
#include "game/track/Finish.h"
#include "game/track/LevelSpawner.h"
#include "game/ui/CanvasController.h"
#include "game/ui/GameOver.h"
#include "game/ui/LeaderBoard.h"
#include "engine/ui/Text.h"
#include "engine/ui/Button.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/World.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/services/ServicesSystem.h"
#include "engine/storage/Store.h"
#include "game/core/Data.h"
#include "game/core/GameController.h"
#include "tests/support/TestSupport.h"

namespace {

struct RaceTest : ::testing::Test {
    testsupport::TempDir dir;
    engine::Engine engine;
    std::unique_ptr<engine::HeadlessDriver> driver;
    std::unique_ptr<content::RaceRunner> runner;

    RaceTest() {
        engine::ServicesOptions services;
        services.dataDir = dir.Path().string();
        engine::SetUpServices(engine.Systems(), services);
        content::RegisterAll();
        driver = std::make_unique<engine::HeadlessDriver>(engine, 0.04);
        runner = std::make_unique<content::RaceRunner>(*driver);
    }
    ~RaceTest() override { engine.Quit(); }

    content::RaceResult Play(int level, float skill, uint64_t seed) {
        engine::Random::SetSeed(seed);
        ExtensionData::Set(Data::Level, level);
        engine::Store::Current().SetInt(DataKeys::Replay, 0);
        engine::SceneManager::LoadScene("Main");
        return runner->Run({skill, 0.25f, seed});
    }
};

}  // namespace

TEST_F(RaceTest, FullSkillWinsAndIsPaid) {
    for (int level : {2, 8}) {
        content::RaceResult r = Play(level, 1, 11);
        EXPECT_TRUE(r.ended) << level;
        EXPECT_TRUE(r.won) << level;
        EXPECT_EQ(r.level, level);
        EXPECT_GT(r.coins, 0) << level;
        EXPECT_GE(r.player, 0) << level;
        EXPECT_GE(r.track.size(), 3u) << level;
        EXPECT_EQ(ExtensionTypeCast::I(Data::Level), level + 1);
    }
}

// A full purse (typed into the settings, or stored) stays full through wins:
// a reward neither wraps it nor wipes it.
TEST_F(RaceTest, AFullPurseStaysFullThroughWins) {
    engine::Store::Current().SetInt("Coin", INT_MAX);
    for (int win = 1; win <= 3; ++win) {
        content::RaceResult r = Play(2 + win, 1, 11);
        ASSERT_TRUE(r.won) << win;
        EXPECT_EQ(ExtensionTypeCast::I(Data::Coin), kMaxCoins) << win;
        EXPECT_EQ(GameController::Coin, kMaxCoins) << win;
    }
}

TEST_F(RaceTest, NoSkillLosesToTheRival) {
    content::RaceResult r = Play(8, 0, 11);
    EXPECT_TRUE(r.ended);
    EXPECT_FALSE(r.won);
    EXPECT_EQ(r.coins, 0);
    EXPECT_GE(r.rival, 0);
    EXPECT_TRUE(r.player < 0 || r.rival < r.player);
    EXPECT_EQ(ExtensionTypeCast::I(Data::Level), 8);
}

TEST_F(RaceTest, ABumperLevelCompletes) {
    content::RaceResult r = Play(5, 1, 5);
    EXPECT_TRUE(r.ended);
    EXPECT_GE(r.player, 0);
    ASSERT_FALSE(r.track.empty());
    for (int k : r.track) EXPECT_EQ(k, 0);
}

TEST_F(RaceTest, AReplayAfterALossRebuildsTheSameChain) {
    content::RaceResult lost = Play(8, 0, 21);
    ASSERT_FALSE(lost.won);
    runner->Leave(false);
    engine::Random::SetSeed(99);  // other draws: the chain still comes from the store
    content::RaceResult again = runner->Run({0, 0.25f, 22});
    EXPECT_EQ(again.level, 8);
    EXPECT_EQ(again.track, lost.track);
}

TEST_F(RaceTest, TheSameSeedPlaysTheSameRace) {
    content::RaceResult a = Play(8, 0.9f, 7);
    content::RaceResult b = Play(8, 0.9f, 7);
    EXPECT_EQ(content::RaceLine(1, a), content::RaceLine(1, b));
    EXPECT_EQ(a.poseHash, b.poseHash);
}

// Both cars' poses at the end of a seeded race with this Bullet, compiler and
// flags. A change of the race on purpose updates it and says why; any other
// change of it is drift.
constexpr uint64_t kGoldenRaceHash = 0x0d3d064b1f7e8ad2ull;

TEST_F(RaceTest, ASeededRaceEndsInTheGoldenPoses) {
    content::RaceResult r = Play(8, 0.9f, 7);
    EXPECT_EQ(r.poseHash, kGoldenRaceHash) << std::hex << "the race now hashes to 0x" << r.poseHash;
    // What the hash stands for, so a change that still races but breaks the result is named.
    EXPECT_EQ(content::RaceLine(1, r),
              "race 1 level=8 result=won time=17.60 coins=60 player=17.60 rival=20.32 track=0,3,2,3,2,3,3");
}

// A person looks at the menu before pressing PLAY. However long that takes,
// the cars wait at rest on their start line and the race plays as it would
// have at once, pose for pose.
TEST_F(RaceTest, TenMinutesOnTheMenuChangeNothing) {
    std::string line;
    uint64_t hash = 0;
    for (double menu : {0.0, 10.0, 600.0}) {
        engine::Random::SetSeed(7);
        ExtensionData::Set(Data::Level, 8);
        engine::Store::Current().SetInt(DataKeys::Replay, 0);
        engine::SceneManager::LoadScene("Main");
        content::PilotSetup pilot{0.9f, 0.25f, 7};
        pilot.menuSeconds = menu;
        content::RaceResult r = runner->Run(pilot);
        if (menu == 0) {
            line = content::RaceLine(1, r);
            hash = r.poseHash;
            continue;
        }
        EXPECT_EQ(content::RaceLine(1, r), line) << menu << " s on the menu";
        EXPECT_EQ(r.poseHash, hash) << menu << " s on the menu";
    }
}

TEST_F(RaceTest, TheCarsRestOnTheMenu) {
    engine::Random::SetSeed(3);
    engine::SceneManager::LoadScene("Main");
    driver->SetFrameTime(1.0 / 60.0);
    driver->RunSeconds(2);
    std::vector<float> heights;
    for (const char* name : {"Player", "Car (1)"})
        heights.push_back(engine::GameObject::Find(name)->GetComponent<engine::Rigidbody>()->Position().y);
    driver->RunSeconds(18);
    int i = 0;
    for (const char* name : {"Player", "Car (1)"}) {
        auto* body = engine::GameObject::Find(name)->GetComponent<engine::Rigidbody>();
        EXPECT_NEAR(body->Position().y, heights[static_cast<size_t>(i++)], 1e-4f) << name;
        EXPECT_GT(body->Position().y, 0.5f) << name;
        EXPECT_GT(body->Velocity().y, -0.5f) << name << " gathers no speed while it waits";
    }
}

// The play a person can make best (pressing as the sensor sees the next
// tile, pressing a third of a second before the car gets there, reacting
// fast) wins every wheel level; a late player still gets a result before
// the clock, and is never faster than the early one.
struct FastestPlay : RaceTest, ::testing::WithParamInterface<int> {};

TEST_P(FastestPlay, WinsEveryWheelLevel) {
    const int level = GetParam();
    content::PilotSetup modes[] = {{1, 0, 3}, {1, 0.05f, 3}, {1, 0.25f, 3}, {1, 0.25f, 3, 0.3f}};
    float best = 1e9f;
    for (const content::PilotSetup& m : modes) {
        engine::Random::SetSeed(3);
        ExtensionData::Set(Data::Level, level);
        engine::Store::Current().SetInt(DataKeys::Replay, 0);
        engine::SceneManager::LoadScene("Main");
        content::RaceResult r = runner->Run(m);
        EXPECT_TRUE(r.won) << content::RaceLine(1, r) << " reaction " << m.reaction << " anticipate " << m.anticipate;
        best = std::min(best, r.time);
    }
    engine::Random::SetSeed(3);
    ExtensionData::Set(Data::Level, level);
    engine::Store::Current().SetInt(DataKeys::Replay, 0);
    engine::SceneManager::LoadScene("Main");
    content::RaceResult late = runner->Run({1, 0.6f, 3});
    EXPECT_TRUE(late.ended) << content::RaceLine(1, late);
    EXPECT_LT(late.gameSeconds, 120) << "decided well before the clock";
    if (late.won) {
        EXPECT_LE(best, late.time) << content::RaceLine(1, late);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, FastestPlay,
                         ::testing::Values(1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14, 16, 17, 18, 19));

namespace {

std::string TreadOutput(const std::string& args) {
    std::string command = "ASAN_OPTIONS=detect_leaks=0 '" + std::string(TREAD_EXE) + "' " + args + " 2>&1";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
    pclose(pipe);
    return out;
}

}  // namespace

// The program's race lines are a contract: exactly these fields, and the
// same seed plays the same races.
TEST(AutoplayProgramTest, PrintsOneLinePerRaceAndASummary) {
    const std::string args = "--headless --autoplay --races 2 --level 4 --seed 3";
    const std::string out = TreadOutput(args);
    const std::regex race(
        R"(race [12] level=[45] result=(won|lost) time=\d+\.\d\d coins=\d+ player=(\d+\.\d\d|-) )"
        R"(rival=(\d+\.\d\d|-) track=\d(,\d)*)");
    const std::regex summary(R"(summary races=2 won=[0-2] wall=\d+\.\d{3} speedup=\d+)");
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u) << out;
    EXPECT_TRUE(std::regex_match(lines[0], race)) << lines[0];
    EXPECT_TRUE(std::regex_match(lines[1], race)) << lines[1];
    EXPECT_TRUE(std::regex_match(lines[2], summary)) << lines[2];
    const std::string again = TreadOutput(args);
    EXPECT_EQ(again.substr(0, again.find("summary")), out.substr(0, out.find("summary")));
}

TEST(AutoplayProgramTest, BalanceRejectsABackwardRange) {
    const std::string out = TreadOutput("--headless --balance 5-2");
    EXPECT_NE(out.find("L1-L2"), std::string::npos) << out;
}

// At sixty frames a second (the window's rate, with drawn poses between
// physics steps) the cars leave the start line whatever the first tile: the
// first tile's own set never counts as wrong while they wait, so soft ground
// does not sink them.
TEST(RaceAtSixty, CarsLeaveTheStartOnEveryFirstTile) {
    std::set<std::string> firstSets;
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        testsupport::TempDir dir;
        engine::Engine engine;
        engine::ServicesOptions services;
        services.dataDir = dir.Path().string();
        engine::SetUpServices(engine.Systems(), services);
        content::RegisterAll();
        engine::Random::SetSeed(seed);
        ExtensionData::Set(Data::Level, 1);
        engine::SceneManager::LoadScene("Main");
        engine::HeadlessDriver driver(engine, 1.0 / 60.0);
        driver.RunSeconds(1);
        for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
            if (b->GetGameObject().Name() == "PlayButton" && b->IsInteractable()) b->Press();
        driver.RunSeconds(7);  // the countdown, then a few seconds of driving on the first set
        Player* player = A::Player();
        ASSERT_TRUE(player);
        firstSets.insert(player->WheelType);
        EXPECT_GT(player->rb()->Position().z, 5) << "seed " << seed << " on " << player->WheelType;
        engine.Quit();
    }
    EXPECT_EQ(firstSets.size(), 2u) << "both first tiles of level 1 were tried";
}

// The HUD's standings follow the road: with the rival ahead it is first on
// the board and the player second, both shown; after the race the result
// list puts the winner first.
TEST_F(RaceTest, TheLiveStandingsFollowTheRacersPositions) {
    engine::Random::SetSeed(11);
    ExtensionData::Set(Data::Level, 8);
    engine::Store::Current().SetInt(DataKeys::Replay, 0);
    engine::SceneManager::LoadScene("Main");
    driver->RunFrames(3);
    AutoPilot& pilot = engine::GameObject::Create("AutoPilot").AddComponent<AutoPilot>();
    pilot.skill = 0;  // never the right set: the rival pulls ahead
    for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
        if (b->GetGameObject().Name() == "PlayButton") b->Press();
    Player* me = A::Player();
    Player* rival = engine::GameObject::Find("Car (1)")->GetComponent<Player>();
    auto row = [](LeaderBoard* board, int i) -> std::string {
        engine::Transform* r = board ? board->GetTransform().GetChild(i) : nullptr;
        if (!r || !r->GetGameObject().ActiveSelf()) return "";
        auto* t = r->GetChild(0)->GetGameObject().GetComponent<engine::Text>();
        return t ? t->GetText() : "";
    };
    auto z = [](Player* p) { return p->rb()->Position().z; };
    for (int i = 0; i < 25 * 60 && !(A::LS()->IsGo && z(rival) > z(me) + 5); ++i) driver->RunFrames(1);
    ASSERT_GT(z(rival), z(me) + 5);
    driver->RunFrames(1);
    LeaderBoard* hud = A::CC()->hudLeaderBoard.Get();
    EXPECT_NE(row(hud, 0).find(rival->data->name), std::string::npos) << row(hud, 0);
    EXPECT_NE(row(hud, 1).find(me->data->name), std::string::npos) << row(hud, 1);
    EXPECT_EQ(row(hud, 0).rfind("1", 0), 0u) << row(hud, 0);
    EXPECT_EQ(row(hud, 1).rfind("2", 0), 0u) << row(hud, 1);
    for (int i = 0; i < 200 * 25 && !A::IsGameOver() && !A::IsLevelCompleted(); ++i) driver->RunFrames(1);
    ASSERT_TRUE(A::IsGameOver());
    driver->RunFrames(5);
    LeaderBoard* result = A::CC()->gameOverComplete->leaderBoard.Get();
    EXPECT_NE(row(result, 0).find(rival->data->name), std::string::npos) << row(result, 0);
    EXPECT_NE(row(result, 1).find(me->data->name), std::string::npos) << row(result, 1);
}

// The pedestal finish, chosen by the remote configuration: each car stops on
// its pedestal, the first there wins 100 coins and the podium rises.
TEST(PedestalFinish, TheRemoteConfigurationChoosesItAndTheFirstOnItsPedestalWins) {
    for (float skill : {1.0f, 0.0f}) {
        testsupport::TempDir dir;
        {
            std::ofstream config(dir.Path() / "remote-config.json");
            config << R"({"finish_mode": "pedestal"})";
        }
        engine::Engine engine;
        engine::ServicesOptions services;
        services.dataDir = dir.Path().string();
        engine::SetUpServices(engine.Systems(), services);
        content::RegisterAll();
        engine::Random::SetSeed(5);
        ExtensionData::Set(Data::Level, 2);
        engine::SceneManager::LoadScene("Main");
        engine::HeadlessDriver driver(engine, 0.04);
        content::RaceRunner runner(driver);
        content::RaceResult r = runner.Run({skill, 0.25f, 5});
        EXPECT_FALSE(A::LS()->IsSpeedMode);
        EXPECT_TRUE(r.ended) << content::RaceLine(1, r);
        EXPECT_EQ(r.won, skill == 1.0f) << content::RaceLine(1, r);
        EXPECT_EQ(r.coins, r.won ? 100 : 0);
        if (r.won) {
            Player* me = A::Player();
            EXPECT_TRUE(me->IsPlayerOnPed);
            driver.RunSeconds(3);
            auto* fin = A::LS()->finish->GetGameObject().GetComponent<Finish>();
            ASSERT_TRUE(fin);
            EXPECT_GT(fin->PlayerPedestal->GetTransform().LocalPosition().y, 20.5f) << "the podium rises";
        }
        engine.Quit();
    }
}
