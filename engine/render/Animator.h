#pragma once
// Plays named states, each a clip, on one layer. The state's normalised time
// grows by speed × frame time / clip length each frame (scaled time) and the
// clip is applied at once; past 1 a looping clip wraps, others hold their
// last pose while the reported time keeps growing (1.5 = half a length past
// the end), so callers can tell a finished state.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/AnimationClip.h"

namespace engine {

class Animator : public Behaviour {
public:
    float speed = 1.0f;  // multiplies every state's speed

    // Adds (or replaces) a state. The first state added is the default one,
    // played from 0 when the animator wakes up.
    void AddState(const std::string& state, AnimationClip clip, float stateSpeed = 1.0f);
    bool HasState(const std::string& state) const { return states_.count(state) != 0; }

    // Switches to state at normalisedTime (0 = start). layer -1 means any;
    // only layer 0 exists. An unknown state logs a warning and changes nothing.
    void Play(const std::string& state, int layer = -1, float normalizedTime = 0.0f);
    const std::string& CurrentStateName() const { return current_; }
    bool IsInState(const std::string& state) const { return current_ == state; }
    // Normalised time of the current state (0 when none plays).
    float NormalizedTime() const { return time_; }

    // Advances by deltaSeconds and applies the pose.
    void Advance(float deltaSeconds);
    // Applies the current state at its current time without advancing.
    void Apply();

    void Awake() override;
    void Update() override;

private:
    struct State {
        AnimationClip clip;
        float speed = 1.0f;
    };
    std::map<std::string, State> states_;
    std::string default_;
    std::string current_;
    float time_ = 0;
};

}  // namespace engine
