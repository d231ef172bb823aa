// Whole races headless, as `tread --autoplay` plays them: the time one race
// takes and the game time it covers per wall second, beside the floor (game
// time per second inside the simulated world's own step); and the cost of a
// frame in which the player's car swaps its wheel set, beside frames without one.
// Each benchmark makes its own Engine, as only one may exist at a time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "content/AutoRace.h"
#include "content/Content.h"
#include "engine/app/Engine.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/PhysicsSystem.h"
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

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// One race per iteration at the autopilot's frame time (0.04 s, two physics
// steps). Counters: speedup (game time per wall second, scene load included),
// cpu_speedup (per second of this thread's CPU time: steadier on a loaded
// machine), floor (per second inside the world's own step), step_ratio (our
// whole step over the world's step), queries and query syncs per frame.
void BM_Race(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    RaceWorld w(0.04);
    content::RaceRunner runner(*w.driver);
    double game = 0, wall = 0, cpu = 0;
    int races = 0, won = 0;
    uint64_t seed = 1;
    engine::PhysicsCounters before;
    if (engine::PhysicsSystem* p = engine::PhysicsSystem::TryGet()) before = p->Counters();
    for (auto _ : state) {
        engine::Random::SetSeed(seed);
        const double c0 = ThreadCpuSeconds();
        auto t0 = std::chrono::steady_clock::now();
        w.Level(level);
        content::RaceResult r = runner.Run({1.0f, 0.25f, seed++});
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        cpu += ThreadCpuSeconds() - c0;
        game += r.gameSeconds;
        won += r.won ? 1 : 0;
        ++races;
    }
    engine::PhysicsCounters after = engine::PhysicsSystem::Get().Counters();
    const double world = after.worldStepSeconds - before.worldStepSeconds;
    const double frames = game / 0.04;
    state.counters["game_s"] = game / races;
    state.counters["speedup"] = wall > 0 ? game / wall : 0;
    state.counters["cpu_speedup"] = cpu > 0 ? game / cpu : 0;
    state.counters["floor"] = world > 0 ? game / world : 0;
    state.counters["step_ratio"] = world > 0 ? (after.stepSeconds - before.stepSeconds) / world : 0;
    state.counters["queries_frame"] = static_cast<double>(after.queries - before.queries) / frames;
    state.counters["qsyncs_frame"] = static_cast<double>(after.querySyncs - before.querySyncs) / frames;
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
