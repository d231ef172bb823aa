// What painting the snow tracks costs a frame: the game's Main scene at
// 540x960 on the GL backend (SDL's offscreen driver), level 19 with seed 7,
// the autopilot driving; frames are timed only while the player's car is on
// the snow tile, with both cars painting (/1) against the same frames with
// painting off (/0: no rays, no strokes). Each frame ends with glFinish.
// Run: build/<dir>/bench/effects_bench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/Content.h"
#include "engine/app/Engine.h"
#include "engine/app/window/GlWindow.h"
#include "bench/OffscreenGl.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/render/Graphics.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/services/ServicesSystem.h"
#include "engine/ui/Button.h"
#include "game/car/AutoPilot.h"
#include "game/car/Player.h"
#include "game/car/WheekTrack.h"
#include "game/core/A.h"
#include "game/core/Data.h"

namespace {

using namespace engine;

constexpr int kWidth = 540, kHeight = 960;
constexpr double kFrame = 1.0 / 60.0;

struct SnowRace {
    Engine& engine;
    bool painting;

    void Frame() {
        engine.Frame(kFrame);
        gl::Finish();
    }
    // A new race, driven until the player's car is on the snow tile.
    bool Start() {
        Random::SetSeed(7);
        ExtensionData::Set(Data::Level, 19);  // dirt, snow, water
        SceneManager::LoadScene("Main");
        for (int i = 0; i < 300 && !(A::IsStarting() && A::Player()); ++i) Frame();
        Frame();
        GameObject::Create("AutoPilot").AddComponent<AutoPilot>().reaction = 0.2f;
        for (int i = 0; i < 10 && A::IsStarting(); ++i) {
            for (Button* b : FindObjectsOfType<Button>())
                if (b->GetGameObject().Name() == "PlayButton" && b->IsInteractable()) b->Press();
            Frame();
        }
        if (!painting)
            for (WheekTrack* wt : FindObjectsOfType<WheekTrack>()) wt->_layerMask = 0;
        for (int i = 0; i < 2000 && !OnSnow(); ++i) Frame();
        return OnSnow();
    }
    static bool OnSnow() {
        Player* p = A::Player();
        return p && p->TileType == "SnowTile" && p->isGrounded >= 4 && A::IsPlaying();
    }
};

void BM_SnowTileFrame(benchmark::State& state) {
    Log::SetDefaultOutputLevel(LogKind::Error);
    Log::SetDefaultOutput(false);
    auto window = bench::OpenOffscreenWindow(state, kWidth, kHeight);
    if (!window) return;
    Engine engine;
    if (!bench::AddOffscreenRender(engine, state, kWidth, kHeight)) return;
    static const std::string dataDir = (std::filesystem::temp_directory_path() / "tread-effects-bench").string();
    std::filesystem::remove_all(dataDir);
    ServicesOptions services;
    services.dataDir = dataDir;
    SetUpServices(engine.Systems(), services);
    content::RegisterAll();

    SnowRace race{engine, state.range(0) != 0};
    if (!race.Start()) {
        state.SkipWithError("the car never reached the snow tile");
        return;
    }
    const int64_t blits0 = Graphics::Stats().gpuBlits;
    int64_t frames = 0;
    for (auto _ : state) {
        if (!SnowRace::OnSnow()) {
            state.PauseTiming();
            race.Start();
            state.ResumeTiming();
        }
        race.Frame();
        ++frames;
    }
    state.counters["strokes_per_frame"] =
        static_cast<double>(Graphics::Stats().gpuBlits - blits0) / 2.0 / static_cast<double>(frames);
    state.SetLabel(race.painting ? "both cars painting" : "painting off");
    engine.Quit();
}
BENCHMARK(BM_SnowTileFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
