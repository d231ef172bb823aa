#pragma once
// Short names over engine::Vector2: named constants, component replacement
// and componentwise products and quotients.
#include "engine/math/Vector2.h"
#include "util/SignPatterns.h"

namespace V2 {

inline constexpr engine::Vector2 l{-1, 0};
inline constexpr engine::Vector2 r{1, 0};
inline constexpr engine::Vector2 d{0, -1};
inline constexpr engine::Vector2 u{0, 1};
inline constexpr engine::Vector2 O{0, 0};
inline constexpr engine::Vector2 I{1, 1};
inline constexpr engine::Vector2 negInf = engine::Vector2::negativeInfinity;
inline constexpr engine::Vector2 posInf = engine::Vector2::positiveInfinity;

// nn = (-1, -1) ... pp = (1, 1).
#define TREAD_V2_SIGN(name) \
    inline constexpr engine::Vector2 name{float(signpattern::Sign(#name, 0)), float(signpattern::Sign(#name, 1))};
TREAD_SIGN_PATTERNS_2(TREAD_V2_SIGN)
#undef TREAD_V2_SIGN

// v with x replaced.
constexpr engine::Vector2 X(engine::Vector2 v, float x) { return v.x = x, v; }
// v with y replaced.
constexpr engine::Vector2 Y(engine::Vector2 v, float y) { return v.y = y, v; }

// (a.x * b.x, a.y * b.y).
constexpr engine::Vector2 Mul(const engine::Vector2& a, const engine::Vector2& b) { return {a.x * b.x, a.y * b.y}; }
// (a.x / b.x, a.y / b.y); a zero divisor gives an infinity or NaN in that component.
engine::Vector2 Div(const engine::Vector2& a, const engine::Vector2& b);

}  // namespace V2
