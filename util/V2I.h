#pragma once
// Short names over engine::Vector2Int: named constants, component
// replacement and componentwise products and quotients. Products wrap on
// overflow as 32-bit two's complement values.
#include "engine/math/Vector2Int.h"
#include "util/SignPatterns.h"

namespace V2I {

inline constexpr engine::Vector2Int l{-1, 0};
inline constexpr engine::Vector2Int r{1, 0};
inline constexpr engine::Vector2Int d{0, -1};
inline constexpr engine::Vector2Int u{0, 1};
inline constexpr engine::Vector2Int O{0, 0};
inline constexpr engine::Vector2Int I{1, 1};

// nn = (-1, -1) ... pp = (1, 1).
#define TREAD_V2I_SIGN(name) \
    inline constexpr engine::Vector2Int name{signpattern::Sign(#name, 0), signpattern::Sign(#name, 1)};
TREAD_SIGN_PATTERNS_2(TREAD_V2I_SIGN)
#undef TREAD_V2I_SIGN

// v with x replaced.
constexpr engine::Vector2Int X(engine::Vector2Int v, int x) { return v.x = x, v; }
// v with y replaced.
constexpr engine::Vector2Int Y(engine::Vector2Int v, int y) { return v.y = y, v; }

// (a.x * b.x, a.y * b.y), wrapping on overflow.
constexpr engine::Vector2Int Mul(const engine::Vector2Int& a, const engine::Vector2Int& b) {
    return engine::Vector2Int::Scale(a, b);
}
// Componentwise quotient truncated toward zero; a zero divisor gives 0 in
// that component: Div((7, -7), (2, 0)) = (3, 0).
engine::Vector2Int Div(const engine::Vector2Int& a, const engine::Vector2Int& b);

}  // namespace V2I
