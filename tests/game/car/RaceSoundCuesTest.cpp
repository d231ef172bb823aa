// Which moments of a race make which sounds.
#include <gtest/gtest.h>

#include "game/car/RaceSoundCues.h"

namespace {

// Keeps the cues in the order returned and drops the rest of each event, so the table compares
// kinds and order while step is checked separately.
std::vector<SoundCue> Cues(const RaceSnapshot& a, const RaceSnapshot& b) {
    std::vector<SoundCue> out;
    for (const CueEvent& e : RaceSoundCues(a, b)) out.push_back(e.cue);
    return out;
}

TEST(RaceSoundCues, EachMomentItsSound) {
    // A race under way with the right set on. Each row departs from this state, so fields it
    // leaves alone cannot cause a cue.
    RaceSnapshot base;
    base.state = GameState::Playing;
    base.wheelType = "BlackTile";
    base.racing = true;
    struct Row {
        const char* moment;
        void (*change)(RaceSnapshot&, RaceSnapshot&);
        std::vector<SoundCue> cues;
    };
    // The changes receive both snapshots because some rows need a different past: "still 3" sets
    // the countdown in both, so no beep may follow. Lists are compared whole, so an extra cue
    // fails too.
    const Row rows[] = {
        {"nothing happens", [](RaceSnapshot&, RaceSnapshot&) {}, {}},
        {"countdown shows 3", [](RaceSnapshot&, RaceSnapshot& b) { b.countdown = 3; }, {SoundCue::CountdownBeep}},
        {"still 3", [](RaceSnapshot& a, RaceSnapshot& b) { a.countdown = b.countdown = 3; }, {}},
        {"GO", [](RaceSnapshot& a, RaceSnapshot& b) { a.countdown = 1, b.countdown = 0; }, {SoundCue::CountdownGo}},
        {"countdown gone", [](RaceSnapshot& a, RaceSnapshot& b) { a.countdown = 0, b.countdown = -1; }, {}},
        {"a new set", [](RaceSnapshot&, RaceSnapshot& b) { b.wheelType = "DirtTile", b.wheelMounts = 1; },
         {SoundCue::WheelSwap}},
        {"the same set again", [](RaceSnapshot&, RaceSnapshot& b) { b.wheelMounts = 1; }, {SoundCue::WheelSame}},
        {"the verdict turns wrong", [](RaceSnapshot&, RaceSnapshot& b) { b.rightWheel = false; },
         {SoundCue::WrongSet}},
        {"wrong while waiting", [](RaceSnapshot& a, RaceSnapshot& b) { a.racing = b.racing = false, b.rightWheel = false; },
         {}},
        {"an obstacle breaks", [](RaceSnapshot&, RaceSnapshot& b) { b.obstaclesHit = 1; }, {SoundCue::ObstacleHit}},
        {"the finish line", [](RaceSnapshot&, RaceSnapshot& b) { b.finished = true; }, {SoundCue::Finish}},
        {"multiplier tile 3", [](RaceSnapshot& a, RaceSnapshot& b) { a.finished = b.finished = true, a.multiplier = 2,
                                                                       b.multiplier = 3; },
         {SoundCue::Multiplier}},
        {"coins counted", [](RaceSnapshot&, RaceSnapshot& b) { b.coins = 10; }, {SoundCue::Coin}},
        {"level completed", [](RaceSnapshot&, RaceSnapshot& b) { b.state = GameState::LevelCompleted; },
         {SoundCue::LevelCompleted}},
        {"game over", [](RaceSnapshot&, RaceSnapshot& b) { b.state = GameState::GameOver; }, {SoundCue::GameOver}},
        {"paused", [](RaceSnapshot&, RaceSnapshot& b) { b.state = GameState::Pause; }, {}},
    };
    for (const Row& r : rows) {
        // Fresh copies keep rows independent. Raising wheelMounts alone gives WheelSame, while
        // changing wheelType with it gives WheelSwap.
        RaceSnapshot a = base, b = base;
        r.change(a, b);
        EXPECT_EQ(Cues(a, b), r.cues) << r.moment;
    }
}

TEST(RaceSoundCues, ChimesRiseWithTheTileAndTheCountdownReadsItsSeconds) {
    RaceSnapshot a, b;
    a.finished = b.finished = true;
    a.multiplier = 4;
    b.multiplier = 5;
    // Stops here if the list is empty, since the next line indexes into it.
    ASSERT_EQ(RaceSoundCues(a, b).size(), 1u);
    // The step is one below the tile reached: tile 5 gives 4.
    EXPECT_EQ(RaceSoundCues(a, b)[0].step, 4);
    struct Row {
        float left;
        int shown;
    };
    // Seconds round up, so 2.5 shows 3 and 0.2 still shows 1. Below zero the display stays at 0.
    for (const Row& r : {Row{3, 3}, Row{2.5f, 3}, Row{2, 2}, Row{0.2f, 1}, Row{0, 0}, Row{-0.5f, 0}})
        EXPECT_EQ(CountdownShown(r.left), r.shown) << r.left;
    // Reversing at -8 still gives a positive share, and speeds far above the range are capped at
    // 1.
    EXPECT_EQ(EngineSpeedShare(-8), 0.5f);
    EXPECT_EQ(EngineSpeedShare(100), 1.0f);
}

}  // namespace
