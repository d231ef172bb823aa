/*
 * Fills static state of the race, spawner, camera and swap coach, then checks what each of two
 * resets clears. ResetScene restores the scene's values but keeps the run's and the camera
 * instance; Reset clears those too, while the static names go on reading the one GameWorld.
 */
#include <gtest/gtest.h>

#include "game/camera/CameraController.h"
#include "game/core/GameController.h"
#include "game/core/GameWorld.h"
#include "game/track/LevelSpawner.h"
#include "game/ui/SwapCoach.h"
#include "tests/game/core/GameFixture.h"

using GameWorldTest = GameFixture;

TEST_F(GameWorldTest, ResetClearsTheRunTheSceneAndTheInstances) {
    GameController::Level = 7;
    GameController::RaceAtOnce = true;
    SwapCoach::RightSwaps = 2;
    LevelSpawner::a = 3;
    CameraController::IsZoom = true;
    // The look-up fills the slot, so there is something to keep and then to empty.
    CameraController* first = CameraController::Instance();
    GameWorld::ResetScene();
    EXPECT_EQ(LevelSpawner::a, 0);
    EXPECT_FALSE(CameraController::IsZoom);
    EXPECT_EQ(GameController::Level, 7) << "the run outlives a scene";
    EXPECT_TRUE(GameController::RaceAtOnce);
    EXPECT_EQ(CameraController::Instance(), first);
    GameWorld::Reset();
    EXPECT_EQ(GameController::Level, 1);
    EXPECT_FALSE(GameController::RaceAtOnce);
    EXPECT_EQ(SwapCoach::RightSwaps, 0);
    EXPECT_EQ(&GameController::Level, &GameWorld::Get().Level) << "the names stay bound to the holder";
    EXPECT_FALSE(CameraController::_Instance) << "the slot is emptied; the next look-up finds or makes one";
}
