/*
 * Builds and samples a curve whose keys stay sorted by time. The constructor and both factories
 * pass their keys through AddKey, which filters them and finds their place. Evaluate depends on
 * that order for its binary search.
 */
#include "engine/math/FloatCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
bool Finite(const CurveKey& k) {
    return std::isfinite(k.time) && std::isfinite(k.value) && std::isfinite(k.inTangent) &&
           std::isfinite(k.outTangent);
}
}  // namespace

FloatCurve::FloatCurve(std::vector<CurveKey> keys) {
    for (const CurveKey& k : keys) AddKey(k);
}

void FloatCurve::AddKey(const CurveKey& key) {
    if (!Finite(key)) return;
    // A key with the same time as an existing one goes after it, so insertion order decides the
    // two sides of a step.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const CurveKey& k) { return t < k.time; });
    keys_.insert(at, key);
}

FloatCurve FloatCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return FloatCurve({{timeStart, valueStart, 0, 0}, {timeEnd, valueEnd, 0, 0}});
}

FloatCurve FloatCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    const float span = timeEnd - timeStart;
    // With this slope at both keys the cubic reduces to a straight line. Equal times give slope 0
    // instead of a division by zero.
    const float slope = span != 0 ? (valueEnd - valueStart) / span : 0;
    return FloatCurve({{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

float FloatCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    // NaN would fail both end checks below and make the search return end().
    if (std::isnan(time)) time = keys_.front().time;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // Time is now strictly between the first and last key, so next has a key before it and is not
    // end().
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const CurveKey& k) { return t < k.time; });
    const CurveKey& b = *next;
    const CurveKey& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    const float s = (time - a.time) / span;
    // For flat keys (0, 0) and (2, 10) at time 0.5, s is 0.25, the weight of b is 0.15625 and the
    // result 1.5625.
    const float s2 = s * s, s3 = s2 * s;
    // Hermite basis; tangents are scaled by the span to the unit interval.
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * a.outTangent * span +
           (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * b.inTangent * span;
}

}  // namespace engine
