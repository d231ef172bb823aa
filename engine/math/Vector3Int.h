/*
 * Carries three whole-number coordinates as a plain value, with ToVector3 leading to the float
 * vector and the floor, ceil and round conversions leading back. Operators and Scale work on each
 * axis separately through the wrapping helpers, so an overflow on one axis leaves the others
 * untouched. Magnitude and Distance compute in double and narrow to float only at the end.
 * Equality and the std::hash specialisation cover the same three components and have to change
 * together if the type is to stay usable as an unordered key.
 */
#pragma once
// 3D vector of ints: voxel and grid coordinates. Arithmetic wraps on overflow
// (two's complement), never undefined.
#include <cmath>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/math/WrappingInt.h"

namespace engine {

// SqrMagnitude is reliable for comparing lengths only while the sum fits an int. Components within
// -26754..26754 guarantee that: 3 * 26754 * 26754 is 2147329548, just under the limit of
// 2147483647.
struct Vector3Int {
    int x = 0, y = 0, z = 0;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x, int y, int z) : x(x), y(y), z(z) {}

    // Only declared here, because the struct is still incomplete inside its own body; the values
    // are defined below it.
    static const Vector3Int zero;
    static const Vector3Int one;
    static const Vector3Int up;
    static const Vector3Int down;
    static const Vector3Int left;
    static const Vector3Int right;
    static const Vector3Int forward;
    static const Vector3Int back;

    // Component by index 0..2; any other index throws std::out_of_range.
    constexpr int& operator[](int i) {
        if (i == 0) return x;
        if (i == 1) return y;
        if (i == 2) return z;
        throw std::out_of_range("Vector3Int index");
    }
    constexpr int operator[](int i) const {
        if (i == 0) return x;
        if (i == 1) return y;
        if (i == 2) return z;
        throw std::out_of_range("Vector3Int index");
    }

    constexpr void Set(int newX, int newY, int newZ) { x = newX, y = newY, z = newZ; }
    // Exact length (computed in double, so no overflow).
    float Magnitude() const {
        // The cast sits on the first factor of each product so that the multiplication itself
        // happens in double; casting the finished product would come after the int overflow.
        return static_cast<float>(std::sqrt(double(x) * x + double(y) * y + double(z) * z));
    }
    // x * x + y * y + z * z, wrapping on overflow.
    constexpr int SqrMagnitude() const {
        return wrapping::Add(wrapping::Add(wrapping::Mul(x, x), wrapping::Mul(y, y)), wrapping::Mul(z, z));
    }
    // Components beyond 16777216 in size may round to a neighbouring float, so converting there
    // and back need not return the same cell.
    constexpr Vector3 ToVector3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }

    constexpr Vector3Int& operator+=(const Vector3Int& o) {
        x = wrapping::Add(x, o.x), y = wrapping::Add(y, o.y), z = wrapping::Add(z, o.z);
        return *this;
    }
    // Each axis reads just its own component of o, so v -= v is fine and gives zero.
    constexpr Vector3Int& operator-=(const Vector3Int& o) {
        x = wrapping::Sub(x, o.x), y = wrapping::Sub(y, o.y), z = wrapping::Sub(z, o.z);
        return *this;
    }
    constexpr Vector3Int& operator*=(int k) {
        x = wrapping::Mul(x, k), y = wrapping::Mul(y, k), z = wrapping::Mul(z, k);
        return *this;
    }

    static float Distance(const Vector3Int& a, const Vector3Int& b) {
        // Each operand pair is subtracted as doubles, which hold any int difference exactly; (a -
        // b).Magnitude() could wrap first for points far apart.
        const double dx = double(a.x) - b.x, dy = double(a.y) - b.y, dz = double(a.z) - b.z;
        return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
    }
    static constexpr Vector3Int Scale(const Vector3Int& a, const Vector3Int& b) {
        return {wrapping::Mul(a.x, b.x), wrapping::Mul(a.y, b.y), wrapping::Mul(a.z, b.z)};
    }
    // With Max this gives the corners of the box around two cells: (1, 5, 0) and (3, 2, 4) yield
    // (1, 2, 0) and (3, 5, 4).
    static constexpr Vector3Int Min(const Vector3Int& a, const Vector3Int& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3Int Max(const Vector3Int& a, const Vector3Int& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    // Per component, saturating (NaN -> 0).
    static Vector3Int FloorToInt(const Vector3& v) {
        return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
    }
    static Vector3Int CeilToInt(const Vector3& v) {
        return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)};
    }
    // Per component, halves to even, saturating (NaN -> 0).
    static Vector3Int RoundToInt(const Vector3& v) {
        return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
    }
};

