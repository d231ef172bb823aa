/*
 * Gives short names to quaternion operations, most of them handed straight to the engine's class.
 * Ang, Nor and Rot do their own arithmetic: Ang and Rot share AngleOfDot, and Rot turns its limit
 * in degrees into a fraction for UnSlerp. Nothing is kept between calls.
 */
#include "util/Q.h"

#include <cmath>

namespace Q {
namespace {

// 2 acos(min(|dot|, 1)) in degrees: the angle of the rotation between a and b.
float AngleOfDot(float dot) {
    // Rounding can push the dot of two unit quaternions just past 1, where acos would give NaN.
    // Taking |dot| makes q and -q one rotation: 0.7071 and -0.7071 both give 45 degrees, doubled
    // to 90.
    const float c = std::fabs(dot) > 1.0f ? 1.0f : std::fabs(dot);  // NaN stays NaN
    return 2.0f * std::acos(c) * 57.29578f;
}

}  // namespace

engine::Quaternion Euler(const engine::Vector3& v) { return engine::Quaternion::Euler(v); }
engine::Quaternion Euler(float x, float y, float z) { return engine::Quaternion::Euler(x, y, z); }

engine::Quaternion AngAxis(float angle, const engine::Vector3& axis) {
    return engine::Quaternion::AngleAxis(angle, axis);
}

engine::Quaternion FromToRot(const engine::Vector3& from, const engine::Vector3& to) {
    return engine::Quaternion::FromToRotation(from, to);
}

engine::Quaternion LookRot(const engine::Vector3& fwd) { return engine::Quaternion::LookRotation(fwd); }
engine::Quaternion LookRot(const engine::Vector3& fwd, const engine::Vector3& up) {
    return engine::Quaternion::LookRotation(fwd, up);
}

engine::Quaternion Inv(const engine::Quaternion& q) { return engine::Quaternion::Inverse(q); }

float Dot(const engine::Quaternion& a, const engine::Quaternion& b) { return engine::Quaternion::Dot(a, b); }

float Ang(const engine::Quaternion& a, const engine::Quaternion& b) {
    const float dot = Dot(a, b);
    if (dot > 0.999999f) return 0.0f;
    return AngleOfDot(dot);
}

engine::Quaternion Nor(const engine::Quaternion& q) {
    const float m = std::sqrt(Dot(q, q));
    // Squares can underflow, so components near 1e-30 also give m = 0 and the identity.
    if (m == 0.0f) return O;
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

engine::Quaternion Lerp(const engine::Quaternion& a, const engine::Quaternion& b, float t) {
    return engine::Quaternion::Lerp(a, b, t);
}

engine::Quaternion UnLerp(const engine::Quaternion& a, const engine::Quaternion& b, float t) {
    return engine::Quaternion::LerpUnclamped(a, b, t);
}

engine::Quaternion Slerp(const engine::Quaternion& a, const engine::Quaternion& b, float t) {
    return engine::Quaternion::Slerp(a, b, t);
}

engine::Quaternion UnSlerp(const engine::Quaternion& a, const engine::Quaternion& b, float t) {
    return engine::Quaternion::SlerpUnclamped(a, b, t);
}

engine::Quaternion Rot(const engine::Quaternion& a, const engine::Quaternion& b, float d) {
    const float dot = Dot(a, b);
    if (dot > 0.999999f) return b;
    const float angle = AngleOfDot(dot);
    // With b close to -a the dot is near -1 and passes the test above, yet the angle can be 0;
    // this keeps the division below from dividing by zero.
    if (angle == 0.0f) return b;
    // The fraction of the whole turn that d covers: 30 of 90 degrees gives 1/3, while 120 of 90
    // gives 1.33, held to 1 so the turn stops at b.
    const float step = d / angle;
    return UnSlerp(a, b, step < 1.0f ? step : 1.0f);
}

}  // namespace Q
