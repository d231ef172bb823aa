// Whole races headless, as `tread --autoplay` plays them: the time one race
// takes and the game time it covers per wall second; and the cost of a frame
// in which the player's car swaps its wheel set, beside frames without one.
// Each benchmark makes its own Engine, as only one may exist at a time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "content/AutoRace.h"
#include "content/Content.h"
#include "engine/app/Engine.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/services/ServicesSystem.h"
#include "engine/storage/Store.h"
#include "game/car/Player.h"
#include "game/core/A.h"
#include "game/core/Data.h"
#include "game/core/GameController.h"
#include "game/track/LevelSpawner.h"

namespace {

struct RaceWorld {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "tread-race-bench";
    engine::Engine engine;
    std::unique_ptr<engine::HeadlessDriver> driver;
    explicit RaceWorld(double frame) {
        engine::Log::SetDefaultOutput(false);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::ServicesOptions services;
        services.dataDir = dir.string();
        engine::SetUpServices(engine.Systems(), services);
        content::RegisterAll();
        driver = std::make_unique<engine::HeadlessDriver>(engine, frame);
    }
    ~RaceWorld() {
        engine.Quit();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void Level(int level) {
        ExtensionData::Set(Data::Level, level);
        engine::Store::Current().SetInt(DataKeys::Replay, 0);
        engine::SceneManager::LoadScene("Main");
    }
};

// One race per iteration at the autopilot's frame time (0.04 s, two physics steps).
void BM_Race(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    RaceWorld w(0.04);
    content::RaceRunner runner(*w.driver);
    double game = 0, wall = 0;
    int races = 0, won = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        engine::Random::SetSeed(seed);
        w.Level(level);
        auto t0 = std::chrono::steady_clock::now();
        content::RaceResult r = runner.Run({1.0f, 0.25f, seed++});
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        game += r.gameSeconds;
        won += r.won ? 1 : 0;
        ++races;
    }
    state.counters["game_s"] = game / races;
    state.counters["speedup"] = wall > 0 ? game / wall : 0;
    state.counters["won"] = static_cast<double>(won) / races;
}
BENCHMARK(BM_Race)->Arg(2)->Arg(8)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(10);

// Frames in the middle of a race at 60 fps: with a wheel swap in each one
// (arg 1) or without (arg 0).
void BM_RaceFrame(benchmark::State& state) {
    const bool swap = state.range(0) != 0;
    RaceWorld w(1.0 / 60.0);
    engine::Random::SetSeed(7);
    w.Level(8);
    content::RaceRunner runner(*w.driver);
    // Up to the countdown's end, then a few seconds of racing.
    for (int i = 0; i < 300 && !(A::IsStarting() && A::Player()); ++i) w.driver->RunFrames(1);
    A::GC()->Play();
    for (int i = 0; i < 600 && !A::LS()->IsGo; ++i) w.driver->RunFrames(1);
    w.driver->RunFrames(60);
    Player* p = A::Player();
    int k = 0;
    for (auto _ : state) {
        if (swap) {
            if (k++ % 2)
                p->BlackWheel();
            else
                p->DirtWheel();
        }
        w.driver->RunFrames(1);
        if (p->hitFinish) {  // keep racing: back to the start line
            state.PauseTiming();
            w.Level(8);
            for (int i = 0; i < 300 && !(A::IsStarting() && A::Player()); ++i) w.driver->RunFrames(1);
            A::GC()->Play();
            for (int i = 0; i < 600 && !A::LS()->IsGo; ++i) w.driver->RunFrames(1);
            p = A::Player();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_RaceFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
