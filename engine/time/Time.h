#pragma once
// Frame and physics-step time. Values are those of the current frame; during
// a physics step DeltaTime is the fixed step and GameTime the physics clock.
#include <cstdint>

namespace engine {

struct TimeState {
    double time = 0;            // scaled game time, seconds
    double fixedTime = 0;       // scaled time of the last physics step
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    float deltaTime = 0;        // scaled frame time
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1;
    int targetFrameRate = -1;   // -1: as fast as the display allows
    int64_t frameCount = 0;
    int64_t fixedStepCount = 0;
    double fixedAccumulator = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static float DeltaTime();           // seconds, scaled; typical 1/60
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();      // 0.02 s
    // Refused, with a logged error, below kMinimumFixedDeltaTime or when not finite.
    static void SetFixedDeltaTime(float seconds);
    static constexpr float kMinimumFixedDeltaTime = 0.0001f;
    static float MaximumDeltaTime();    // frame time is clamped to this (1/3 s)
    static float TimeScale();
    // 0 stops physics steps and scaled waits; NaN or negative values are
    // refused with a logged error.
    static void SetTimeScale(float scale);
    static float GameTime();            // seconds of scaled time since start
    static double GameTimeAsDouble();
    static float FixedTime();
    static float UnscaledTime();
    static float RealtimeSinceStartup();
    static int64_t FrameCount();
    static int64_t FixedStepCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool InFixedStep();
    // How far the frame's time has run into the next physics step, 0..1:
    // drawn poses of interpolated bodies blend by it.
    static float FixedStepFraction();

    // The engine's own access to the clock.
    static TimeState& State();
};

}  // namespace engine
