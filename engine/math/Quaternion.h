#pragma once
// Rotation as a unit quaternion (x, y, z, w). Angles are in degrees. Euler
// angles compose z (roll) first, then x (pitch), then y (yaw): a yaw of +90
// turns forward (0, 0, 1) into right (1, 0, 0), a pitch of +90 turns forward
// into down, a roll of +90 turns right into up.
#include <stdexcept>
#include <string>

#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static const Quaternion identity;

    // Component by index 0..3 (x, y, z, w); any other index throws std::out_of_range.
    constexpr float& operator[](int i) {
        if (i == 0) return x;
        if (i == 1) return y;
        if (i == 2) return z;
        if (i == 3) return w;
        throw std::out_of_range("Quaternion index");
    }
    constexpr float operator[](int i) const {
        if (i == 0) return x;
        if (i == 1) return y;
        if (i == 2) return z;
        if (i == 3) return w;
        throw std::out_of_range("Quaternion index");
    }
    constexpr void Set(float newX, float newY, float newZ, float newW) { x = newX, y = newY, z = newZ, w = newW; }

    // Rotation for Euler angles in degrees: AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // Euler angles in degrees, each in [0, 360), with Euler(EulerAngles()) the
    // same rotation. At pitch +-90 (gimbal lock) roll is reported as 0.
    Vector3 EulerAngles() const;
    // Rotation by degrees about axis (any length); identity for a zero axis.
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    // Angle in degrees [0, 360] and unit axis of this rotation; the axis is
    // (1, 0, 0) when there is no rotation.
    void ToAngleAxis(float& degrees, Vector3& axis) const;
    // Rotation whose forward axis points along forward and whose up axis is as
    // close to up as possible. Zero forward gives identity; forward parallel
    // to up still gives a rotation with that forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up);
    // Shortest rotation turning direction from into direction to; opposite
    // directions give a half turn about an axis perpendicular to from; a
    // zero vector gives identity.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    // Inverse of a unit rotation (the conjugate).
    static constexpr Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
    // Spherical interpolation the short way round, t clamped to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    // Spherical interpolation the short way round, any t.
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Component interpolation the short way round, normalised; t clamped to [0, 1].
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // from turned toward to by at most maxDegreesDelta (negative turns away).
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
    // Angle in degrees [0, 180] of the rotation between a and b.
    static float Angle(const Quaternion& a, const Quaternion& b);
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // q scaled to unit length; identity when q is zero or not finite.
    static Quaternion Normalize(const Quaternion& q);
    Quaternion Normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
};

inline constexpr Quaternion Quaternion::identity{0, 0, 0, 1};

// Composition: (a * b) applies b first, then a.
constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// v rotated by the unit rotation q.
constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
    // v + w * t + u x t with t = 2 (u x v), u the vector part of q.
    const Vector3 u(q.x, q.y, q.z);
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

// Exact component equality (q and -q are the same rotation but compare unequal).
constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
constexpr bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }

// Same rotation within eps per component; q and -q count as equal.
constexpr bool ApproxEqual(const Quaternion& a, const Quaternion& b, float eps = 1e-5f) {
    const bool same = Mathf::Abs(a.x - b.x) <= eps && Mathf::Abs(a.y - b.y) <= eps && Mathf::Abs(a.z - b.z) <= eps &&
                      Mathf::Abs(a.w - b.w) <= eps;
    const bool negated = Mathf::Abs(a.x + b.x) <= eps && Mathf::Abs(a.y + b.y) <= eps &&
                         Mathf::Abs(a.z + b.z) <= eps && Mathf::Abs(a.w + b.w) <= eps;
    return same || negated;
}

// "(x, y, z, w)" with 5 decimals, independent of the locale.
std::string ToString(const Quaternion& q);

}  // namespace engine
