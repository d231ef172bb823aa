/*
 * Plays one named state at a time, turning elapsed seconds into normalised clip time and writing
 * the sampled curves onto the object and its children. Play and Advance both set time_ and finish
 * in Apply, which does the writing. time_ is kept unwrapped; looping or clamping happens only on
 * the copy used for sampling.
 */
#include "engine/render/Animator.h"

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/ColorTarget.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

Color ReadColor(GameObject& go) {
    if (auto* t = go.GetComponent<ColorTarget>()) return t->AnimatedColor();
    if (auto* r = go.GetComponent<Renderer>()) return r->GetMaterial()->GetMainColor();
    return Color::white;
}

// A ColorTarget takes precedence over a Renderer, as in ReadColor, so an alpha change reads and
// writes the same place.
void WriteColor(GameObject& go, const Color& c) {
    if (auto* t = go.GetComponent<ColorTarget>()) {
        t->SetAnimatedColor(c);
    } else if (auto* r = go.GetComponent<Renderer>()) {
        r->GetMaterial()->SetMainColor(c);
    }
}

}  // namespace

void Animator::AddState(const std::string& state, AnimationClip clip, float stateSpeed) {
    if (clip.name.empty()) clip.name = state;
    states_[state] = {std::move(clip), stateSpeed};
    if (default_.empty()) default_ = state;
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    if (layer > 0) {
        Log::Warning("Animator: layer " + std::to_string(layer) + " does not exist");
        return;
    }
    if (!HasState(state)) {
        Log::Warning("Animator: no state '" + state + "'");
        return;
    }
    current_ = state;
    time_ = Mathf::IsFinite(normalizedTime) ? normalizedTime : 0.0f;
    Apply();
}

void Animator::Awake() {
    if (current_.empty() && !default_.empty()) Play(default_);
}

void Animator::Update() {
    // States are usually added after the component wakes up.
    if (current_.empty() && !default_.empty()) {
        current_ = default_;
        time_ = 0;
    }
    Advance(Time::DeltaTime());
}

void Animator::Advance(float dt) {
    auto it = states_.find(current_);
    if (it == states_.end()) return;
    const State& s = it->second;
    // With both speeds at 1, a dt of 0.02 on a 0.5 second clip adds 0.04. A clip of zero length
    // never advances but is still applied.
    if (Mathf::IsFinite(dt) && s.clip.length > 0.0f) time_ += dt * speed * s.speed / s.clip.length;
    if (!Mathf::IsFinite(time_)) time_ = 0;
    Apply();
}

void Animator::Apply() {
    auto it = states_.find(current_);
    if (it == states_.end()) return;
    const AnimationClip& clip = it->second.clip;
    float t = time_;
    if (clip.loop) {
        // Floor also wraps negative times: 1.25 gives 0.25 and -0.25 gives 0.75, so a loop can run
        // backwards.
        t = t - Mathf::Floor(t);
    } else {
        t = Mathf::Clamp01(t);
    }
    for (const AnimationCurve& curve : clip.curves) {
        Transform* target = curve.path.empty() ? &GetTransform() : GetTransform().Find(curve.path);
        if (!target) continue;  // a missing part is skipped, as authored clips expect
        const Vector4 v = curve.Evaluate(t);
        GameObject& go = target->GetGameObject();
        switch (curve.property) {
            case AnimatedProperty::LocalPosition: target->SetLocalPosition(v.ToVector3()); break;
            case AnimatedProperty::LocalScale: target->SetLocalScale(v.ToVector3()); break;
            case AnimatedProperty::LocalEulerAngles: target->SetLocalEulerAngles(v.ToVector3()); break;
            case AnimatedProperty::Color: WriteColor(go, Color(v)); break;
            // The current colour is read first so that its r, g and b survive; a Color curve later
            // in the list overwrites this alpha.
            case AnimatedProperty::Alpha: WriteColor(go, ReadColor(go).WithAlpha(v.x)); break;
        }
    }
}

}  // namespace engine
