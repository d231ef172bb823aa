/*
 * Drives the engine without a window, a set number of frames at a time, and checks coroutine
 * timing, fixed steps and run length. Coroutines started on a behaviour append a label and frame
 * number to its list, which the tests read after running frames. Each engine is built before its
 * driver and objects, and time settings are changed between runs to see how pending waits and step
 * counts respond.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

class Sequencer : public Behaviour {
public:
    std::vector<std::pair<std::string, int64_t>> marks;  // label, frame

    Coroutine Timed(float seconds) {
        co_await Wait(seconds);
        marks.push_back({"timed", Time::FrameCount()});
    }
    Coroutine Frames() {
        co_await NextFrame();
        marks.push_back({"frame1", Time::FrameCount()});
        co_await NextFrame();
        marks.push_back({"frame2", Time::FrameCount()});
    }
    Coroutine Realtime(float seconds) {
        co_await WaitRealtime(seconds);
        marks.push_back({"real", Time::FrameCount()});
    }
    // The first await puts the throw in a later resume, so the exception surfaces while a frame is
    // running and not in the StartCoroutine call.
    Coroutine Throws() {
        co_await NextFrame();
        throw std::runtime_error("coroutine failed");
    }
};

struct Fixture : ::testing::Test {
    Engine engine;
    HeadlessDriver driver{engine};
    Sequencer& seq = GameObject::Create("seq").AddComponent<Sequencer>();
};

}  // namespace

using CoroutineTest = Fixture;

TEST_F(CoroutineTest, NextFrameResumesOncePerFrame) {
    driver.RunFrames(1);  // frame 1
    // Started after frame 1, so the two awaits resume on frames 2 and 3; the third frame run must
    // add no mark.
    seq.StartCoroutine(seq.Frames());
    driver.RunFrames(3);
    ASSERT_EQ(seq.marks.size(), 2u);
    EXPECT_EQ(seq.marks[0].second, 2);
    EXPECT_EQ(seq.marks[1].second, 3);
}

TEST_F(CoroutineTest, ScaledWaitsFollowTimeScaleAndRealtimeWaitsDoNot) {
    seq.StartCoroutine(seq.Timed(0.5f));
    seq.StartCoroutine(seq.Realtime(0.5f));
    // Set after both coroutines have started, so the scaled wait must follow the scale as time
    // passes instead of fixing its deadline at the start. The 60 frames make 1 s of real time but
    // no game time.
    Time::SetTimeScale(0);
    driver.RunFrames(60);
    ASSERT_EQ(seq.marks.size(), 1u);
    EXPECT_EQ(seq.marks[0].first, "real");
    Time::SetTimeScale(2);
    driver.RunFrames(14);  // 14/60 s at scale 2 = 0.467 s
    EXPECT_EQ(seq.marks.size(), 1u);
    // The 15th frame lands on 0.5 s exactly, where rounding could go either way; the 16th reaches
    // 0.533 s and settles it.
    driver.RunFrames(2);
    ASSERT_EQ(seq.marks.size(), 2u);
    EXPECT_EQ(seq.marks[1].first, "timed");
}

TEST_F(CoroutineTest, DestroyedOrDeactivatedOwnerNeverResumes) {
    seq.StartCoroutine(seq.Timed(0.1f));
    Sequencer& other = GameObject::Create("other").AddComponent<Sequencer>();
    other.StartCoroutine(other.Timed(0.1f));
    Object::Destroy(&seq.GetGameObject());
    other.GetGameObject().SetActive(false);
    driver.RunFrames(30);
    // Zero covers both cases: the destroyed owner and the one that is merely inactive.
    EXPECT_EQ(engine.GetWorld().RunningCoroutineCount(), 0);
    EXPECT_TRUE(other.marks.empty());
    other.GetGameObject().SetActive(true);
    driver.RunFrames(30);
    EXPECT_TRUE(other.marks.empty());  // stopped for good, not paused
}

TEST_F(CoroutineTest, DisablingTheBehaviourKeepsItsCoroutines) {
    seq.StartCoroutine(seq.Timed(0.1f));
    // Disabling the component differs from deactivating its object: the wait goes on and ends
    // within the 10 frames, about 0.167 s.
    seq.SetEnabled(false);
    driver.RunFrames(10);
    EXPECT_EQ(seq.marks.size(), 1u);
}

TEST_F(CoroutineTest, StopCoroutineAndExceptions) {
    LogCapture log;
    CoroutineId id = seq.StartCoroutine(seq.Timed(0.1f));
    seq.StartCoroutine(seq.Throws());
    // Stopping by id ends only that coroutine; the throwing one on the same owner still runs.
    seq.StopCoroutine(id);
    driver.RunFrames(20);
    EXPECT_TRUE(seq.marks.empty());
    EXPECT_TRUE(log.Contains(LogKind::Exception, "coroutine failed"));
    // A coroutine that throws is logged and dropped, so it no longer counts as running.
    EXPECT_EQ(engine.GetWorld().RunningCoroutineCount(), 0);
}

TEST(FixedStepTest, StepsPerFrameForOddFrameTimes) {
    struct Case {
        double frameTime;
        int frames;
        int64_t expectedSteps;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Negative and NaN frame times count as no time, while infinity is clamped like any long
    // frame: 1/3 s holds 16 whole steps of 0.02 s, with about 0.013 s left over.
    const Case cases[] = {
        {1.0 / 60, 60, 50},    // 1 s of frames: 50 steps of 0.02 s
        {0.02, 10, 10},
        {0.0, 10, 0},
        {-1.0, 10, 0},
        {nan, 10, 0},
        {5.0, 3, 50},          // clamped to 1/3 s per frame, remainder carried: 1 s in all
        {inf, 1, 16},
    };
    for (const Case& c : cases) {
        Engine engine;
        HeadlessDriver driver(engine, c.frameTime);
        driver.RunFrames(c.frames);
        FrameStats s = engine.Stats();
        // One step of tolerance, because summed frame times can fall just short of a step
        // boundary: 60 frames of 1/60 s may give 49 steps instead of 50.
        EXPECT_NEAR(static_cast<double>(s.fixedSteps), static_cast<double>(c.expectedSteps), 1.0)
            << "frame time " << c.frameTime;
        EXPECT_TRUE(std::isfinite(s.gameTime));
        // No frame may add more than 1/3 s of game time, whatever the driver was given.
        EXPECT_LE(s.gameTime, c.frames / 3.0 + 1e-6);
    }
}

TEST(FixedStepTest, TimeScaleZeroStopsPhysicsStepsAndBadScalesAreRefused) {
    Engine engine;
    HeadlessDriver driver(engine);
    Time::SetTimeScale(0);
    driver.RunFrames(30);
    EXPECT_EQ(engine.Stats().fixedSteps, 0);
    EXPECT_EQ(Time::GameTime(), 0);
    // 30 frames make about 0.5 s of unscaled time, which passes while game time stands still.
    EXPECT_GT(Time::UnscaledTime(), 0.4f);
    Time::SetTimeScale(std::numeric_limits<float>::quiet_NaN());
    Time::SetTimeScale(-1);
    // Both bad values are ignored, leaving the zero set earlier.
    EXPECT_EQ(Time::TimeScale(), 0);
}

// A run longer than a frame count can hold goes on until quit; it used to
// overflow into zero frames.
TEST(HeadlessDriverTest, RunsTooLongToCountGoOnUntilQuit) {
    struct QuitAfterFive : Behaviour {
        int left = 5;
        void Update() override {
            if (--left == 0) Application::Quit();
        }
    };
    // At 60 frames a second, 1e18 s would be 6e19 frames, beyond the 9.2e18 or so that a signed
    // 64-bit integer holds. Each length gets a new engine and a new countdown, and the frame that
    // calls Quit is counted, hence 5.
    for (double seconds : {1e18, 1e300, std::numeric_limits<double>::infinity()}) {
        Engine engine;
        HeadlessDriver driver(engine);
        GameObject::Create("Quitter").AddComponent<QuitAfterFive>();
        EXPECT_EQ(driver.RunSeconds(seconds), 5) << seconds;
    }
    Engine engine;
    HeadlessDriver driver(engine);
    // Nothing here would ever quit, so these lengths must give zero frames at once and not be
    // taken for an endless run.
    for (double seconds : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(driver.RunSeconds(seconds), 0) << seconds;
}
