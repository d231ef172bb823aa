// The autopilot drives the player's car through the HUD buttons.
#include <gtest/gtest.h>

#include "content/art/SceneArt.h"
#include "content/scenes/TrackButtons.h"
#include "game/car/AutoPilot.h"
#include "tests/game/car/CarScene.h"

using namespace cartest;

namespace {

// Adds a HUD canvas, its wheel buttons and the autopilot to a built car scene. Call Build before
// Drive, because Drive uses the level and the player that Build prepares.
struct PilotScene : CarScene {
    AutoPilot* pilot = nullptr;
    void Drive(float skill, float reaction = 0.25f) {
        GameObject& canvas = content::art::BuildCanvas("Canvas");
        content::BuildTrackButtons(canvas.GetTransform(), *ls);
        content::WireCarButtons(*ls, *player);
        pilot = &GameObject::Create("AutoPilot").AddComponent<AutoPilot>();
        pilot->skill = skill;
        pilot->reaction = reaction;
        // Lets the new buttons and the pilot start up before the race begins.
        driver.RunFrames(2);
        Go();
        // Stops as soon as the race is decided, or after 5400 frames, which is 90 seconds at 60 a
        // second. A race that hangs leaves the state at Playing, and the checks then fail.
        for (int i = 0; i < 60 * 90 && GameController::State == GameState::Playing; ++i) driver.RunFrames(1);
    }
};

}  // namespace

TEST_F(PilotScene, FullSkillWinsAChainOfThreeKinds) {
    Build(8, {1, 3, 2, 1, 3, 2}, {1, 3, 2});
    Drive(1);
    EXPECT_EQ(GameController::State, GameState::LevelCompleted);
    EXPECT_GE(pilot->presses, 5);  // one per new kind
    EXPECT_FALSE(player->IsPlayerLose);
}

TEST_F(PilotScene, NoSkillLosesToTheRival) {
    Build(8, {1, 3, 2, 1, 3, 2}, {1, 3, 2});
    driver.RunFrames(1);  // the cars start
    // A rival that never errs beside the player: near a crawling player the
    // level's own rival mostly errs too, and the race is a coin toss.
    rival->BotSkillLVL = 100;
    Drive(0);
    EXPECT_EQ(GameController::State, GameState::GameOver);
    EXPECT_TRUE(player->IsPlayerLose);
    EXPECT_TRUE(ls->IsBotWin);
}

TEST_F(PilotScene, BumperLevelFollowsTheHints) {
    // The tiles are all of one kind, so the track itself asks for no change of wheels.
    Build(5, {0, 0, 0, 0});
    GameObject& lanes = GameObject::Create("Obstacles");
    content::BuildObstacleGroup(1, lanes.GetTransform(), 1.5f, 60);
    content::BuildObstacleGroup(1, lanes.GetTransform(), -1.5f, 60);
    content::BuildObstacleGroup(2, lanes.GetTransform(), 1.5f, 100);
    content::BuildObstacleGroup(2, lanes.GetTransform(), -1.5f, 100);
    ls->ObstacleA = 0;
    ls->ObstacleB = 1;
    ls->ObstacleC = 2;
    Drive(1);
    // Only requires that the race ended; who won is left open.
    EXPECT_NE(GameController::State, GameState::Playing);
    EXPECT_EQ(player->BumperType, "Cement");  // the last hint was rock
    EXPECT_GE(pilot->presses, 2);
}
