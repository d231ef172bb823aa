/*
 * Computes ballistic flights from the physics world's vertical gravity, which is read again on
 * each call. One direction samples positions from a known launch velocity. The other solves for
 * the velocity that hits a target, given either the apex height or the launch angle, and also
 * reports the flight time and the remaining quantity.
 */
#include "util/Hpm.h"

#include <cmath>

#include "engine/physics/Physics.h"
#include "util/Q.h"
#include "util/V3.h"

namespace Hpm {
namespace {

// Vertical component of the physics world's gravity, m/s^2.
float G() { return engine::Physics::Gravity().y; }

}  // namespace

engine::Vector3 Pnt(const engine::Vector3& a, const engine::Vector3& v, float time) {
    return a + v * time + engine::Vector3(0.0f, G(), 0.0f) * (time * time) * 0.5f;
}

std::vector<engine::Vector3> Pnts(const engine::Vector3& a, const engine::Vector3& v, float time, int n) {
    std::vector<engine::Vector3> points{a};
    // For time 2 and n 4 the samples fall at 0.5, 1, 1.5 and 2. With n at 0 or below the loop is
    // skipped, so nothing is divided by n and only a is returned.
    for (int i = 1; i <= n; ++i) points.push_back(Pnt(a, v, static_cast<float>(i) * time / static_cast<float>(n)));
    return points;
}

engine::Vector3 H(const engine::Vector3& a, const engine::Vector3& b, float h, float& time, float& ang) {
    const float g = G();
    // The flight is split at the apex. With g = -10, h = 5 and b level with a, rise and fall take
    // 1 s each.
    const float up = std::sqrt(h * -2.0f / g);
    const float down = std::sqrt((b.y - a.y - h) * 2.0f / g);
    time = up + down;
    // The root loses the sign, so s restores it: up against downward gravity, down when gravity
    // points up and h is negative.
    const float s = g >= 0.0f ? -1.0f : 1.0f;
    const engine::Vector3 velocity = engine::Vector3((b.x - a.x) / time, 0.0f, (b.z - a.z) / time) +
                                     engine::Vector3(0.0f, 1.0f, 0.0f) * std::sqrt(g * -2.0f * h) * s;
    ang = V3::Ang(velocity, V3::Y(velocity, 0.0f));
    return velocity;
}

engine::Vector3 H(const engine::Vector3& a, const engine::Vector3& b, float h) {
    float time = 0.0f, ang = 0.0f;
    return H(a, b, h, time, ang);
}

engine::Vector3 Ang(const engine::Vector3& a, const engine::Vector3& b, float ang, float& time, float& h) {
    const float g = G();
    const engine::Vector3 flatA = V3::Y(a, 0.0f), flatB = V3::Y(b, 0.0f);
    const float d = V3::Dis(flatA, flatB);
    const float k = std::tan(ang * 0.017453292f);
    // Solves dy = d * k + g * d^2 / (2 * s^2) for the horizontal speed s. With g = -10, d = 20, 45
    // degrees and level ends, s is 10.
    const float s = std::sqrt(g * d * d / (2.0f * ((b.y - a.y) - d * k)));
    // The velocity is built in a frame whose z axis points at the target, then turned into world
    // space.
    const engine::Vector3 velocity = Q::LookRot(flatB - flatA) * engine::Vector3(0.0f, k * s, s);
    h = velocity.y * velocity.y / (-2.0f * g);
    time = std::sqrt(h * -2.0f / g) + std::sqrt((b.y - a.y - h) * 2.0f / g);
    return velocity;
}

engine::Vector3 Ang(const engine::Vector3& a, const engine::Vector3& b, float ang) {
    float time = 0.0f, h = 0.0f;
    return Ang(a, b, ang, time, h);
}

float V0H(const engine::Vector3& v) { return v.y * v.y / (-2.0f * G()); }

float V0Ang(const engine::Vector3& v) {
    const float ang = V3::Ang(v, V3::Y(v, 0.0f));
    // The measured angle has no sign, so the vertical component supplies it.
    return v.y < 0.0f ? -ang : ang;
}

}  // namespace Hpm
