#pragma once
// 2D vector of floats: screen positions, UI sizes, planar directions.
#include <stdexcept>
#include <string>

#include "engine/math/Mathf.h"

namespace engine {

struct Vector3;

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}
    // Drops z.
    explicit constexpr Vector2(const Vector3& v);

    static const Vector2 zero;
    static const Vector2 one;
    static const Vector2 up;
    static const Vector2 down;
    static const Vector2 left;
    static const Vector2 right;
    static const Vector2 positiveInfinity;
    static const Vector2 negativeInfinity;

    // Component by index 0..1; any other index throws std::out_of_range.
    constexpr float& operator[](int i) {
        if (i == 0) return x;
        if (i == 1) return y;
        throw std::out_of_range("Vector2 index");
    }
    constexpr float operator[](int i) const {
        if (i == 0) return x;
        if (i == 1) return y;
        throw std::out_of_range("Vector2 index");
    }

    constexpr void Set(float newX, float newY) { x = newX, y = newY; }
    float Magnitude() const { return Mathf::Sqrt(x * x + y * y); }
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    // Unit vector in the same direction; the zero vector when the length is at most 1e-5.
    Vector2 Normalized() const;
    void Normalize() { *this = Normalized(); }
    // The same as v.Normalized().
    static Vector2 Normalize(const Vector2& v) { return v.Normalized(); }
    // (x, y, 0).
    constexpr Vector3 ToVector3() const;

    constexpr Vector2& operator+=(const Vector2& o) { x += o.x, y += o.y; return *this; }
    constexpr Vector2& operator-=(const Vector2& o) { x -= o.x, y -= o.y; return *this; }
    constexpr Vector2& operator*=(float f) { x *= f, y *= f; return *this; }
    constexpr Vector2& operator/=(float f) { x /= f, y /= f; return *this; }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static float Distance(const Vector2& a, const Vector2& b) { return Vector2(a.x - b.x, a.y - b.y).Magnitude(); }
    // a..b at t, t clamped to [0, 1].
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // current moved toward target by at most maxDistanceDelta along the straight line.
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
    // direction mirrored off the surface with the given unit normal.
    static constexpr Vector2 Reflect(const Vector2& direction, const Vector2& normal) {
        const float k = -2.0f * Dot(normal, direction);
        return {direction.x + k * normal.x, direction.y + k * normal.y};
    }
    // v turned 90 degrees counter-clockwise: (-y, x).
    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    // Unsigned angle in degrees [0, 180]; 0 when either vector is near zero.
    static float Angle(const Vector2& from, const Vector2& to);
    // Angle in degrees [-180, 180], positive counter-clockwise (from x toward y).
    static float SignedAngle(const Vector2& from, const Vector2& to);
    // v shortened to at most maxLength.
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    // Critically damped spring toward target (see Mathf::SmoothDamp); velocity is kept by the caller.
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity, float smoothTime,
                              float maxSpeed, float deltaTime);
};

inline constexpr Vector2 Vector2::zero{0, 0};
inline constexpr Vector2 Vector2::one{1, 1};
inline constexpr Vector2 Vector2::up{0, 1};
inline constexpr Vector2 Vector2::down{0, -1};
inline constexpr Vector2 Vector2::left{-1, 0};
inline constexpr Vector2 Vector2::right{1, 0};
inline constexpr Vector2 Vector2::positiveInfinity{Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector2 Vector2::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity};

constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(const Vector2& v) { return {-v.x, -v.y}; }
constexpr Vector2 operator*(const Vector2& v, float f) { return {v.x * f, v.y * f}; }
constexpr Vector2 operator*(float f, const Vector2& v) { return {v.x * f, v.y * f}; }
constexpr Vector2 operator/(const Vector2& v, float f) { return {v.x / f, v.y / f}; }
// Exact component equality.
constexpr bool operator==(const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }
constexpr bool operator!=(const Vector2& a, const Vector2& b) { return !(a == b); }

// Every component within eps of the other's.
constexpr bool ApproxEqual(const Vector2& a, const Vector2& b, float eps = 1e-5f) {
    return Mathf::Abs(a.x - b.x) <= eps && Mathf::Abs(a.y - b.y) <= eps;
}

// "(x, y)" with 2 decimals, independent of the locale.
std::string ToString(const Vector2& v);

}  // namespace engine

// Vector3 is completed here so that the conversions above can be defined.
#include "engine/math/Vector3.h"
