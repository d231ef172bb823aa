#pragma once
// A curve of one float over time: keys with in and out tangents, evaluated
// by cubic Hermite interpolation between neighbouring keys and held flat
// before the first key and after the last. Used for fades and easing.
#include <vector>

namespace engine {

struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key (value per unit time)
    float outTangent = 0;  // slope leaving the key
};

class FloatCurve {
public:
    FloatCurve() = default;
    // Keys are sorted by time; non-finite keys are dropped.
    explicit FloatCurve(std::vector<CurveKey> keys);

    // From (timeStart, valueStart) to (timeEnd, valueEnd), flat at both ends.
    static FloatCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static FloatCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // 0 without keys; NaN time reads as the first key's time.
    float Evaluate(float time) const;
    const std::vector<CurveKey>& Keys() const { return keys_; }
    void AddKey(const CurveKey& key);

private:
    std::vector<CurveKey> keys_;
};

}  // namespace engine