// Defined inline so that each source including this header shares one object, and constexpr so
// that the values work in constant expressions.
inline constexpr Vector3Int Vector3Int::zero{0, 0, 0};
inline constexpr Vector3Int Vector3Int::one{1, 1, 1};
inline constexpr Vector3Int Vector3Int::up{0, 1, 0};
inline constexpr Vector3Int Vector3Int::down{0, -1, 0};
inline constexpr Vector3Int Vector3Int::left{-1, 0, 0};
inline constexpr Vector3Int Vector3Int::right{1, 0, 0};
inline constexpr Vector3Int Vector3Int::forward{0, 0, 1};
inline constexpr Vector3Int Vector3Int::back{0, 0, -1};

constexpr Vector3Int operator+(const Vector3Int& a, const Vector3Int& b) {
    return {wrapping::Add(a.x, b.x), wrapping::Add(a.y, b.y), wrapping::Add(a.z, b.z)};
}
constexpr Vector3Int operator-(const Vector3Int& a, const Vector3Int& b) {
    return {wrapping::Sub(a.x, b.x), wrapping::Sub(a.y, b.y), wrapping::Sub(a.z, b.z)};
}
constexpr Vector3Int operator-(const Vector3Int& v) {
    return {wrapping::Neg(v.x), wrapping::Neg(v.y), wrapping::Neg(v.z)};
}
constexpr Vector3Int operator*(const Vector3Int& v, int k) {
    return {wrapping::Mul(v.x, k), wrapping::Mul(v.y, k), wrapping::Mul(v.z, k)};
}
constexpr Vector3Int operator*(int k, const Vector3Int& v) { return v * k; }
// Component-wise product.
constexpr Vector3Int operator*(const Vector3Int& a, const Vector3Int& b) { return Vector3Int::Scale(a, b); }
constexpr bool operator==(const Vector3Int& a, const Vector3Int& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
constexpr bool operator!=(const Vector3Int& a, const Vector3Int& b) { return !(a == b); }

// "(x, y, z)".
std::string ToString(const Vector3Int& v);

}  // namespace engine

// Integer vectors as keys of unordered containers (tile and cell maps).
template <>
struct std::hash<engine::Vector3Int> {
    // Three 32-bit components cannot fit 64 bits without loss, so different vectors may share a
    // hash; unordered containers then tell them apart with operator==.
    std::size_t operator()(const engine::Vector3Int& v) const noexcept {
        // Mix the three components so nearby cells spread over the buckets.
        unsigned long long h = static_cast<unsigned>(v.x);
        // Multiplying before each addition makes the position count, so (1, 2, 0) and (2, 1, 0) do
        // not simply add up to the same value. The arithmetic is unsigned, where overflow is
        // defined to wrap.
        h = h * 0x9E3779B97F4A7C15ull + static_cast<unsigned>(v.y);
        h = h * 0x9E3779B97F4A7C15ull + static_cast<unsigned>(v.z);
        // The last multiplication carries z into the higher bits too; without it z would just be
        // added at the bottom.
        return std::hash<unsigned long long>()(h * 0x9E3779B97F4A7C15ull);
    }
};
