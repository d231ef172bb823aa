#include <gtest/gtest.h>

#include "game/core/Data.h"
#include "game/core/RaceRules.h"

using namespace RaceRules;

TEST(RaceRulesTest, OutcomeOfARaceEnd) {
    struct Case {
        RaceEnd end;
        Result want;
    } cases[] = {
        // not running: recorded already (or never started), nothing changes
        {{false, true, 300, 0, 4, true}, {false, false, 0, false, 1, Screen::None}},
        {{false, false, 300, 0, 4, true}, {false, false, 0, false, 1, Screen::None}},
        // a win keeps the run's score and moves on a level, saturating
        {{true, true, 300, 900, 4, true}, {true, true, 300, false, 5, Screen::LevelCompleted}},
        {{true, true, 300, 0, kMaxLevel, true}, {true, true, 300, false, kMaxLevel, Screen::LevelCompleted}},
        // a loss ends the run; beating the best records it
        {{true, false, 300, 900, 4, true}, {true, false, 0, false, 4, Screen::GameOver}},
        {{true, false, 300, 300, 4, true}, {true, false, 0, false, 4, Screen::GameOver}},
        {{true, false, 300, 200, 4, true}, {true, false, 0, true, 4, Screen::NewBest}},
        {{true, false, 300, 200, 4, false}, {true, false, 0, true, 4, Screen::GameOver}},
    };
    for (const Case& k : cases) {
        const Result r = Outcome(k.end);
        const auto& e = k.end;
        const std::string at = "playing " + std::to_string(e.playing) + " won " + std::to_string(e.won) + " score " +
                               std::to_string(e.score) + " best " + std::to_string(e.best) + " level " +
                               std::to_string(e.level) + " show " + std::to_string(e.showNewBest);
        EXPECT_EQ(r.recorded, k.want.recorded) << at;
        EXPECT_EQ(r.isWin, k.want.isWin) << at;
        EXPECT_EQ(r.storedScore, k.want.storedScore) << at;
        EXPECT_EQ(r.newBest, k.want.newBest) << at;
        if (r.recorded) {
            EXPECT_EQ(r.level, k.want.level) << at;
        }
        EXPECT_EQ(r.screen, k.want.screen) << at;
    }
}

TEST(RaceRulesTest, FinishPayouts) {
    struct Case {
        bool speedMode;
        int finMulti;
        Payout want;
    } cases[] = {
        {true, 5, {50, 500}},
        {true, 10, {100, 1000}},
        {true, 0, {0, 0}},        // stopped before the first multiplier tile
        {false, 0, {100, 500}},   // the podium's top, whatever the strip would say
        {false, 10, {100, 500}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(FinishPayout(k.speedMode, k.finMulti), k.want) << k.speedMode << " " << k.finMulti;
}
