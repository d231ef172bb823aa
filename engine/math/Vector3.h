#pragma once
// 3D vector of floats. Left-handed world: x right, y up, z forward.
#include <stdexcept>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
    // (v.x, v.y, 0).
    explicit constexpr Vector3(const Vector2& v) : x(v.x), y(v.y), z(0) {}

    static const Vector3 zero;
    static const Vector3 one;
    static const Vector3 up;       // (0, 1, 0)
    static const Vector3 down;     // (0, -1, 0)
    static const Vector3 left;     // (-1, 0, 0)
    static const Vector3 right;    // (1, 0, 0)
    static const Vector3 forward;  // (0, 0, 1)
    static const Vector3 back;     // (0, 0, -1)
    static const Vector3 positiveInfinity;
    static const Vector3 negativeInfinity;

    // Component by index 0..2; any other index throws std::out_of_range.
    constexpr float& operator[](int i) {
        if (i == 0) return x;
        if (i == 1) return y;
        if (i == 2) return z;
        throw std::out_of_range("Vector3 index");
    }
    constexpr float operator[](int i) const {
        if (i == 0) return x;
        if (i == 1) return y;
        if (i == 2) return z;
        throw std::out_of_range("Vector3 index");
    }

    constexpr void Set(float newX, float newY, float newZ) { x = newX, y = newY, z = newZ; }
    float Magnitude() const { return Mathf::Sqrt(x * x + y * y + z * z); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    // Unit vector in the same direction; the zero vector when the length is at
    // most 1e-5 (or not a number). Huge vectors normalise without overflow.
    Vector3 Normalized() const;
    void Normalize() { *this = Normalized(); }
    // The same as v.Normalized().
    static Vector3 Normalize(const Vector3& v) { return v.Normalized(); }
    // (x, y), z dropped.
    constexpr Vector2 ToVector2() const { return {x, y}; }

    constexpr Vector3& operator+=(const Vector3& o) { x += o.x, y += o.y, z += o.z; return *this; }
    constexpr Vector3& operator-=(const Vector3& o) { x -= o.x, y -= o.y, z -= o.z; return *this; }
    constexpr Vector3& operator*=(float f) { x *= f, y *= f, z *= f; return *this; }
    constexpr Vector3& operator/=(float f) { x /= f, y /= f, z /= f; return *this; }

    static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Cross product; Cross(up, forward) == right in this left-handed frame.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(const Vector3& a, const Vector3& b) {
        return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).Magnitude();
    }
    // a..b at t, t clamped to [0, 1].
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // current moved toward target by at most maxDistanceDelta along the straight line.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
    // The part of v along normal; zero when normal is zero.
    static Vector3 Project(const Vector3& v, const Vector3& normal);
    // v without its part along planeNormal; v itself when planeNormal is zero.
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
    // direction mirrored off the surface with the given unit normal.
    static constexpr Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
        const float k = -2.0f * Dot(normal, direction);
        return {direction.x + k * normal.x, direction.y + k * normal.y, direction.z + k * normal.z};
    }
    // Unsigned angle in degrees [0, 180]; 0 when either vector is near zero.
    static float Angle(const Vector3& from, const Vector3& to);
    // Angle in degrees [-180, 180], positive when turning from -> to is a
    // positive turn about axis (AngleAxis(SignedAngle(f, t, a), a) * f points along t).
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    // v shortened to at most maxLength.
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    // Critically damped spring toward target (see Mathf::SmoothDamp); velocity is kept by the caller.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    // Direction turned along the great circle from a to b and length
    // interpolated linearly, t clamped to [0, 1].
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
    static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
};

inline constexpr Vector3 Vector3::zero{0, 0, 0};
inline constexpr Vector3 Vector3::one{1, 1, 1};
inline constexpr Vector3 Vector3::up{0, 1, 0};
inline constexpr Vector3 Vector3::down{0, -1, 0};
inline constexpr Vector3 Vector3::left{-1, 0, 0};
inline constexpr Vector3 Vector3::right{1, 0, 0};
inline constexpr Vector3 Vector3::forward{0, 0, 1};
inline constexpr Vector3 Vector3::back{0, 0, -1};
inline constexpr Vector3 Vector3::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector3 Vector3::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity};

constexpr Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}
constexpr Vector3 Vector2::ToVector3() const { return {x, y, 0}; }

constexpr Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(const Vector3& v) { return {-v.x, -v.y, -v.z}; }
constexpr Vector3 operator*(const Vector3& v, float f) { return {v.x * f, v.y * f, v.z * f}; }
constexpr Vector3 operator*(float f, const Vector3& v) { return {v.x * f, v.y * f, v.z * f}; }
constexpr Vector3 operator/(const Vector3& v, float f) { return {v.x / f, v.y / f, v.z / f}; }
// Exact component equality.
constexpr bool operator==(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
constexpr bool operator!=(const Vector3& a, const Vector3& b) { return !(a == b); }

// Every component within eps of the other's.
constexpr bool ApproxEqual(const Vector3& a, const Vector3& b, float eps = 1e-5f) {
    return Mathf::Abs(a.x - b.x) <= eps && Mathf::Abs(a.y - b.y) <= eps && Mathf::Abs(a.z - b.z) <= eps;
}

// "(x, y, z)" with 2 decimals, independent of the locale.
std::string ToString(const Vector3& v);

}  // namespace engine
