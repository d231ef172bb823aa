#pragma once
// A clip defined in code: curves of keyframes over normalised time 0..1,
// each driving one property of the animated object or of a child found by a
// slash path ("Texts/0"). Values between keys are interpolated linearly.
#include <string>
#include <vector>

#include "engine/math/Vector4.h"

namespace engine {

enum class AnimatedProperty {
    LocalPosition,     // xyz
    LocalScale,        // xyz
    LocalEulerAngles,  // xyz degrees
    Color,             // rgba through a ColorTarget or the renderer's material colour
    Alpha,             // x only
};

struct Keyframe {
    float time = 0;  // normalised 0..1
    Vector4 value;
};

struct AnimationCurve {
    std::string path;  // "" = the animated object itself
    AnimatedProperty property = AnimatedProperty::LocalScale;
    std::vector<Keyframe> keys;  // kept sorted by time

    // Value at normalised time t (clamped to the first and last keys).
    Vector4 Evaluate(float t) const;
};

class AnimationClip {
public:
    std::string name;
    float length = 1.0f;  // seconds at speed 1
    bool loop = false;
    std::vector<AnimationCurve> curves;

    // Adds a curve; its keys are sorted by time. Returns *this for chaining.
    AnimationClip& AddCurve(AnimatedProperty property, std::vector<Keyframe> keys, std::string path = "");
};

}  // namespace engine
