#pragma once
// tread --autoplay --shots DIR: a scripted session drawn through GL at a
// fixed 1/60 s frame time, as fast as it draws, saving a picture each time
// the screen changes (NNN-<screen>.png: menu, countdown, race, pause,
// completed, gameover, newbest, shop). It plays menu, a won race with wheel
// swaps and a pause, the next level lost, a replay, then a shop purchase,
// and exits.
#include <CLI/CLI.hpp>

#include <optional>
#include <string>

struct ShotsOptions {
    std::string dir;
};

void AddShotsOptions(CLI::App& app, ShotsOptions& opt);
bool WantsShots(const ShotsOptions& opt);
// `size` is "WxH" (already checked); dataDir empty means a fresh folder that
// is removed afterwards, so a person's progress is never touched.
int RunShots(const ShotsOptions& opt, const std::string& size, const std::string& dataDir,
             std::optional<unsigned long long> seed, std::optional<int> level = std::nullopt,
             const std::string& remoteConfig = "");
