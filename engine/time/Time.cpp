/*
 * Reads and changes one process-wide TimeState, which State() hands out by reference to the
 * engine. While inFixedStep is set, DeltaTime and GameTime switch to the physics clock, so the
 * same game code works in both kinds of update. The setters for the fixed step and the time scale
 * keep the old value when they refuse a new one.
 */
#include "engine/time/Time.h"

#include <cmath>
#include <string>

#include "engine/log/Log.h"

namespace engine {

TimeState& Time::State() {
    static TimeState state;
    return state;
}

float Time::DeltaTime() { return State().inFixedStep ? State().fixedDeltaTime : State().deltaTime; }
float Time::UnscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return State().fixedDeltaTime; }

void Time::SetFixedDeltaTime(float seconds) {
    // Below a tenth of a millisecond a single frame would run thousands of steps.
    if (!std::isfinite(seconds) || seconds < kMinimumFixedDeltaTime) {
        Log::Error("Time: fixed step " + std::to_string(seconds) + " refused; it must be at least 0.0001 s"); 
        return;
    }
    State().fixedDeltaTime = seconds;
}

float Time::MaximumDeltaTime() { return State().maximumDeltaTime; }
float Time::TimeScale() { return State().timeScale; }

void Time::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0) {
        Log::Error("Time: time scale " + std::to_string(scale) + " refused; it must be 0 or more");
        return;
    }
    State().timeScale = scale;
}

float Time::GameTime() { return static_cast<float>(GameTimeAsDouble()); }
double Time::GameTimeAsDouble() { return State().inFixedStep ? State().fixedTime : State().time; }
float Time::FixedTime() { return static_cast<float>(State().fixedTime); }
float Time::UnscaledTime() { return static_cast<float>(State().unscaledTime); }
float Time::RealtimeSinceStartup() { return static_cast<float>(State().realtimeSinceStartup); }
int64_t Time::FrameCount() { return State().frameCount; }
int64_t Time::FixedStepCount() { return State().fixedStepCount; }
int Time::TargetFrameRate() { return State().targetFrameRate; }
// Zero and negative rates all become -1, so readers have one value to test for no limit.
void Time::SetTargetFrameRate(int fps) { State().targetFrameRate = fps <= 0 ? -1 : fps; }
bool Time::InFixedStep() { return State().inFixedStep; }

float Time::FixedStepFraction() {
    const TimeState& t = State();
    // The negated test also catches NaN, and it keeps zero out of the division below.
    if (!(t.fixedDeltaTime > 0)) return 0;
    // With 0.005 s accumulated and a 0.02 s step this gives 0.25; a backlog longer than one step
    // gives 1.
    double f = t.fixedAccumulator / t.fixedDeltaTime;
    return static_cast<float>(f < 0 ? 0 : f > 1 ? 1 : f);
}

}  // namespace engine
