#include "engine/app/Engine.h"

#include "engine/core/Scene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/core/internal/WorldImpl.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

Engine* g_engine = nullptr;

}  // namespace

Engine::Engine() {
    if (g_engine) {
        std::fprintf(stderr, "engine: only one Engine may exist at a time\n");
        std::abort();
    }
    g_engine = this;
    // Fresh clocks and input for every engine, so tests start alike.
    Time::State() = TimeState{};
    InputSystem::Reset();
    world_ = std::make_unique<WorldImpl>();
    world_->AddSceneUnloadedListener([this] {
        for (EngineSystem* s : systems_.Snapshot()) s->SceneUnloaded();
    });
}

Engine::~Engine() {
    Quit();
    // Objects go first: their components leave the systems as they are destroyed.
    world_.reset();
    systems_.Clear();
    g_engine = nullptr;
}

Engine& Engine::Current() {
    if (!g_engine) {
        std::fprintf(stderr, "engine: no engine is running (create an engine::Engine first)\n");
        std::abort();
    }
    return *g_engine;
}

Engine* Engine::TryCurrent() { return g_engine; }

World& Engine::GetWorld() { return *world_; }

void Engine::Frame(double rawDeltaSeconds) {
    TimeState& t = Time::State();
    // NaN and negative frame times count as no time; huge ones (a debugger
    // stop, a suspended laptop) as the maximum frame time.
    double dt = rawDeltaSeconds > 0 ? rawDeltaSeconds : 0.0;
    dt = std::min(dt, static_cast<double>(t.maximumDeltaTime));

    WorldImpl& w = *world_;
    // A new scene starts its fixed-step clock afresh, so the same frames after
    // a load give the same physics steps however long the game ran before it
    // (a replayed race plays as the first one did).
    if (!SceneManager::PendingScene().empty()) t.fixedAccumulator = 0;
    w.LoadPendingScene();

    t.frameCount += 1;
    InputSystem::BeginFrame(t.frameCount);
    t.unscaledDeltaTime = static_cast<float>(dt);
    t.unscaledTime += dt;
    t.realtimeSinceStartup += dt;
    double scaled = dt * t.timeScale;
    t.deltaTime = static_cast<float>(scaled);
    t.time += scaled;

    for (EngineSystem* s : systems_.Snapshot()) s->BeginFrame();

    // Fixed steps. The frame time is already clamped, so at most a handful
    // run; any backlog beyond that is dropped rather than chased.
    // The step is guarded by Time, but the state is writable: never let a
    // tiny or broken step turn into a huge (or undefined) step count.
    const double fixed = std::isfinite(t.fixedDeltaTime) && t.fixedDeltaTime >= Time::kMinimumFixedDeltaTime
                             ? t.fixedDeltaTime
                             : Time::kMinimumFixedDeltaTime;
    const double stepsPerMaxFrame = std::ceil(static_cast<double>(t.maximumDeltaTime) / fixed);
    const int maxSteps = static_cast<int>(std::max(0.0, std::min(10000.0, stepsPerMaxFrame))) + 1;
    t.fixedAccumulator += scaled;
    int steps = 0;
    while (t.fixedAccumulator + 1e-9 >= fixed && steps < maxSteps) {
        t.fixedAccumulator -= fixed;
        ++steps;
        t.fixedTime += fixed;
        t.fixedStepCount += 1;
        t.inFixedStep = true;
        w.RunPendingStarts();
        w.RunFixedUpdate();
        for (EngineSystem* s : systems_.Snapshot()) s->FixedStep(static_cast<float>(fixed));
        w.RunCoroutines(WaitKind::FixedUpdate);
        t.inFixedStep = false;
    }
    if (steps == maxSteps) t.fixedAccumulator = std::min(t.fixedAccumulator, fixed);
    for (EngineSystem* s : systems_.Snapshot()) s->AfterFixedSteps();

    w.RunPendingStarts();
    w.RunUpdate();
    w.RunCoroutines(WaitKind::NextFrame);
    w.RunLateUpdate();

    // OnGUI records immediate-mode draws first, so drawing systems see them.
    w.RunOnGUI();
    for (EngineSystem* s : systems_.Snapshot()) s->Draw();

    w.RunCoroutines(WaitKind::EndOfFrame);
    w.AdvanceDelayedDestroys();
    w.FlushDestroyed();
    for (EngineSystem* s : systems_.Snapshot()) s->EndOfFrame();
}

void Engine::Quit() {
    if (quitDone_) return;
    quitDone_ = true;
    quitRequested_ = true;
    world_->QuitAll();
    for (EngineSystem* s : systems_.Snapshot()) s->Shutdown();
}

FrameStats Engine::Stats() const {
    const TimeState& t = Time::State();
    return {t.frameCount, t.fixedStepCount, t.time};
}

void Application::Quit() {
    if (Engine* e = Engine::TryCurrent()) e->RequestQuit();
}

bool Application::IsQuitting() {
    Engine* e = Engine::TryCurrent();
    return e && e->QuitRequested();
}

int64_t HeadlessDriver::RunFrames(int64_t frames) {
    int64_t run = 0;
    while (run < frames && !engine_.QuitRequested()) {
        engine_.Frame(frameSeconds_);
        ++run;
    }
    return run;
}

int64_t HeadlessDriver::RunSeconds(double seconds) {
    if (!(seconds > 0) || !(frameSeconds_ > 0)) return 0;
    const double frames = std::ceil(seconds / frameSeconds_ - 1e-9);
    // More frames than an int64_t holds (or infinity) means until quit; the
    // plain conversion would be undefined and came out as zero frames.
    constexpr double kMostFrames = 9.2e18;  // just below INT64_MAX, exactly representable
    if (!(frames < kMostFrames)) return RunFrames(std::numeric_limits<int64_t>::max());
    return RunFrames(static_cast<int64_t>(frames));
}


}  // namespace engine
