#pragma once
// Short names over engine::Vector3: named constants, component replacement,
// componentwise arithmetic and the standard vector operations with fixed
// rules for degenerate input. Angles are in degrees unless a name says Rad.
#include <initializer_list>
#include <span>

#include "engine/math/Vector3.h"
#include "util/SignPatterns.h"

namespace V3 {

inline constexpr engine::Vector3 l{-1, 0, 0};
inline constexpr engine::Vector3 r{1, 0, 0};
inline constexpr engine::Vector3 d{0, -1, 0};
inline constexpr engine::Vector3 u{0, 1, 0};
inline constexpr engine::Vector3 b{0, 0, -1};
inline constexpr engine::Vector3 f{0, 0, 1};
inline constexpr engine::Vector3 O{0, 0, 0};
inline constexpr engine::Vector3 I{1, 1, 1};
inline constexpr engine::Vector3 negInf = engine::Vector3::negativeInfinity;
inline constexpr engine::Vector3 posInf = engine::Vector3::positiveInfinity;

// nnn = (-1, -1, -1) ... ppp = (1, 1, 1).
#define TREAD_V3_SIGN(name)                                                                              \
    inline constexpr engine::Vector3 name{float(signpattern::Sign(#name, 0)), float(signpattern::Sign(#name, 1)), \
                                          float(signpattern::Sign(#name, 2))};
TREAD_SIGN_PATTERNS_3(TREAD_V3_SIGN)
#undef TREAD_V3_SIGN

// --- component replacement: a copy of v, new values in the order of the letters ---

constexpr engine::Vector3 X(engine::Vector3 v, float x) { return v.x = x, v; }
constexpr engine::Vector3 Y(engine::Vector3 v, float y) { return v.y = y, v; }
constexpr engine::Vector3 Z(engine::Vector3 v, float z) { return v.z = z, v; }
constexpr engine::Vector3 Xy(engine::Vector3 v, float x, float y) { return v.x = x, v.y = y, v; }
constexpr engine::Vector3 Xz(engine::Vector3 v, float x, float z) { return v.x = x, v.z = z, v; }
constexpr engine::Vector3 Yz(engine::Vector3 v, float y, float z) { return v.y = y, v.z = z, v; }

// --- componentwise ---

// (a.x * b.x, a.y * b.y, a.z * b.z).
constexpr engine::Vector3 Mul(const engine::Vector3& a, const engine::Vector3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
// Componentwise product of all elements; the zero vector for none.
engine::Vector3 Mul(std::span<const engine::Vector3> vs);
engine::Vector3 Mul(std::initializer_list<engine::Vector3> vs);
// Componentwise quotient; a zero divisor gives an infinity or NaN in that component.
engine::Vector3 Div(const engine::Vector3& a, const engine::Vector3& b);
// Each component of v between those of a and b, ends inclusive, bounds in either order.
bool IsBet(const engine::Vector3& v, const engine::Vector3& a, const engine::Vector3& b);
// Each component clamped to [a.c, b.c] (lower bound tested first).
engine::Vector3 Clamp(const engine::Vector3& v, const engine::Vector3& a, const engine::Vector3& b);
// Componentwise minimum (a.c when a.c < b.c, else b.c).
engine::Vector3 Min(const engine::Vector3& a, const engine::Vector3& b);
// Componentwise maximum (a.c when a.c > b.c, else b.c).
engine::Vector3 Max(const engine::Vector3& a, const engine::Vector3& b);
// Bounding box of the points into min and max; an empty list leaves both as they were.
void LisMinMax(std::span<const engine::Vector3> points, engine::Vector3& min, engine::Vector3& max);

// --- vector operations ---

// (a.x b.x + a.y b.y) + a.z b.z.
float Dot(const engine::Vector3& a, const engine::Vector3& b);
// (a.y b.z - a.z b.y, a.z b.x - a.x b.z, a.x b.y - a.y b.x).
engine::Vector3 Cross(const engine::Vector3& a, const engine::Vector3& b);
// Length.
float Mag(const engine::Vector3& v);
// Length of a - b.
float Dis(const engine::Vector3& a, const engine::Vector3& b);
// Unit vector along v; the zero vector when |v| <= 0.00001.
engine::Vector3 Nor(const engine::Vector3& v);
// v when |v| <= d, else v shortened (or lengthened) to length d.
engine::Vector3 ClampMag(const engine::Vector3& v, float d);
// Unsigned angle in degrees [0, 180]; 0 when either vector is (nearly) zero.
float Ang(const engine::Vector3& a, const engine::Vector3& b);
// Ang(a, b), negative when axis . (a x b) is negative.
float SignAng(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& axis);
// a..b at t, t clamped to [0, 1].
engine::Vector3 Lerp(const engine::Vector3& a, const engine::Vector3& b, float t);
// a..b at any t.
engine::Vector3 UnLerp(const engine::Vector3& a, const engine::Vector3& b, float t);
// Bezier curve through the control points at t, per component (M::DegLerp).
engine::Vector3 DegLerp(float t, std::span<const engine::Vector3> points);
engine::Vector3 DegLerp(float t, std::initializer_list<engine::Vector3> points);
// a moved toward b by at most d along the straight line; a negative d moves away.
engine::Vector3 Move(const engine::Vector3& a, const engine::Vector3& b, float d);
// The part of v along n; zero when n is zero.
engine::Vector3 Project(const engine::Vector3& v, const engine::Vector3& n);
// v without its part along n; v itself when n is zero.
engine::Vector3 ProjectOnPlane(const engine::Vector3& v, const engine::Vector3& n);
// dir mirrored off the plane with the unit normal n.
engine::Vector3 Reflect(const engine::Vector3& dir, const engine::Vector3& n);
// nor normalised, tangent made perpendicular to it and normalised. A zero nor
// becomes (1, 0, 0); a tangent along nor becomes some perpendicular direction.
void OrthoNor(engine::Vector3& nor, engine::Vector3& tangent);
// As above, and binor made perpendicular to both and normalised.
void OrthoNor(engine::Vector3& nor, engine::Vector3& tangent, engine::Vector3& binor);
// a's direction turned toward b's by at most maxRadD radians and its length
// moved toward |b| by at most maxMagD. A zero a or b moves straight (Move).
engine::Vector3 Rot(const engine::Vector3& a, const engine::Vector3& b, float maxRadD, float maxMagD);
// Direction along the great circle, length linear; t clamped to [0, 1].
engine::Vector3 Slerp(const engine::Vector3& a, const engine::Vector3& b, float t);
// The same for any t.
engine::Vector3 UnSlerp(const engine::Vector3& a, const engine::Vector3& b, float t);

}  // namespace V3
