#pragma once
// Short names over engine::Vector3Int: named constants, component
// replacement and componentwise products and quotients. Products wrap on
// overflow as 32-bit two's complement values.
#include "engine/math/Vector3Int.h"
#include "util/SignPatterns.h"

namespace V3I {

inline constexpr engine::Vector3Int l{-1, 0, 0};
inline constexpr engine::Vector3Int r{1, 0, 0};
inline constexpr engine::Vector3Int d{0, -1, 0};
inline constexpr engine::Vector3Int u{0, 1, 0};
inline constexpr engine::Vector3Int b{0, 0, -1};
inline constexpr engine::Vector3Int f{0, 0, 1};
inline constexpr engine::Vector3Int O{0, 0, 0};
inline constexpr engine::Vector3Int I{1, 1, 1};

// nnn = (-1, -1, -1) ... ppp = (1, 1, 1).
#define TREAD_V3I_SIGN(name)                                                                    \
    inline constexpr engine::Vector3Int name{signpattern::Sign(#name, 0), signpattern::Sign(#name, 1), \
                                             signpattern::Sign(#name, 2)};
TREAD_SIGN_PATTERNS_3(TREAD_V3I_SIGN)
#undef TREAD_V3I_SIGN

// v with the named components replaced, new values in the order of the letters.
constexpr engine::Vector3Int X(engine::Vector3Int v, int x) { return v.x = x, v; }
constexpr engine::Vector3Int Y(engine::Vector3Int v, int y) { return v.y = y, v; }
constexpr engine::Vector3Int Z(engine::Vector3Int v, int z) { return v.z = z, v; }
constexpr engine::Vector3Int Xy(engine::Vector3Int v, int x, int y) { return v.x = x, v.y = y, v; }
constexpr engine::Vector3Int Xz(engine::Vector3Int v, int x, int z) { return v.x = x, v.z = z, v; }
constexpr engine::Vector3Int Yz(engine::Vector3Int v, int y, int z) { return v.y = y, v.z = z, v; }

// Componentwise product, wrapping on overflow.
constexpr engine::Vector3Int Mul(const engine::Vector3Int& a, const engine::Vector3Int& b) {
    return engine::Vector3Int::Scale(a, b);
}
// Componentwise quotient truncated toward zero; a zero divisor gives 0 in that component.
engine::Vector3Int Div(const engine::Vector3Int& a, const engine::Vector3Int& b);

}  // namespace V3I
