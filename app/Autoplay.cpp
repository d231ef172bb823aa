/*
 * Plays seeded races without a window: either a chain of races with one line each and a summary,
 * or a set number of races per level averaged into one line per level. RunAutoplay makes the run
 * folder, seeds the random generator, sets up the services and registers the content, then either
 * hands the frame driver to RunBalance or loops over the races itself. Results go to stdout and
 * problems to stderr, and a return of 1 marks a run that could not start or could not save.
 */
#include "app/Autoplay.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>

#include "app/DataFolder.h"
#include "app/OptionChecks.h"
#include "content/AutoRace.h"
#include "content/Content.h"
#include "engine/app/Engine.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/log/LogText.h"
#include "engine/math/Random.h"
#include "engine/services/ServicesSystem.h"
#include "engine/storage/Store.h"
#include "game/core/Data.h"
#include "game/core/GameController.h"

namespace {

// A headless frame of exactly two physics steps: every race then starts in
// the same phase of the step clock, so a seed replays a race exactly even
// after other races in the same run.
constexpr double kFrame = 0.04;

// Parses "L1-L2" (or one level "L").
bool ParseRange(const std::string& text, int& from, int& to) {
    // "5-12" gives 5 and 12, and "7" gives 7 and 7. "-3" has its dash at 0, so the first part is
    // empty, stoi throws and the text is refused.
    size_t dash = text.find('-');
    try {
        size_t used = 0;
        from = std::stoi(text.substr(0, dash), &used);
        // stoi stops quietly at the first odd character, so the count it read must cover the whole
        // part: "5x-12" reads 1 character where the dash is at 2.
        if (used != (dash == std::string::npos ? text.size() : dash)) return false;
        if (dash == std::string::npos) {
            to = from;
        } else {
            std::string rest = text.substr(dash + 1);
            to = std::stoi(rest, &used);
            if (used != rest.size()) return false;
        }
    } catch (const std::exception&) {
        return false;
    }
    return from >= 1 && to >= from && to <= 100000;
}

void SetLevel(int level) {
    ExtensionData::Set(Data::Level, level);
    // The track is a replay when the store asks for one, so that request is cleared along with
    // setting the level.
    engine::Store::Current().SetInt(DataKeys::Replay, 0);
}

int RunBalance(const AutoplayOptions& opt, engine::HeadlessDriver& driver, unsigned long long seed) {
    int from = 0, to = 0;
    // The check on the option runs this same parse, so text from the command line arrives here
    // already accepted.
    ParseRange(opt.balance, from, to);
    content::RaceRunner runner(driver);
    // The balance player reacts late; with --anticipate it watches the road.
    std::string mode = "reaction=0.35";
    if (opt.anticipate >= 0) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "anticipate=%.2f", opt.anticipate);
        mode = buf;
    }
    std::printf("balance levels=%d-%d races=%d skill=0.90 %s\n", from, to, opt.balanceRaces, mode.c_str());
    for (int level = from; level <= to; ++level) {
        int won = 0;
        double time = 0, coins = 0;
        for (int i = 0; i < opt.balanceRaces; ++i) {
            // Levels are 1000 seeds apart, so with up to 1000 races per level no two races share
            // one. Seed 5, level 3, i = 2 gives 3007, whichever levels were run before it.
            const unsigned long long s = seed + static_cast<unsigned long long>(level) * 1000 + i;
            // Seed and level are set anew for each race and before the scene loads, so neither the
            // previous race nor the draws made while loading can change what this seed plays.
            engine::Random::SetSeed(s);
            SetLevel(level);
            engine::SceneManager::LoadScene("Main");
            content::RaceResult r = runner.Run({0.9f, 0.35f, s, opt.anticipate});
            won += r.won ? 1 : 0;
            time += r.time;
            coins += r.coins;
        }
        // A double, so that the win rate is not cut to a whole number: 13 wins in 20 races print
        // 0.65. The option's lower limit of 1 keeps it from being zero.
        const double n = opt.balanceRaces;
        std::printf("level %d winrate=%.2f time=%.2f coins=%.1f\n", level, won / n, time / n, coins / n);
        std::fflush(stdout);
    }
    return 0;
}

}  // namespace

