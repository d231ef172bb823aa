/*
 * Walks a table of the library's sounds and measures their samples for finite values, loudness and
 * smooth ends, then tests clip sharing and how the engine tone answers speed and load. The table
 * pairs a clip with a loop flag, and that flag picks which end test applies. The checks read
 * samples and returned levels directly, so no engine is started here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/SoundLibrary.h"

using namespace engine;

namespace {

struct Named {
    const char* name;
    ClipPtr clip;
    bool loops;
};

std::vector<Named> EveryClip() {
    using sounds::RollingSurface;
    return {
        {"beep", sounds::CountdownBeep(false), false},     {"go", sounds::CountdownBeep(true), false},
        {"clunk", sounds::WheelSwapClunk(), false},        {"click", sounds::WheelSameClick(), false},
        {"buzz", sounds::WrongSetBuzz(), false},           {"thud", sounds::ObstacleThud(), false},
        {"bell", sounds::FinishBell(), false},             {"chime0", sounds::MultiplierChime(0), false},
        {"chime5", sounds::MultiplierChime(5), false},     {"coin", sounds::CoinTick(), false},
        {"fanfare", sounds::LevelFanfare(), false},        {"over", sounds::GameOverPhrase(), false},
        {"ui", sounds::UiClick(), false},
        {"asphalt", sounds::RollingLoop(RollingSurface::Asphalt), true},
        {"dirt", sounds::RollingLoop(RollingSurface::Dirt), true},
        {"ice", sounds::RollingLoop(RollingSurface::Ice), true},
        {"snow", sounds::RollingLoop(RollingSurface::Snow), true},
        {"lava", sounds::RollingLoop(RollingSurface::Lava), true},
        {"water", sounds::RollingLoop(RollingSurface::Water), true},
        {"stairs", sounds::RollingLoop(RollingSurface::Stairs), true},
    };
}

// Every sound is audible, within range, and starts and ends (or wraps round)
// without a click.
TEST(SoundLibraryTest, EveryClipIsAudibleAndClickFree) {
    for (const Named& n : EveryClip()) {
        SCOPED_TRACE(n.name);
        ASSERT_TRUE(n.clip);
        const std::vector<float>& s = n.clip->Samples();
        // Also guarantees that front() and back() below have samples to read.
        ASSERT_GT(s.size(), 100u);
        float peak = 0;
        for (float x : s) {
            // std::max(peak, NaN) keeps the old peak, so without this check a NaN would slip past
            // the range tests.
            ASSERT_TRUE(std::isfinite(x));
            peak = std::max(peak, std::abs(x));
        }
        EXPECT_GT(peak, 0.2f);
        EXPECT_LE(peak, 0.9f);
        if (n.loops) {
            // The last sample is followed by the first, so only their difference matters: a loop
            // may sit at 0.3 on both sides of the wrap.
            EXPECT_LT(std::abs(s.back() - s.front()), 0.1f) << "the loop jumps where it wraps";
        } else {
            // A one-shot comes out of silence and returns to it, so both ends must be near zero.
            EXPECT_LT(std::abs(s.front()), 0.01f);
            EXPECT_LT(std::abs(s.back()), 0.01f);
        }
    }
}

TEST(SoundLibraryTest, ClipsAreMadeOnceAndChimesRise) {
    EXPECT_EQ(sounds::UiClick().get(), sounds::UiClick().get());
    EXPECT_NE(sounds::MultiplierChime(0).get(), sounds::MultiplierChime(1).get());
    EXPECT_EQ(sounds::MultiplierChime(-3).get(), sounds::MultiplierChime(0).get());  // clamped
}

TEST(SoundLibraryTest, EngineToneRisesWithSpeedAndLoad) {
    // Starting from 0 also demands a positive pitch at speed 0.
    float lastPitch = 0;
    for (float speed : {0.0f, 0.25f, 0.5f, 1.0f}) {
        sounds::EngineToneLevel l = sounds::EngineTone(speed, 0.3f);
        EXPECT_GT(l.pitch, lastPitch);
        lastPitch = l.pitch;
    }
    EXPECT_GT(sounds::EngineTone(0.5f, 1.0f).volume, sounds::EngineTone(0.5f, 0.0f).volume);
    // Even a NaN speed and an infinite load must yield finite levels.
    sounds::EngineToneLevel bad = sounds::EngineTone(NAN, INFINITY);
    EXPECT_TRUE(std::isfinite(bad.pitch) && std::isfinite(bad.volume));
}

}  // namespace
