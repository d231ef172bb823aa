// Out-of-line members of Vector2 and Vector3: the ones with branches for
// degenerate input.
#include <cmath>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
namespace {

constexpr float kNormalizeEpsilon = 1e-5f;

// Shared spring step of SmoothDamp (see Mathf::SmoothDamp); V is Vector2 or Vector3.
template <typename V>
V SmoothDampVector(const V& current, V target, V& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float k = omega * deltaTime;
    const float decay = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);

    const V finalTarget = target;
    const V change = V::ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;

    const V temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    V result = target + (change + temp) * decay;

    // Never overshoot the real target.
    if (V::Dot(finalTarget - current, result - finalTarget) > 0.0f) {
        result = finalTarget;
        velocity = V::zero;
    }
    return result;
}

template <typename V>
V MoveTowardsVector(const V& current, const V& target, float maxDistanceDelta) {
    const V diff = target - current;
    const float sq = diff.SqrMagnitude();
    if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + diff * (maxDistanceDelta / Mathf::Sqrt(sq));
}

template <typename V>
V ClampMagnitudeVector(const V& v, float maxLength) {
    if (!(v.SqrMagnitude() > maxLength * maxLength)) return v;
    const float m = v.Magnitude();
    if (std::isfinite(m)) return v * (maxLength / m);
    return v.Normalized() * maxLength;
}

// Largest absolute component, used to rescale vectors whose squared length overflows.
float MaxAbs(const Vector3& v) { return Mathf::Max(Mathf::Abs(v.x), Mathf::Max(Mathf::Abs(v.y), Mathf::Abs(v.z))); }

// Some unit vector perpendicular to the unit vector v.
Vector3 AnyPerpendicular(const Vector3& v) {
    const Vector3 axis = Mathf::Abs(v.x) < 0.9f ? Vector3::right : Vector3::up;
    return Vector3::Cross(v, axis).Normalized();
}

}  // namespace

// --- Vector2 ---

Vector2 Vector2::Normalized() const {
    const float m = Magnitude();
    if (!std::isinf(m)) return m > kNormalizeEpsilon ? Vector2(x / m, y / m) : zero;  // NaN fails the test
    // The squared length overflowed (or a component is infinite): rescale first.
    const float s = Mathf::Max(Mathf::Abs(x), Mathf::Abs(y));
    if (!std::isfinite(s)) return zero;
    const Vector2 v(x / s, y / s);
    return v / v.Magnitude();
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    return MoveTowardsVector(current, target, maxDistanceDelta);
}

float Vector2::Angle(const Vector2& from, const Vector2& to) { return Mathf::Abs(SignedAngle(from, to)); }

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    const Vector2 a = from.Normalized(), b = to.Normalized();
    if (a == zero || b == zero) return 0.0f;
    // atan2 of sine and cosine stays exact near 0 and 180 degrees, where acos does not.
    return Mathf::Atan2(a.x * b.y - a.y * b.x, Dot(a, b)) * Mathf::Rad2Deg;
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) { return ClampMagnitudeVector(v, maxLength); }

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    return SmoothDampVector(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

// --- Vector3 ---

Vector3 Vector3::Normalized() const {
    const float m = Magnitude();
    if (!std::isinf(m)) return m > kNormalizeEpsilon ? Vector3(x / m, y / m, z / m) : zero;  // NaN fails the test
    // The squared length overflowed (or a component is infinite): rescale first.
    const float s = MaxAbs(*this);
    if (!std::isfinite(s)) return zero;
    const Vector3 v(x / s, y / s, z / s);
    return v / v.Magnitude();
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    return MoveTowardsVector(current, target, maxDistanceDelta);
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& normal) {
    const float sq = Dot(normal, normal);
    if (!(sq > 0.0f)) return zero;
    return normal * (Dot(v, normal) / sq);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    const float sq = Dot(planeNormal, planeNormal);
    if (!(sq > 0.0f)) return v;
    return v - planeNormal * (Dot(v, planeNormal) / sq);
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.Normalized(), b = to.Normalized();
    if (a == zero || b == zero) return 0.0f;
    // atan2 of sine and cosine stays exact near 0 and 180 degrees, where acos does not.
    return Mathf::Atan2(Cross(a, b).Magnitude(), Dot(a, b)) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    const float angle = Angle(from, to);
    const Vector3 a = from.Normalized(), b = to.Normalized();
    return Dot(axis, Cross(a, b)) < 0.0f ? -angle : angle;
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) { return ClampMagnitudeVector(v, maxLength); }

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    return SmoothDampVector(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    const Vector3 ua = a.Normalized(), ub = b.Normalized();
    if (ua == zero || ub == zero) return LerpUnclamped(a, b, t);
    const float length = Mathf::LerpUnclamped(a.Magnitude(), b.Magnitude(), t);

    Vector3 axis = Cross(ua, ub);
    const float theta = Mathf::Atan2(axis.Magnitude(), Dot(ua, ub));
    if (theta < 1e-6f) return LerpUnclamped(ua, ub, t).Normalized() * length;
    axis = axis.Normalized();
    if (axis == zero) axis = AnyPerpendicular(ua);  // opposite directions: any great circle

    // ua turned by t * theta toward ub in their common plane.
    const float turn = t * theta;
    const Vector3 direction = ua * Mathf::Cos(turn) + Cross(axis, ua) * Mathf::Sin(turn);
    return direction * length;
}

}  // namespace engine
