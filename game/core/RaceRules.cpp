/*
 * Works out a race's result and its pay from the arguments alone; nothing is stored, so the caller
 * must apply what comes back.
 */
#include "game/core/RaceRules.h"

#include "game/core/Data.h"
#include "game/standings/Standings.h"

namespace RaceRules {

Result Outcome(const RaceEnd& end) {
    Result r;
    if (!end.playing) return r;
    r.recorded = true;
    r.isWin = end.won;
    r.level = end.level;
    if (end.won) {
        r.storedScore = end.score;
        r.level = end.level < kMaxLevel ? end.level + 1 : kMaxLevel;  // saturates
        r.screen = Screen::LevelCompleted;
        return r;
    }
    // Strict, so equalling the best is not a new best.
    r.newBest = end.best < end.score;
    r.screen = r.newBest && end.showNewBest ? Screen::NewBest : Screen::GameOver;
    return r;
}

Payout FinishPayout(bool speedMode, int finMulti) {
    const int tiles = speedMode ? finMulti : 5;
    // In speed mode finMulti 3 pays 30 coins and RacePoints(3) = 300 points.
    return {speedMode ? finMulti * 10 : 100, Standings::RacePoints(tiles)};
}

}  // namespace RaceRules
