/*
 * Keeps a pair of whole-number coordinates as a plain value and links it to the float vector:
 * ToVector2 goes out, and FloorToInt, CeilToInt and RoundToInt come back, each with its own
 * rounding. Component arithmetic runs through the wrapping helpers, while Magnitude and Distance
 * widen to double first. Equality and the std::hash specialisation at the end read the same two
 * components, which lets the type serve as an unordered key.
 */
#pragma once
// 2D vector of ints: grid cells, tile coordinates, pixel sizes. Arithmetic
// wraps on overflow (two's complement), never undefined.
#include <cmath>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/WrappingInt.h"

namespace engine {

// SqrMagnitude orders lengths correctly only while the sum fits an int, which is certain when both
// components lie within -32767..32767; (50000, 0) gives -1794967296, not 2500000000.
struct Vector2Int {
    int x = 0, y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x, int y) : x(x), y(y) {}

    static const Vector2Int zero;
    static const Vector2Int one;
    static const Vector2Int up;
    static const Vector2Int down;
    static const Vector2Int left;
    static const Vector2Int right;

    // Component by index 0..1; any other index throws std::out_of_range.
    constexpr int& operator[](int i) {
        if (i == 0) return x;
        if (i == 1) return y;
        throw std::out_of_range("Vector2Int index");
    }
    constexpr int operator[](int i) const {
        if (i == 0) return x;
        if (i == 1) return y;
        throw std::out_of_range("Vector2Int index");
    }

    constexpr void Set(int newX, int newY) { x = newX, y = newY; }
    // Exact length (computed in double, so no overflow).
    float Magnitude() const { return static_cast<float>(std::sqrt(double(x) * x + double(y) * y)); }
    // x * x + y * y, wrapping on overflow.
    constexpr int SqrMagnitude() const { return wrapping::Add(wrapping::Mul(x, x), wrapping::Mul(y, y)); }
    // A float holds every integer only up to 16777216, so larger components may round: 16777217
    // becomes 16777216.
    constexpr Vector2 ToVector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    constexpr Vector2Int& operator+=(const Vector2Int& o) {
        x = wrapping::Add(x, o.x), y = wrapping::Add(y, o.y);
        return *this;
    }
    constexpr Vector2Int& operator-=(const Vector2Int& o) {
        x = wrapping::Sub(x, o.x), y = wrapping::Sub(y, o.y);
        return *this;
    }
    // k is a copy, so v *= v.x scales both components by the old x although x is overwritten
    // first.
    constexpr Vector2Int& operator*=(int k) {
        x = wrapping::Mul(x, k), y = wrapping::Mul(y, k);
        return *this;
    }

    static float Distance(const Vector2Int& a, const Vector2Int& b) {
        // Widened before subtracting: 2147483647 - (-1) is 2147483648 here, where (a - b) would
        // wrap to -2147483648.
        const double dx = double(a.x) - b.x, dy = double(a.y) - b.y;
        return static_cast<float>(std::sqrt(dx * dx + dy * dy));
    }
    static constexpr Vector2Int Scale(const Vector2Int& a, const Vector2Int& b) {
        return {wrapping::Mul(a.x, b.x), wrapping::Mul(a.y, b.y)};
    }
    // Works per axis, so the result may be neither input: Min((1, 5), (3, 2)) is (1, 2).
    static constexpr Vector2Int Min(const Vector2Int& a, const Vector2Int& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2Int Max(const Vector2Int& a, const Vector2Int& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    // Per component, saturating (NaN -> 0).
    static Vector2Int FloorToInt(const Vector2& v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
    static Vector2Int CeilToInt(const Vector2& v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }
    // Per component, halves to even, saturating (NaN -> 0).
    static Vector2Int RoundToInt(const Vector2& v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }
};

inline constexpr Vector2Int Vector2Int::zero{0, 0};
inline constexpr Vector2Int Vector2Int::one{1, 1};
inline constexpr Vector2Int Vector2Int::up{0, 1};
inline constexpr Vector2Int Vector2Int::down{0, -1};
inline constexpr Vector2Int Vector2Int::left{-1, 0};
inline constexpr Vector2Int Vector2Int::right{1, 0};

constexpr Vector2Int operator+(const Vector2Int& a, const Vector2Int& b) {
    return {wrapping::Add(a.x, b.x), wrapping::Add(a.y, b.y)};
}
constexpr Vector2Int operator-(const Vector2Int& a, const Vector2Int& b) {
    return {wrapping::Sub(a.x, b.x), wrapping::Sub(a.y, b.y)};
}
// The lowest int has no positive counterpart, so a component of -2147483648 wraps back to itself.
constexpr Vector2Int operator-(const Vector2Int& v) { return {wrapping::Neg(v.x), wrapping::Neg(v.y)}; }
constexpr Vector2Int operator*(const Vector2Int& v, int k) { return {wrapping::Mul(v.x, k), wrapping::Mul(v.y, k)}; }
constexpr Vector2Int operator*(int k, const Vector2Int& v) { return v * k; }
// Component-wise product.
constexpr Vector2Int operator*(const Vector2Int& a, const Vector2Int& b) { return Vector2Int::Scale(a, b); }
constexpr bool operator==(const Vector2Int& a, const Vector2Int& b) { return a.x == b.x && a.y == b.y; }
constexpr bool operator!=(const Vector2Int& a, const Vector2Int& b) { return !(a == b); }

// "(x, y)".
std::string ToString(const Vector2Int& v);

}  // namespace engine

// Integer vectors as keys of unordered containers (tile and cell maps).
template <>
struct std::hash<engine::Vector2Int> {
    // x fills the high 32 bits and y the low 32. The cast to unsigned comes before widening, since
    // a sign-extended negative y would overwrite x's half: (1, -1) packs to 0x00000001FFFFFFFF.
    std::size_t operator()(const engine::Vector2Int& v) const noexcept {
        // Mix the two halves so nearby cells spread over the buckets.
        const unsigned long long bits =
            (static_cast<unsigned long long>(static_cast<unsigned>(v.x)) << 32) | static_cast<unsigned>(v.y);
        // Multiplying by an odd constant is reversible modulo 2^64, so distinct cells still have
        // distinct products when they reach std::hash.
        return std::hash<unsigned long long>()(bits * 0x9E3779B97F4A7C15ull);
    }
};
