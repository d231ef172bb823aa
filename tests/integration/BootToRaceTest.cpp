// Whole runs of the program's set-up, headless, against a real data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/app/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/services/Analytics.h"
#include "engine/services/ServicesSystem.h"
#include "engine/services/SocialSdk.h"
#include "engine/storage/Store.h"
#include "game/core/GameWorld.h"
#include "game/core/GameController.h"
#include "tests/support/TestSupport.h"

namespace {

// Returns the lines without their newlines. A file that cannot be opened gives an empty vector, so
// a missing event file shows up as a wrong line count in the caller.
std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// One launch of the game: boot, then `seconds` of frames, then quit.
void Launch(const std::string& dataDir, double seconds, const std::function<void(engine::HeadlessDriver&)>& play = {}) {
    // Only the data folder may link one launch to the next, so state that lives outside the engine
    // object is reset before a new engine is built.
    engine::SocialSdk::Current().Reset();
    GameWorld::Reset();  // a new launch of the program
    engine::Engine engine;
    engine::ServicesOptions options;
    options.dataDir = dataDir;
    engine::SetUpServices(engine.Systems(), options);
    content::RegisterAll();
    engine::SceneManager::LoadScene(content::kFirstScene);
    engine::HeadlessDriver driver(engine);
    driver.RunSeconds(seconds);
    // Runs after the timed frames and before Quit, so what it does belongs to this launch. The
    // default empty function tests false and is skipped.
    if (play) play(driver);
    engine.Quit();
}

}  // namespace

TEST(BootToRaceTest, TwoLaunchesShareTheStoreAndWriteTheEventFile) {
    testsupport::TempDir dir;
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // launch can read the file.
    std::ofstream(dir.File("remote-config.json")) << R"({"ab_test_key": "green"})";

    Launch(dir.Path().string(), 5);
    EXPECT_EQ(GameController::State, GameState::Starting);
    EXPECT_EQ(GameController::Level, 1);
    auto lines = ReadLines(dir.File("analytics.jsonl"));
    // ASSERT rather than EXPECT, because the next checks index into the vector.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("\"level_00000\""), std::string::npos);
    EXPECT_NE(lines[2].find("\"level_00001\""), std::string::npos);

    // Second launch: the first-launch pair is not sent again, a won level is kept.
    Launch(dir.Path().string(), 1, [](engine::HeadlessDriver& driver) {
        // A failed ASSERT in this lambda returns from the lambda only: Launch still quits the
        // engine and the test goes on to the counts below.
        engine::ScriptedInput::Tap({270, 280});  // the menu's play button
        driver.RunFrames(3);
        ASSERT_EQ(GameController::State, GameState::Playing);
        GameController::Instance()->LevelCompleted();
        driver.RunFrames(1);
    });
    lines = ReadLines(dir.File("analytics.jsonl"));
    // The file is appended to: three lines from the first launch, then "start" and "complete" at
    // indexes 3 and 4.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_NE(lines[3].find("\"start\""), std::string::npos);
    EXPECT_NE(lines[4].find("\"complete\""), std::string::npos);

    Launch(dir.Path().string(), 1);
    EXPECT_EQ(GameController::Level, 2);
}

TEST(BootToRaceTest, ADamagedStoreIsMovedAsideAndTheGameStartsFromDefaults) {
    testsupport::TempDir dir;
    std::ofstream(dir.File("progress.db")) << "this is not a database";
    // Must exist before Launch, since the damaged store is met during set-up.
    engine::LogCapture log;
    Launch(dir.Path().string(), 3);
    EXPECT_EQ(GameController::State, GameState::Starting);
    EXPECT_EQ(GameController::Level, 1);
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "progress.db"));
    bool movedAside = false;
    for (auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        // With position 0, rfind can match only at the start of the name, so this is a prefix
        // test; whatever follows the dash is left open.
        movedAside |= entry.path().filename().string().rfind("progress.db.damaged-", 0) == 0;
    }
    EXPECT_TRUE(movedAside);
}
