#include "engine/math/Mathf.h"

namespace engine {

// Critically damped spring, integrated with a cheap polynomial stand-in for
// exp(-omega * dt) that stays stable for large frame times.
float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float k = omega * deltaTime;
    const float decay = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);

    const float finalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;

    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;

    // Never overshoot the real target.
    if ((finalTarget - current > 0.0f) == (result > finalTarget)) {
        result = finalTarget;
        velocity = 0.0f;
    }
    return result;
}

}  // namespace engine
