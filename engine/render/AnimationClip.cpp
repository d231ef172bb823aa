/*
 * Samples keyframes by linear interpolation; AddCurve does the time sorting that Evaluate's binary
 * search relies on.
 */
#include "engine/render/AnimationClip.h"

#include <algorithm>

namespace engine {

Vector4 AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return Vector4::zero;
    if (!Mathf::IsFinite(t) || t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The early returns leave t between the first and last times, so both neighbours exist. With
    // keys at 0 and 0.5, t = 0.125 gives f = 0.25.
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float value, const Keyframe& k) { return value < k.time; });
    auto prev = next - 1;
    const float span = next->time - prev->time;
    const float f = span > 0.0f ? (t - prev->time) / span : 1.0f;
    return Vector4::LerpUnclamped(prev->value, next->value, f);
}

AnimationClip& AnimationClip::AddCurve(AnimatedProperty property, std::vector<Keyframe> keys, std::string path) {
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    curves.push_back({std::move(path), property, std::move(keys)});
    return *this;
}

}  // namespace engine
