/*
 * A plain value type of four floats, with its constants and free operators. The component-wise
 * arithmetic can run in constant expressions, while operations that need a length go through
 * Magnitude and its square root and so run at run time. Results come back as new values; only Set,
 * Normalize(), the compound assignments and the mutable index operator change a vector in place.
 * Lerp clamps and then hands over to LerpUnclamped, and != negates ==, so each pair shares one
 * rule.
 */
#pragma once
// 4D vector of floats: homogeneous points, matrix rows and columns.
#include <stdexcept>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    // (v.x, v.y, v.z, w).
    explicit constexpr Vector4(const Vector3& v, float w = 0) : x(v.x), y(v.y), z(v.z), w(w) {}
    // (v.x, v.y, 0, 0).
    explicit constexpr Vector4(const Vector2& v) : x(v.x), y(v.y) {}

    // Only declared here, because a constexpr member of the struct's own type needs the struct to
    // be complete; the definitions follow the struct.
    static const Vector4 zero;
    static const Vector4 one;
    static const Vector4 positiveInfinity;
    static const Vector4 negativeInfinity;

    // Component by index 0..3; any other index throws std::out_of_range.
    constexpr float& operator[](int i) {
        // Picks the named member, since the four floats are not an array that could be indexed. In
        // a constant expression a bad index fails to compile instead of throwing.
        if (i == 0) return x;
        if (i == 1) return y;
        if (i == 2) return z;
        if (i == 3) return w;
        throw std::out_of_range("Vector4 index");
    }
    constexpr float operator[](int i) const {
        if (i == 0) return x;
        if (i == 1) return y;
        if (i == 2) return z;
        if (i == 3) return w;
        throw std::out_of_range("Vector4 index");
    }

    constexpr void Set(float newX, float newY, float newZ, float newW) { x = newX, y = newY, z = newZ, w = newW; }
    float Magnitude() const { return Mathf::Sqrt(SqrMagnitude()); }
    // Enough for comparing lengths without the square root. The squares overflow to infinity once
    // a component passes about 1.8e19.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    // Unit vector in the same direction; the zero vector when the length is at most 1e-5.
    Vector4 Normalized() const {
        const float m = Magnitude();
        // The threshold keeps tiny lengths from being blown up into noise. (3, 0, 4, 0) has m = 5
        // and gives (0.6, 0, 0.8, 0). A NaN length fails the comparison and also gives zero.
        return m > 1e-5f ? Vector4(x / m, y / m, z / m, w / m) : Vector4();
    }
    void Normalize() { *this = Normalized(); }
    static Vector4 Normalize(const Vector4& v) { return v.Normalized(); }
    // (x, y, z), w dropped (no divide).
    constexpr Vector3 ToVector3() const { return {x, y, z}; }
    // (x, y).
    constexpr Vector2 ToVector2() const { return {x, y}; }

    constexpr Vector4& operator+=(const Vector4& o) { x += o.x, y += o.y, z += o.z, w += o.w; return *this; }
    constexpr Vector4& operator-=(const Vector4& o) { x -= o.x, y -= o.y, z -= o.z, w -= o.w; return *this; }
    constexpr Vector4& operator*=(float f) { x *= f, y *= f, z *= f, w *= f; return *this; }
    // f is a copy, so v /= v.x divides all four components by the original x.
    constexpr Vector4& operator/=(float f) { x /= f, y /= f, z /= f, w /= f; return *this; }

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static float Distance(const Vector4& a, const Vector4& b) {
        return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w).Magnitude();
    }
    // a..b at t, t clamped to [0, 1].
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        // t outside [0, 1] extrapolates: from 0 to 10 at t = 1.5 gives 15. At t = 1 rounding can
        // leave the result slightly off b.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    // current moved toward target by at most maxDistanceDelta along the straight line.
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
        const Vector4 diff(target.x - current.x, target.y - current.y, target.z - current.z, target.w - current.w);
        const float sq = diff.SqrMagnitude();
        // Also prevents a division by zero below. The sign test matters because squaring would
        // hide a negative delta, which is meant to reach the step below and move away from target.
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
        // Fraction of the way to go. From the origin to (3, 0, 4, 0) with delta 2, sq = 25 and k =
        // 0.4, giving (1.2, 0, 1.6, 0); with delta 6, 25 <= 36 has already returned target.
        const float k = maxDistanceDelta / Mathf::Sqrt(sq);
        return {current.x + diff.x * k, current.y + diff.y * k, current.z + diff.z * k, current.w + diff.w * k};
    }
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }
};

inline constexpr Vector4 Vector4::zero{0, 0, 0, 0};
inline constexpr Vector4 Vector4::one{1, 1, 1, 1};
inline constexpr Vector4 Vector4::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity,
                                                   Mathf::Infinity};
inline constexpr Vector4 Vector4::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity, Mathf::NegativeInfinity};

constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator-(const Vector4& v) { return {-v.x, -v.y, -v.z, -v.w}; }
constexpr Vector4 operator*(const Vector4& v, float f) { return {v.x * f, v.y * f, v.z * f, v.w * f}; }
constexpr Vector4 operator*(float f, const Vector4& v) { return {v.x * f, v.y * f, v.z * f, v.w * f}; }
constexpr Vector4 operator/(const Vector4& v, float f) { return {v.x / f, v.y / f, v.z / f, v.w / f}; }
// Exact component equality.
constexpr bool operator==(const Vector4& a, const Vector4& b) {
    // Float rules apply: 0 equals -0, and a vector holding NaN differs even from itself.
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
constexpr bool operator!=(const Vector4& a, const Vector4& b) { return !(a == b); }

// Every component within eps of the other's.
constexpr bool ApproxEqual(const Vector4& a, const Vector4& b, float eps = 1e-5f) {
    // The tolerance is absolute and inclusive, and does not grow with the values. Equal infinities
    // do not pass, as their difference is NaN.
    return Mathf::Abs(a.x - b.x) <= eps && Mathf::Abs(a.y - b.y) <= eps && Mathf::Abs(a.z - b.z) <= eps &&
           Mathf::Abs(a.w - b.w) <= eps;
}

// "(x, y, z, w)" with 2 decimals, independent of the locale.
std::string ToString(const Vector4& v);

}  // namespace engine
