#pragma once
// The program's autopilot modes: --autoplay plays N races headless and
// prints one line per race and a summary; --balance L1-L2 prints, per
// level, the win rate, mean race time and mean coins over seeded races at a
// human-like reaction time and skill.
#include <CLI/CLI.hpp>

#include <optional>
#include <string>

struct AutoplayOptions {
    bool autoplay = false;
    int races = 1;
    float skill = 1;
    float reaction = 0.25f;
    float anticipate = -1;  // below 0: the pilot reacts to the terrain under the car
    std::string balance;  // "L1-L2"
    int balanceRaces = 20;
};

// Adds --autoplay, --races, --skill, --reaction, --anticipate, --balance and --balance-races.
void AddAutoplayOptions(CLI::App& app, AutoplayOptions& opt);
bool WantsAutoplay(const AutoplayOptions& opt);
// Runs the mode (level: of the first race); dataDir empty means a fresh folder that is removed afterwards
// (a person's progress is never touched by the autopilot).
int RunAutoplay(const AutoplayOptions& opt, std::optional<int> level, const std::string& dataDir, const std::string& remoteConfig,
                std::optional<unsigned long long> seed);
