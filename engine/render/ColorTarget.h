#pragma once
// Something with a colour an Animator can drive (UI graphics, text labels).
// A component implements it next to its own base class; the Animator finds
// it with GetComponent<ColorTarget>().
#include "engine/math/Color.h"

namespace engine {

class ColorTarget {
public:
    virtual ~ColorTarget() = default;
    virtual Color AnimatedColor() const = 0;
    virtual void SetAnimatedColor(const Color& c) = 0;
};

}  // namespace engine
