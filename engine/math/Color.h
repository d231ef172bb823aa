#pragma once
// RGBA colour of floats, nominally 0..1 per channel (values outside are kept).
#include <stdexcept>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}
    // (v.x, v.y, v.z, v.w) as (r, g, b, a).
    explicit constexpr Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    explicit constexpr operator Vector4() const { return {r, g, b, a}; }
    constexpr Vector4 ToVector4() const { return {r, g, b, a}; }

    static const Color white;
    static const Color black;
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color yellow;  // (1, 0.92157, 0.01569): a warm yellow, not pure (1, 1, 0)
    static const Color cyan;
    static const Color magenta;
    static const Color gray;  // (0.5, 0.5, 0.5)
    static const Color grey;
    static const Color clear;  // (0, 0, 0, 0)

    // Channel by index 0..3 (r, g, b, a); any other index throws std::out_of_range.
    constexpr float& operator[](int i) {
        if (i == 0) return r;
        if (i == 1) return g;
        if (i == 2) return b;
        if (i == 3) return a;
        throw std::out_of_range("Color index");
    }
    constexpr float operator[](int i) const {
        if (i == 0) return r;
        if (i == 1) return g;
        if (i == 2) return b;
        if (i == 3) return a;
        throw std::out_of_range("Color index");
    }

    // a..b per channel at t, t clamped to [0, 1].
    static constexpr Color Lerp(const Color& from, const Color& to, float t) {
        return LerpUnclamped(from, to, Mathf::Clamp01(t));
    }
    static constexpr Color LerpUnclamped(const Color& from, const Color& to, float t) {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }
    // Colour from 0..255 channel values (each divided by 255, not clamped).
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
                static_cast<float>(a) / 255.0f};
    }
    // This colour with alpha replaced.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Perceived brightness 0.299 r + 0.587 g + 0.114 b.
    constexpr float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
};

inline constexpr Color Color::white{1, 1, 1, 1};
inline constexpr Color Color::black{0, 0, 0, 1};
inline constexpr Color Color::red{1, 0, 0, 1};
inline constexpr Color Color::green{0, 1, 0, 1};
inline constexpr Color Color::blue{0, 0, 1, 1};
inline constexpr Color Color::yellow{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
inline constexpr Color Color::cyan{0, 1, 1, 1};
inline constexpr Color Color::magenta{1, 0, 1, 1};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::clear{0, 0, 0, 0};

constexpr Color operator+(const Color& x, const Color& y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
constexpr Color operator-(const Color& x, const Color& y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
// Channel-wise product (tinting).
constexpr Color operator*(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
constexpr Color operator*(const Color& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a * f}; }
constexpr Color operator*(float f, const Color& c) { return {c.r * f, c.g * f, c.b * f, c.a * f}; }
constexpr Color operator/(const Color& c, float f) { return {c.r / f, c.g / f, c.b / f, c.a / f}; }
// Exact channel equality.
constexpr bool operator==(const Color& x, const Color& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
constexpr bool operator!=(const Color& x, const Color& y) { return !(x == y); }

// Every channel within eps of the other's.
constexpr bool ApproxEqual(const Color& x, const Color& y, float eps = 1e-5f) {
    return Mathf::Abs(x.r - y.r) <= eps && Mathf::Abs(x.g - y.g) <= eps && Mathf::Abs(x.b - y.b) <= eps &&
           Mathf::Abs(x.a - y.a) <= eps;
}

// "RGBA(r, g, b, a)" with 3 decimals, independent of the locale.
std::string ToString(const Color& c);

}  // namespace engine
