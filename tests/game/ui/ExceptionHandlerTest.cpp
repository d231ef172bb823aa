// The on-screen error view: what it takes, what it shows, how it fades.
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "game/ui/ExceptionHandler.h"

namespace {

// Log output is switched off for each test, since the tests log errors on purpose, and TearDown
// puts it back because the setting is static and outlives the fixture. One frame is run after the
// view is added, so it is already listening when a test logs something.
struct ErrorView : ::testing::Test {
    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
    ExceptionHandler* view = nullptr;
    void SetUp() override {
        engine::Log::SetDefaultOutput(false);
        view = &engine::GameObject::Create("ExceptionHandler").AddComponent<ExceptionHandler>();
        driver.RunFrames(1);
    }
    void TearDown() override { engine::Log::SetDefaultOutput(true); }
};

TEST_F(ErrorView, TakesErrorsAndExceptionsOnly) {
    // An elapsed dt equal to time means the fade has run out, so the idle view looks the same as a
    // finished one.
    EXPECT_EQ(view->dt, view->time);  // nothing shown at first
    engine::Log::Warning("low fuel");
    engine::Log::Info("hello");
    driver.RunFrames(1);
    EXPECT_TRUE(view->error.empty());
    EXPECT_EQ(view->t, 0);

    engine::Log::Error("first");
    engine::Log::Exception("second", "Player.FixedUpdate");
    // Both were logged within one frame: the later replaces the earlier, and its stack goes on a
    // second line.
    EXPECT_EQ(view->error, "Exception: second\nPlayer.FixedUpdate");
    driver.RunFrames(1);
    EXPECT_GT(view->t, 0.99f);
    EXPECT_GT(view->style.normal.textColor.a, 0.99f);
}

TEST_F(ErrorView, FadesOutOverItsTime) {
    engine::Log::Error("boom");
    driver.RunSeconds(1.5);
    EXPECT_NEAR(view->t, 0.5f, 0.05f);
    const auto backdrop = view->style.normal.background;
    driver.RunSeconds(2);
    EXPECT_EQ(view->t, 0);
    EXPECT_EQ(view->style.normal.background, backdrop);  // one texture, recoloured
    // A frame longer than the whole fade ends it at once.
    engine::Log::Error("again");
    // A 0.3 s frame overshoots the 0.2 s fade, so t has to stop at 0 and not go negative.
    driver.SetFrameTime(0.3);
    view->time = 0.2f;
    driver.RunFrames(1);
    EXPECT_EQ(view->t, 0);
}

TEST_F(ErrorView, StopsListeningWhenDisabled) {
    view->SetEnabled(false);
    driver.RunFrames(1);
    engine::Log::Error("unseen");
    EXPECT_TRUE(view->error.empty());
}

}  // namespace
