// Drawing cost at 540x960 on the GL backend: the game's Main scene through
// the real window path (window session, swap) and the same scene into an
// offscreen target; the frame packet's own build; the first-look scene with
// 250 extra boxes, batched against one draw per object; time to the first
// frame; frames of a race (draw calls by kind, main-thread CPU); peak
// memory; the snow brush pass (8 strokes into a 1024x1024 float
// target per frame) against the same frame without it. Uses SDL's offscreen driver unless SDL_VIDEODRIVER
// says otherwise. Run: build/<dir>/bench/render_bench
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include <filesystem>

#include "content/Content.h"
#include "content/art/SnowShaders.h"
#include "content/scenes/FirstLook.h"
#include "engine/app/Engine.h"
#include "engine/app/window/GlWindow.h"
#include "engine/app/window/WindowSession.h"
#include "engine/render/FramePacketBuilder.h"
#include "engine/render/Graphics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/services/ServicesSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/RenderSystem.h"
#include "bench/OffscreenGl.h"
#include "game/car/AutoPilot.h"
#include "game/car/Player.h"
#include "game/core/A.h"
#include "game/core/Data.h"
#include "game/core/GameController.h"
#include "game/track/LevelSpawner.h"

namespace {

using namespace engine;

constexpr int kWidth = 540, kHeight = 960;

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kB on Linux
}

std::unique_ptr<GlWindow> OpenWindow(benchmark::State& state) { return bench::OpenOffscreenWindow(state, kWidth, kHeight); }

// 250 boxes beside the track in five colours (five materials, one mesh).
void AddBoxes() {
    std::shared_ptr<Material> materials[5];
    for (int m = 0; m < 5; ++m) {
        materials[m] = Material::Create("Lit");
        materials[m]->SetMainColor(Color(0.2f + 0.15f * m, 0.8f - 0.1f * m, 0.4f, 1));
    }
    for (int i = 0; i < 250; ++i) {
        GameObject& b = Primitives::Create(PrimitiveType::Cube, "Extra");
        b.GetComponent<MeshRenderer>()->SetSharedMaterial(materials[i % 5]);
        const float side = (i % 2 == 0) ? -1.0f : 1.0f;
        b.GetTransform().SetPosition({side * (5.0f + (i % 7) * 1.5f), 0.5f + (i % 3) * 0.4f, -5.0f + i * 0.9f});
        b.GetTransform().SetEulerAngles({0, 17.0f * i, 0});
    }
}

struct SceneRun {
    std::unique_ptr<Engine> engine;
    gl::RenderSystem* render = nullptr;

    bool Start(bool batched) {
        engine = std::make_unique<Engine>();
        Screen::SetSize(kWidth, kHeight);
        render = &engine->AddSystem<gl::RenderSystem>();
        if (!render->Ok() || !render->SetOffscreenSize(kWidth, kHeight)) return false;
        render->SetBatching(batched);
        content::RegisterFirstLookScene();
        SceneManager::LoadScene("FirstLook");
        engine->Frame(1.0 / 60.0);  // builds the scene
        AddBoxes();
        return true;
    }
    // One frame, waited for until the pixels are done.
    void Frame() {
        engine->Frame(1.0 / 60.0);
        gl::Finish();
    }
};

