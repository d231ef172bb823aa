#pragma once
// The engine: world, time, input and the systems that hook into the frame
// (physics, drawing, the store). Construct one per program (or per test);
// it installs itself as the current engine until destroyed.
//
// One frame, in order:
//   load the scene asked for last frame
//   read input for this frame
//   for each fixed step due (0.02 s of scaled time, capped per frame):
//       Starts due -> FixedUpdate -> systems' FixedStep (physics, triggers)
//       -> coroutines waiting for the fixed step
//   Starts due -> Update -> coroutines (time, next frame, until) -> LateUpdate
//   draw: OnGUI (records immediate-mode draws), then systems' Draw
//   end of frame: end-of-frame coroutines, destroys, systems' EndOfFrame (store flush)
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/SystemRegistry.h"
#include "engine/core/World.h"

namespace engine {

class WorldImpl;

struct FrameStats {
    int64_t frames = 0;
    int64_t fixedSteps = 0;
    double gameTime = 0;
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();

    World& GetWorld();

    // Runs one frame with `rawDeltaSeconds` of real time passed. NaN,
    // negative and huge values are clamped (0 .. maximum frame time).
    void Frame(double rawDeltaSeconds);

    // Asked by the game (Application::Quit) or the window; drivers stop.
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // OnApplicationQuit to every behaviour, systems shut down, store flushed.
    // Runs once; the destructor calls it too.
    void Quit();

    // The systems in the frame; subsystems reach them through
    // SystemRegistry::TryCurrent() without this header.
    SystemRegistry& Systems() { return systems_; }
    template <class S, class... Args>
    S& AddSystem(Args&&... args) {
        return systems_.AddSystem<S>(std::forward<Args>(args)...);
    }
    template <class S>
    S* GetSystem() const {
        return systems_.GetSystem<S>();
    }
    template <class S>
    S& GetOrAddSystem() {
        return systems_.GetOrAddSystem<S>();
    }

    FrameStats Stats() const;

private:
    // Declared first: the systems outlive the objects, which leave them as
    // they are destroyed.
    SystemRegistry systems_;
    std::unique_ptr<WorldImpl> world_;
    bool quitRequested_ = false;
    bool quitDone_ = false;
};

// Program-level calls that game code makes.
class Application {
public:
    static void Quit();
    static bool IsQuitting();
};

// Runs the loop with a fixed frame time, no window, no drawing.
class HeadlessDriver {
public:
    explicit HeadlessDriver(Engine& engine, double frameSeconds = 1.0 / 60.0)
        : engine_(engine), frameSeconds_(frameSeconds) {}

    void SetFrameTime(double seconds) { frameSeconds_ = seconds; }
    double FrameTime() const { return frameSeconds_; }
    // Each stops early when quit is requested; returns the frames run.
    int64_t RunFrames(int64_t frames);
    int64_t RunSeconds(double seconds);  // of unscaled time

private:
    Engine& engine_;
    double frameSeconds_;
};

}  // namespace engine