void AddAutoplayOptions(CLI::App& app, AutoplayOptions& opt) {
    app.add_flag("--autoplay", opt.autoplay, "Headless: the autopilot plays --races races, one line per race");
    app.add_option("--races", opt.races,
                   "Headless autoplay: number of races (default 1); the attract mode in a window plays until closed")
        ->check(app::WholeNumberBetween(1, 100000, ""));
    app.add_option("--skill", opt.skill, "Autoplay: chance of the right button, 0..1 (default 1)")
        ->check(app::NumberBetween(0, true, 1, ""));
    app.add_option("--reaction", opt.reaction, "Autoplay: reaction time in seconds (default 0.25)")
        ->check(app::NumberBetween(0, true, 10, ""));
    app.add_option("--anticipate", opt.anticipate,
                   "Autoplay and balance: press the next tile's set this many seconds before the car reaches it, "
                   "as a player watching the road does (default: off, the pilot reacts to the terrain under the car)")
        ->check(app::NumberBetween(0, true, 10, ""));
    app.add_option("--balance", opt.balance, "Headless: win rate, time and coins per level, e.g. 1-20")
        ->check(CLI::Validator(
            [](std::string& text) {
                // The numbers are dropped here, as only the verdict counts; an empty string tells
                // CLI11 that the value is accepted.
                int a = 0, b = 0;
                return ParseRange(text, a, b) ? std::string() : "wants levels L1-L2, e.g. 1-20 (got '" + text + "')";
            },
            "L1-L2"));
    app.add_option("--balance-races", opt.balanceRaces, "Balance: races per level (default 20)")
        ->check(app::WholeNumberBetween(1, 10000, ""));
}

bool WantsAutoplay(const AutoplayOptions& opt) { return opt.autoplay || !opt.balance.empty(); }

int RunAutoplay(const AutoplayOptions& opt, std::optional<int> level, const std::string& dataDir, const std::string& remoteConfig,
                std::optional<unsigned long long> seed) {
    std::unique_ptr<app::RunFolder> dir = app::RunFolder::Make(dataDir, "autoplay");
    if (!dir) return 1;
    // The race lines are the output: warnings and errors still show.
    engine::Log::SetDefaultOutputLevel(engine::LogKind::Warning);
    // Without a given seed each run draws a new base, and the races differ from run to run.
    const unsigned long long base = seed ? *seed : std::random_device{}();
    engine::Random::SetSeed(base);
    int rc = 0;
    {
        engine::Engine engine;
        engine::ServicesOptions services;
        services.dataDir = dir->Path();
        services.remoteConfigPath = remoteConfig;
        if (!app::SetUpServicesOrSay(engine, services)) return 1;
        content::RegisterAll();
        engine::HeadlessDriver driver(engine, kFrame);
        const auto wall0 = std::chrono::steady_clock::now();
        if (!opt.balance.empty()) {
            rc = RunBalance(opt, driver, base);
        } else {
            // Must come before the scene loads, and applies to the first race only; later ones
            // start from wherever Leave takes the game.
            if (level) SetLevel(*level);
            engine::SceneManager::LoadScene("Main");
            content::RaceRunner runner(driver);
            int won = 0;
            double game = 0;
            for (int n = 1; n <= opt.races; ++n) {
                // The race number is added to the base, so base 100 plays its races with seeds
                // 101, 102 and so on.
                content::RaceResult r = runner.Run(
                    {opt.skill, opt.reaction, base + static_cast<unsigned long long>(n), opt.anticipate});
                won += r.won ? 1 : 0;
                game += r.gameSeconds;
                std::printf("%s\n", content::RaceLine(n, r).c_str());
                std::fflush(stdout);
                // Skipped after the last race, since no other race follows it.
                if (n < opt.races) runner.Leave(r.won);
            }
            // The clock started before the scene was loaded, so loading counts too. 600 game
            // seconds in 2.5 wall seconds print a speedup of 240.
            const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
            std::printf("summary races=%d won=%d wall=%.3f speedup=%.0f\n", opt.races, won, wall,
                        wall > 0 ? game / wall : 0.0);
        }
        // Quit has to come before the question below, which asks how the saving at quit went.
        engine.Quit();
    }
    // The races were played, but a run meant to keep its progress failed at that.
    if (!engine::ServicesSystem::SavedAtQuit()) {
        std::fprintf(stderr, "tread: the progress of this run could not be saved in '%s' (see the errors above)\n",
                     engine::LogSafe(dir->Path()).c_str());
        if (rc == 0) rc = 1;
    }
    return rc;
}