void BM_FirstLookFrame(benchmark::State& state) {
    Log::SetDefaultOutputLevel(LogKind::Error);
    auto window = OpenWindow(state);
    if (!window) return;
    SceneRun run;
    if (!run.Start(state.range(0) != 0)) {
        state.SkipWithError(("backend failed: " + run.render->Error()).c_str());
        return;
    }
    for (int i = 0; i < 10; ++i) run.Frame();  // uploads and warm-up
    for (auto _ : state) run.Frame();
    const gl::RenderStats s = run.render->LastStats();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["objects"] = s.objects;
    state.counters["overlay_tris"] = s.overlayTriangles;
    state.counters["peak_MB"] = PeakMegabytes();
    state.SetLabel(state.range(0) ? "batched" : "one draw per object");
    run.engine.reset();
}
BENCHMARK(BM_FirstLookFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Window, context, programs, scene build and the first finished frame.
void BM_TimeToFirstFrame(benchmark::State& state) {
    Log::SetDefaultOutputLevel(LogKind::Error);
    for (auto _ : state) {
        auto window = OpenWindow(state);
        if (!window) return;
        SceneRun run;
        if (!run.Start(true)) {
            state.SkipWithError("backend failed");
            return;
        }
        run.Frame();
        run.engine.reset();
    }
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_TimeToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// The game as the program runs it: services on a scratch data folder, every
// scene and template registered, then "Main".
void StartMain(Engine& engine) {
    Log::SetDefaultOutput(false);  // the scene's own complaints are not what is measured
    Random::SetSeed(7);            // the same level in every run
    static const std::string dataDir = (std::filesystem::temp_directory_path() / "tread-render-bench").string();
    std::filesystem::remove_all(dataDir);  // every run starts as a first launch
    ServicesOptions services;
    services.dataDir = dataDir;
    SetUpServices(engine.Systems(), services);
    content::RegisterAll();
    SceneManager::LoadScene("Main");
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The real window path: what RunWindowed does per frame (sizes, frame,
// swap), plus glFinish so the pixels are done when the clock stops.
void BM_MainFrameWindow(benchmark::State& state) {
    Log::SetDefaultOutputLevel(LogKind::Error);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine engine;
    WindowRunOptions options;
    options.width = kWidth;
    options.height = kHeight;
    std::string why;
    std::unique_ptr<WindowSession> session = WindowSession::Open(engine, options, &why);
    if (!session) {
        state.SkipWithError(("no window: " + why).c_str());
        return;
    }
    StartMain(engine);
    for (int i = 0; i < 60; ++i) session->Frame(1.0 / 60.0);  // scene load, uploads, warm-up
    // Frame() taken apart, to see what the window path adds to a frame.
    using Clock = std::chrono::steady_clock;
    double events = 0, sizes = 0, swap = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        session->PumpEvents();
        const auto t1 = Clock::now();
        session->SyncSizes();
        const auto t2 = Clock::now();
        engine.Frame(1.0 / 60.0);
        const auto t3 = Clock::now();
        session->Window().Swap();
        const auto t4 = Clock::now();
        gl::Finish();
        events += Seconds(t1 - t0), sizes += Seconds(t2 - t1), swap += Seconds(t4 - t3);
    }
    const double us = static_cast<double>(state.iterations()) / 1e6;
    state.counters["events_us"] = events / us;
    state.counters["sizes_us"] = sizes / us;
    state.counters["swap_us"] = swap / us;
    const gl::RenderStats s = session->Renderer().LastStats();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["objects"] = s.objects;
    state.counters["peak_MB"] = PeakMegabytes();
    engine.Quit();
}
BENCHMARK(BM_MainFrameWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same scene and frame into an offscreen target, no window path.
void BM_MainFrameOffscreen(benchmark::State& state) {
    Log::SetDefaultOutputLevel(LogKind::Error);
    auto window = OpenWindow(state);
    if (!window) return;
    Engine engine;
    gl::RenderSystem* backend = bench::AddOffscreenRender(engine, state, kWidth, kHeight);
    if (!backend) return;
    gl::RenderSystem& render = *backend;
    StartMain(engine);
    for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60.0);
    for (auto _ : state) {
        engine.Frame(1.0 / 60.0);
        gl::Finish();
    }
    state.counters["draw_calls"] = render.LastStats().drawCalls;
    state.counters["objects"] = render.LastStats().objects;
    engine.Quit();
}
BENCHMARK(BM_MainFrameOffscreen)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Frames of a race at 60 fps into a 540x960 offscreen target: level L, seed
// 7, the autopilot at the wheel, from a second after the countdown until
// the player finishes (the race starts again off the clock). The CPU column
// is this thread's time: behaviours, physics, UI, the packet and the GL
// calls, without llvmpipe's rasterising threads. Counters are means per
// timed frame.
void BM_RaceFrameOffscreen(benchmark::State& state) {
    Log::SetDefaultOutputLevel(LogKind::Error);
    auto window = OpenWindow(state);
    if (!window) return;
    const int level = static_cast<int>(state.range(0));
    Engine engine;
    gl::RenderSystem* backend = bench::AddOffscreenRender(engine, state, kWidth, kHeight);
    if (!backend) return;
    gl::RenderSystem& render = *backend;
    StartMain(engine);
    auto frame = [&] {
        engine.Frame(1.0 / 60.0);
        gl::Finish();
    };
    auto startRace = [&] {
        Random::SetSeed(7);
        ExtensionData::Set(Data::Level, level);
        SceneManager::LoadScene("Main");
        for (int i = 0; i < 300 && !(A::IsStarting() && A::Player()); ++i) frame();
        GameObject::Create("AutoPilot").AddComponent<AutoPilot>().reaction = 0.2f;
        A::GC()->Play();
        for (int i = 0; i < 600 && !A::LS()->IsGo; ++i) frame();
        for (int i = 0; i < 60; ++i) frame();
        return A::Player() != nullptr && A::LS()->IsGo;
    };
    if (!startRace()) {
        state.SkipWithError("the race did not start");
        return;
    }
    double draws = 0, mesh = 0, streams = 0, overlay = 0, objects = 0, batches = 0, merged = 0, remade = 0, tris = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        frame();
        const gl::RenderStats s = render.LastStats();
        draws += s.drawCalls, mesh += s.meshDrawCalls, streams += s.streamDrawCalls;
        overlay += s.overlayDrawCalls, objects += s.objects, batches += s.batches;
        merged += s.staticBatches, remade += s.staticRebuilds, tris += static_cast<double>(s.meshTriangles);
        ++frames;
        Player* p = A::Player();
        if (!p || p->hitFinish) {
            state.PauseTiming();
            startRace();
            state.ResumeTiming();
        }
    }
    const double n = static_cast<double>(std::max<int64_t>(1, frames));
    state.counters["draw_calls"] = draws / n;
    state.counters["mesh_calls"] = mesh / n;
    state.counters["stream_calls"] = streams / n;
    state.counters["overlay_calls"] = overlay / n;
    state.counters["objects"] = objects / n;
    state.counters["instanced"] = batches / n;
    state.counters["mesh_tris"] = tris / n;
    state.counters["static_batches"] = merged / n;
    state.counters["static_remade"] = remade / n;
    state.counters["peak_MB"] = PeakMegabytes();
    engine.Quit();
}
BENCHMARK(BM_RaceFrameOffscreen)->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The frame packet's own build for the Main scene (collect, cull, sort,
// batch, streamed geometry), headless: no GL at all.
void BM_MainPacketBuild(benchmark::State& state) {
    Log::SetDefaultOutputLevel(LogKind::Error);
    Engine engine;
    Screen::SetSize(kWidth, kHeight);
    StartMain(engine);
    HeadlessDriver driver(engine, 1.0 / 60.0);
    driver.RunFrames(60);
    FramePacketBuilder builder;
    FramePacket packet;
    for (auto _ : state) {
        builder.Build(packet, kWidth, kHeight);
        benchmark::DoNotOptimize(packet.streamVertices.data());
    }
    size_t draws = 0, culled = 0;
    for (const CameraView& v : packet) draws += v.draws.size(), culled += static_cast<size_t>(v.culled);
    state.counters["draws"] = static_cast<double>(draws);
    state.counters["culled"] = static_cast<double>(culled);
    engine.Quit();
}
BENCHMARK(BM_MainPacketBuild)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// Start-up as the program does it: the display probe, window, context,
// programs, services, the Main scene's build and its first finished frame.
void BM_MainTimeToFirstFrame(benchmark::State& state) {
    Log::SetDefaultOutputLevel(LogKind::Error);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    double probe = 0, window = 0, setup = 0, first = 0;
    for (auto _ : state) {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        std::string why;
        ProbeDisplay(&why);
        const auto probed = Clock::now();
        Engine engine;
        WindowRunOptions options;
        options.width = kWidth;
        options.height = kHeight;
        std::unique_ptr<WindowSession> session = WindowSession::Open(engine, options, &why);
        if (!session) {
            state.SkipWithError(("no window: " + why).c_str());
            return;
        }
        const auto opened = Clock::now();
        StartMain(engine);
        const auto ready = Clock::now();
        session->Frame(1.0 / 60.0);  // loads the scene, draws it
        gl::Finish();
        const auto done = Clock::now();
        state.SetIterationTime(Seconds(done - start));
        probe += Seconds(probed - start), window += Seconds(opened - probed);
        setup += Seconds(ready - opened), first += Seconds(done - ready);
        engine.Quit();
    }
    // Means of the parts, in milliseconds.
    const double n = static_cast<double>(state.iterations()) / 1000.0;
    state.counters["probe_ms"] = probe / n;
    state.counters["window_ms"] = window / n;
    state.counters["services_ms"] = setup / n;
    state.counters["first_frame_ms"] = first / n;
}
BENCHMARK(BM_MainTimeToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

// A snow field filling the view, its material reading a 1024x1024 float
// splat map on the GPU; per frame `strokes` brush strokes the way the wheels
// paint (copy the map to a temporary, draw it back through the brush).
void BM_SnowBrushFrame(benchmark::State& state) {
    Log::SetDefaultOutputLevel(LogKind::Error);
    auto window = OpenWindow(state);
    if (!window) return;
    const int strokes = static_cast<int>(state.range(0));
    {
        Engine engine;
        gl::RenderSystem* backend = bench::AddOffscreenRender(engine, state, kWidth, kHeight);
        if (!backend) return;
        gl::RenderSystem& render = *backend;
        content::RegisterSnowShaders();
        GameObject& cam = GameObject::Create("Camera");
        cam.GetTransform().SetPosition({0, 6, -6});
        cam.GetTransform().SetEulerAngles({45, 0, 0});
        cam.AddComponent<Camera>();
        GameObject& sun = GameObject::Create("Sun");
        sun.GetTransform().SetEulerAngles({50, 30, 0});
        sun.AddComponent<Light>();
        GameObject& snow = Primitives::Create(PrimitiveType::Plane, "Snow", Color::white, content::kSnowShader);
        snow.GetTransform().SetLocalScale({3, 1, 3});
        auto splat = std::make_shared<RenderTexture>(1024, 1024, RenderTextureFormat::RGBAFloat, RenderTextureMemory::Gpu);
        snow.GetComponent<MeshRenderer>()->GetMaterial()->SetTexture("_Splat", splat);
        auto brush = Material::Create(content::kSnowBrushShader);
        brush->SetFloat("_Size", 40);
        brush->SetFloat("_Stren", 0.3f);
        float u = 0.1f;
        auto paint = [&] {
            for (int i = 0; i < strokes; ++i) {
                u = u > 0.9f ? 0.1f : u + 0.002f;
                brush->SetVector("_Coordinate", {u, 0.3f + 0.05f * (i % 8), 0, 0});
                auto temp = RenderTexture::GetTemporary(1024, 1024, RenderTextureFormat::RGBAFloat,
                                                        RenderTextureMemory::Gpu);
                Graphics::Blit(splat.get(), *temp);
                Graphics::Blit(temp.get(), *splat, brush.get());
                RenderTexture::ReleaseTemporary(temp);
            }
        };
        for (int i = 0; i < 30; ++i) {  // programs, targets, warm-up
            paint();
            engine.Frame(1.0 / 60.0);
            gl::Finish();
        }
        for (auto _ : state) {
            paint();
            engine.Frame(1.0 / 60.0);
            gl::Finish();
        }
        state.counters["gpu_blits_per_frame"] = 2.0 * strokes;
        state.counters["draw_calls"] = render.LastStats().drawCalls;
        state.SetLabel(strokes ? "painting" : "no painting");
        engine.Quit();
    }
}
BENCHMARK(BM_SnowBrushFrame)->Arg(8)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
