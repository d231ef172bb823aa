#pragma once
// Whole races played by the autopilot, headless: loads "Main", presses Play,
// lets the autopilot drive, waits for the result, then leaves it by MENU,
// which keeps the next race NEXT (after a win) or REPLAY would start. Used by the program's
// --autoplay and --balance modes, the race tests and the race benchmark.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/Engine.h"

namespace content {

struct PilotSetup {
    float skill = 1;         // chance of the right button
    float reaction = 0.25f;  // seconds
    uint64_t seed = 1;       // the autopilot's own draws
    float anticipate = -1;   // seconds before the next tile it presses; below 0: reacts instead
    double menuSeconds = 0;  // time on the menu before PLAY, as a person looks first
};

struct RaceResult {
    int level = 0;
    bool won = false;
    bool ended = false;       // a result came (false: the race ran out of time)
    float time = 0;           // seconds from the countdown's end to the player's finish (or the result)
    int coins = 0;            // coins the race paid
    float player = -1;        // finish times from the countdown's end; -1 not finished
    float rival = -1;
    std::vector<int> track;   // kinds of the placed tiles in order, the finish tile last
    uint64_t poseHash = 0;    // both cars' poses at the result
    double gameSeconds = 0;   // game time the race took, menu to result
};

class RaceRunner {
public:
    // `driver` steps `engine`, which has its services set up and the content registered.
    explicit RaceRunner(engine::HeadlessDriver& driver) : driver_(driver) {}

    // Plays one race from the current "Main" (loading it first when needed).
    RaceResult Run(const PilotSetup& pilot);
    // Leaves the result screen by MENU (Next or Replay when it has none).
    void Leave(bool won);

private:
    void RunUntilMainStarts();
    engine::HeadlessDriver& driver_;
};

// "race <n> level=<L> result=<won|lost> time=<s> coins=<c> player=<s> rival=<s> track=<k,k,...>"
std::string RaceLine(int n, const RaceResult& r);

// FNV-1a over the bits of both cars' positions and rotations.
uint64_t CarPoseHash();

}  // namespace content
