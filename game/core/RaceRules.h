#pragma once
// The end of a race as plain functions: what recording a result changes
// (the run's score, the best, the level, which screen shows) and what a
// won finish pays. GameController and the finishes apply them.

namespace RaceRules {

enum class Screen { None, LevelCompleted, NewBest, GameOver };

struct RaceEnd {
    bool playing = false;    // the race is running (a result is recorded once)
    bool won = false;
    float score = 0;         // the run's score
    float best = 0;          // the stored best
    int level = 1;
    bool showNewBest = true;  // a lost race that beat the best shows the new-best screen
};

struct Result {
    bool recorded = false;  // false: not running, nothing changes
    bool isWin = false;
    float storedScore = 0;  // kept for the next race; 0 ends the run
    bool newBest = false;   // the best becomes the run's score
    int level = 1;          // the stored level after the race
    Screen screen = Screen::None;
};

Result Outcome(const RaceEnd& end);

// A won finish: coins paid and points added to the run's score.
struct Payout {
    int coins = 0;
    int points = 0;
    bool operator==(const Payout&) const = default;
};

// The speed strip pays 10 coins for each multiplier tile reached; the top of
// the podium pays 100 and counts as the strip's fifth tile.
Payout FinishPayout(bool speedMode, int finMulti);

}  // namespace RaceRules
