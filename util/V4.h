/*
 * Supplies compile-time constants and small helpers for 4-component float vectors. The constants
 * and the helpers defined here are constexpr, so they can be combined in constant expressions,
 * while Div is only declared and runs as an ordinary function. The replacement helpers take their
 * vector by value, edit that copy and return it through the comma operator, which leaves the
 * caller's vector untouched and lets calls be nested.
 */
#pragma once
// Short names over engine::Vector4: named constants, component replacement
// and componentwise products and quotients.
#include "engine/math/Vector4.h"
#include "util/SignPatterns.h"

namespace V4 {

inline constexpr engine::Vector4 O{0, 0, 0, 0};
inline constexpr engine::Vector4 I{1, 1, 1, 1};
inline constexpr engine::Vector4 negInf = engine::Vector4::negativeInfinity;
inline constexpr engine::Vector4 posInf = engine::Vector4::positiveInfinity;

// nnnn = (-1, -1, -1, -1) ... pppp = (1, 1, 1, 1).
#define TREAD_V4_SIGN(name)                                                                              \
    inline constexpr engine::Vector4 name{float(signpattern::Sign(#name, 0)), float(signpattern::Sign(#name, 1)), \
                                          float(signpattern::Sign(#name, 2)), float(signpattern::Sign(#name, 3))};
// The macro turns each listed name into a string, and the character at index 0 to 3 sets the sign
// of x, y, z and w in that order. It is undefined right after so that it does not leak into
// including files.
TREAD_SIGN_PATTERNS_4(TREAD_V4_SIGN)
#undef TREAD_V4_SIGN

// v with the named components replaced, new values in the order of the letters.
constexpr engine::Vector4 X(engine::Vector4 v, float x) { return v.x = x, v; }
constexpr engine::Vector4 Y(engine::Vector4 v, float y) { return v.y = y, v; }
constexpr engine::Vector4 Z(engine::Vector4 v, float z) { return v.z = z, v; }
constexpr engine::Vector4 W(engine::Vector4 v, float w) { return v.w = w, v; }
constexpr engine::Vector4 Xy(engine::Vector4 v, float x, float y) { return v.x = x, v.y = y, v; }
constexpr engine::Vector4 Xz(engine::Vector4 v, float x, float z) { return v.x = x, v.z = z, v; }
// Skipped components keep their values: Xw((1, 2, 3, 4), 9, 8) = (9, 2, 3, 8).
constexpr engine::Vector4 Xw(engine::Vector4 v, float x, float w) { return v.x = x, v.w = w, v; }
constexpr engine::Vector4 Yz(engine::Vector4 v, float y, float z) { return v.y = y, v.z = z, v; }
constexpr engine::Vector4 Yw(engine::Vector4 v, float y, float w) { return v.y = y, v.w = w, v; }
constexpr engine::Vector4 Zw(engine::Vector4 v, float z, float w) { return v.z = z, v.w = w, v; }
// Keeps w: Xyz((1, 2, 3, 4), 7, 8, 9) = (7, 8, 9, 4).
constexpr engine::Vector4 Xyz(engine::Vector4 v, float x, float y, float z) { return v.x = x, v.y = y, v.z = z, v; }
constexpr engine::Vector4 Xyw(engine::Vector4 v, float x, float y, float w) { return v.x = x, v.y = y, v.w = w, v; }
constexpr engine::Vector4 Xzw(engine::Vector4 v, float x, float z, float w) { return v.x = x, v.z = z, v.w = w, v; }
constexpr engine::Vector4 Yzw(engine::Vector4 v, float y, float z, float w) { return v.y = y, v.z = z, v.w = w, v; }

// Componentwise product.
constexpr engine::Vector4 Mul(const engine::Vector4& a, const engine::Vector4& b) {
    // w is multiplied like the others, so a factor with w = 0 clears a finite w.
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
}
// Componentwise quotient; a zero divisor gives an infinity or NaN in that component.
engine::Vector4 Div(const engine::Vector4& a, const engine::Vector4& b);

}  // namespace V4
