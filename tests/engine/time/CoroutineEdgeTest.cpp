// Coroutines at the edges: bad wait values, predicates that switch their
// owner off, frames that outlive their owner, shared wait values, and the
// fixed-step clock with bad settings.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// Reports, when the coroutine frame is released, whether its owner was
// still there to be told (a "finally" in a timed sequence).
struct ReleaseProbe {
    // A Ref does not keep its target alive, so it can still be asked after the owner is gone.
    Ref<Behaviour> owner;
    // Written from the destructor, so the flag must outlive the coroutine frame.
    bool* ownerAliveAtRelease;
    ~ReleaseProbe() { *ownerAliveAtRelease = owner.IsAlive(); }
};

class Runner : public Behaviour {
public:
    int resumed = 0;

    Coroutine WaitSeconds(float seconds) {
        co_await Wait(seconds);
        ++resumed;
    }
    Coroutine UntilSwitchingOff() {
        // The predicate is satisfied in the same call that deactivates the owner, so the scheduler
        // has to look at the owner again after the predicate returns; otherwise the increment
        // below would run.
        co_await WaitUntil([this] {
            GetGameObject().SetActive(false);
            return true;
        });
        ++resumed;
    }
    Coroutine HoldsProbe(bool* ownerAliveAtRelease) {
        // Lives in the coroutine frame, so its destructor runs when the frame is destroyed, even
        // while suspended in the long wait below.
        ReleaseProbe probe{Ref<Behaviour>(this), ownerAliveAtRelease};
        co_await Wait(10.0f);
        ++resumed;
    }
    // The frame stores only a reference to the wait, so the caller's WaitFor must live until the
    // coroutine ends. Awaiting it twice also shows that a wait keeps no used-up state.
    Coroutine Shared(const WaitFor& wait, std::vector<int64_t>* frames) {
        co_await wait;
        frames->push_back(Time::FrameCount());
        co_await wait;
        frames->push_back(Time::FrameCount());
    }
};

struct CoroutineEdgeTest : ::testing::Test {
    void SetUp() override { Log::SetDefaultOutput(false); }
    void TearDown() override { Log::SetDefaultOutput(true); }
    // Members are built in declaration order: the driver and the runner object both need the
    // engine to exist first.
    Engine engine;
    HeadlessDriver driver{engine};
    Runner& runner = GameObject::Create("runner").AddComponent<Runner>();
    Ref<Runner> runnerRef{&runner};
};

}  // namespace

TEST_F(CoroutineEdgeTest, NotANumberWaitCountsAsNoWait) {
    runner.StartCoroutine(runner.WaitSeconds(std::numeric_limits<float>::quiet_NaN()));
    driver.RunFrames(2);
    EXPECT_EQ(runner.resumed, 1);
}

TEST_F(CoroutineEdgeTest, PredicateThatSwitchesTheOwnerOffDoesNotResumeIt) {
    runner.StartCoroutine(runner.UntilSwitchingOff());
    driver.RunFrames(2);
    EXPECT_FALSE(runner.GetGameObject().ActiveSelf());
    EXPECT_EQ(runner.resumed, 0);
}

TEST_F(CoroutineEdgeTest, FrameIsReleasedWhileItsOwnerStillExists) {
    bool aliveAtRelease = false;
    runner.StartCoroutine(runner.HoldsProbe(&aliveAtRelease));
    // One frame leaves the coroutine suspended in its 10 s wait, so the probe can only be released
    // by the destruction that follows.
    driver.RunFrames(1);
    Object::Destroy(&runner.GetGameObject());
    driver.RunFrames(1);
    EXPECT_TRUE(aliveAtRelease);
    EXPECT_EQ(runnerRef.Get(), nullptr);
}

TEST(CoroutineTeardownTest, FramesAreReleasedBeforeTheirOwnersAtShutdown) {
    // Declared outside the block because the probe writes to it while the engine is being torn
    // down.
    bool aliveAtRelease = false;
    {
        Engine engine;
        Runner& runner = GameObject::Create("runner").AddComponent<Runner>();
        runner.StartCoroutine(runner.HoldsProbe(&aliveAtRelease));
    }
    EXPECT_TRUE(aliveAtRelease);
}

TEST_F(CoroutineEdgeTest, OneWaitValueServesTwoCoroutines) {
    // Static, so it outlives both coroutines that refer to it. At 1/60 s a frame, 0.11 s is 6.6
    // frames, so each wait ends on the 7th.
    static const WaitFor shortWait = Wait(0.11f);
    std::vector<int64_t> a, b;
    driver.RunFrames(1);
    runner.StartCoroutine(runner.Shared(shortWait, &a));
    driver.RunFrames(3);
    runner.StartCoroutine(runner.Shared(shortWait, &b));
    driver.RunFrames(20);
    // Started after frame 1, the first coroutine resumes at 1 + 7 = 8 and 8 + 7 = 15. The second
    // starts after frame 4 and gets 11 and 18, so neither shifts the other's deadline.
    EXPECT_EQ(a, (std::vector<int64_t>{8, 15}));
    EXPECT_EQ(b, (std::vector<int64_t>{11, 18}));
}

TEST(FixedStepClockTest, StepTooSmallToRunIsRefused) {
    Engine engine;
    HeadlessDriver driver{engine};
    Log::SetDefaultOutput(false);
    LogCapture log;
    Time::SetFixedDeltaTime(1e-30f);
    Log::SetDefaultOutput(true);
    // The refused value leaves the earlier step in force.
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
    EXPECT_EQ(log.Count(LogKind::Error), 1);
    driver.RunFrames(3);
    EXPECT_EQ(Time::FixedStepCount(), 2);  // 3/60 s of 0.02 s steps
}
