/*
 * Computes products, bounds, lengths, angles, interpolation and rotation of float 3-vectors.
 * Squared lengths feed both the length functions and the tests that catch degenerate input before
 * a division. Results are returned by value, except that LisMinMax and OrthoNor write through
 * their reference arguments.
 */
#include "util/V3.h"

#include <cmath>
#include <vector>

#include "util/M.h"

namespace V3 {
namespace {

// Some unit vector perpendicular to the unit vector v.
engine::Vector3 AnyPerpendicular(const engine::Vector3& v) {
    // The axis must not be nearly parallel to v, or the cross product would vanish. With |v.x|
    // below 0.9 the product with the x axis has length above sqrt(1 - 0.81), about 0.44; otherwise
    // |v.y| is at most about 0.44 and the y axis is far enough away.
    const engine::Vector3 axis = std::fabs(v.x) < 0.9f ? engine::Vector3::right : engine::Vector3::up;
    return Nor(Cross(v, axis));
}

float SqrMag(const engine::Vector3& v) { return (v.x * v.x + v.y * v.y) + v.z * v.z; }

}  // namespace

engine::Vector3 Mul(std::span<const engine::Vector3> vs) {
    if (vs.empty()) return O;
    // Starting from the first element means a single-element list comes back unchanged.
    engine::Vector3 product = vs[0];
    for (size_t i = 1; i < vs.size(); ++i) product = Mul(product, vs[i]);
    return product;
}

engine::Vector3 Mul(std::initializer_list<engine::Vector3> vs) { return Mul(std::span(vs.begin(), vs.size())); }

engine::Vector3 Div(const engine::Vector3& a, const engine::Vector3& b) { return {a.x / b.x, a.y / b.y, a.z / b.z}; }

bool IsBet(const engine::Vector3& v, const engine::Vector3& a, const engine::Vector3& b) {
    return M::IsBet(v.x, a.x, b.x) && M::IsBet(v.y, a.y, b.y) && M::IsBet(v.z, a.z, b.z);
}

engine::Vector3 Clamp(const engine::Vector3& v, const engine::Vector3& a, const engine::Vector3& b) {
    return {M::Clamp(v.x, a.x, b.x), M::Clamp(v.y, a.y, b.y), M::Clamp(v.z, a.z, b.z)};
}

engine::Vector3 Min(const engine::Vector3& a, const engine::Vector3& b) { return engine::Vector3::Min(a, b); }
engine::Vector3 Max(const engine::Vector3& a, const engine::Vector3& b) { return engine::Vector3::Max(a, b); }

void LisMinMax(std::span<const engine::Vector3> points, engine::Vector3& min, engine::Vector3& max) {
    if (points.empty()) return;
    // Inverted infinities let the first point replace both corners, so no special first step is
    // needed.
    min = posInf;
    max = negInf;
    for (const engine::Vector3& p : points) {
        min = Min(min, p);
        max = Max(max, p);
    }
}

float Dot(const engine::Vector3& a, const engine::Vector3& b) { return (a.x * b.x + a.y * b.y) + a.z * b.z; }

engine::Vector3 Cross(const engine::Vector3& a, const engine::Vector3& b) { return engine::Vector3::Cross(a, b); }

float Mag(const engine::Vector3& v) { return std::sqrt(SqrMag(v)); }

float Dis(const engine::Vector3& a, const engine::Vector3& b) { return Mag(a - b); }

// The engine's normalisation follows the same 0.00001 rule and also copes
// with vectors whose squared length overflows.
engine::Vector3 Nor(const engine::Vector3& v) { return v.Normalized(); }

engine::Vector3 ClampMag(const engine::Vector3& v, float d) {
    // A zero v returns here, so the division below never sees a zero length. For v = (3, 4, 0) and
    // d = 2, 25 > 4 and the result is (1.2, 1.6, 0).
    if (SqrMag(v) <= d * d) return v;
    return v / Mag(v) * d;
}

float Ang(const engine::Vector3& a, const engine::Vector3& b) {
    const float c = std::sqrt(SqrMag(a) * SqrMag(b));
    if (c < 1e-15f) return 0.0f;
    // Rounding can push the cosine just past 1 or -1, where acos gives NaN, hence the clamp. The
    // factor turns radians into degrees.
    return std::acos(M::Clamp(Dot(a, b) / c, -1.0f, 1.0f)) * 57.29578f;
}

float SignAng(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& axis) {
    const float angle = Ang(a, b);
    // A zero product keeps the angle positive, as for parallel or opposite vectors.
    return Dot(axis, Cross(a, b)) < 0.0f ? -angle : angle;
}

engine::Vector3 Lerp(const engine::Vector3& a, const engine::Vector3& b, float t) {
    return UnLerp(a, b, M::Clamp01(t));
}

engine::Vector3 UnLerp(const engine::Vector3& a, const engine::Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

engine::Vector3 DegLerp(float t, std::span<const engine::Vector3> points) {
    // M::DegLerp works on scalars, so the points are split into one list per component.
    std::vector<float> xs, ys, zs;
    xs.reserve(points.size());
    ys.reserve(points.size());
    zs.reserve(points.size());
    for (const engine::Vector3& p : points) {
        xs.push_back(p.x);
        ys.push_back(p.y);
        zs.push_back(p.z);
    }
    return {M::DegLerp(t, xs), M::DegLerp(t, ys), M::DegLerp(t, zs)};
}

engine::Vector3 DegLerp(float t, std::initializer_list<engine::Vector3> points) {
    return DegLerp(t, std::span(points.begin(), points.size()));
}

engine::Vector3 Move(const engine::Vector3& a, const engine::Vector3& b, float d) {
    const engine::Vector3 delta = b - a;
    const float q = SqrMag(delta);
    // Squaring d loses its sign, so the sign is tested separately: from (0, 0, 0) toward (3, 0, 0)
    // with d = -5, 9 <= 25 holds, yet the result must be (-5, 0, 0). Coincident points return b
    // first because they give no direction to divide by.
    if (q == 0.0f || (d >= 0.0f && q <= d * d)) return b;
    return a + delta / std::sqrt(q) * d;
}

engine::Vector3 Project(const engine::Vector3& v, const engine::Vector3& n) {
    const float sq = SqrMag(n);
    if (sq == 0.0f) return O;
    // Dividing by the squared length lets n have any nonzero length: v = (3, 4, 0) and n = (2, 0,
    // 0) give n * 6 / 4 = (3, 0, 0).
    return n * Dot(v, n) / sq;
}

engine::Vector3 ProjectOnPlane(const engine::Vector3& v, const engine::Vector3& n) {
    const float sq = SqrMag(n);
    if (sq == 0.0f) return v;
    return v - n * Dot(v, n) / sq;
}

engine::Vector3 Reflect(const engine::Vector3& dir, const engine::Vector3& n) {
    // Nothing divides by n's squared length here, so n must already be a unit vector. For dir =
    // (1, -1, 0) and n = (0, 1, 0) the result is (1, 1, 0).
    return dir + (-2.0f * Dot(dir, n)) * n;
}

void OrthoNor(engine::Vector3& nor, engine::Vector3& tangent) {
    // nor has to be unit length before the next step, since subtracting nor * Dot(nor, tangent)
    // removes the whole parallel part only then.
    nor = Nor(nor);
    if (nor == O) nor = engine::Vector3::right;
    tangent = Nor(tangent - nor * Dot(nor, tangent));
    if (tangent == O) tangent = AnyPerpendicular(nor);
}

void OrthoNor(engine::Vector3& nor, engine::Vector3& tangent, engine::Vector3& binor) {
    OrthoNor(nor, tangent);
    binor = binor - nor * Dot(nor, binor);
    binor = Nor(binor - tangent * Dot(tangent, binor));
    // nor and tangent are perpendicular unit vectors by now, so their cross product needs no
    // normalising.
    if (binor == O) binor = Cross(nor, tangent);
}

engine::Vector3 Rot(const engine::Vector3& a, const engine::Vector3& b, float maxRadD, float maxMagD) {
    const float magA = Mag(a), magB = Mag(b);
    // Written as negated comparisons so that a NaN length also takes this branch.
    if (!(magA > 1e-5f) || !(magB > 1e-5f)) return Move(a, b, maxMagD);
    const engine::Vector3 ua = a / magA, ub = b / magB;
    const float mag = M::Move(magA, magB, maxMagD);
    const engine::Vector3 normal = Cross(ua, ub);
    // atan2 of sine and cosine stays accurate near 0 and 180 degrees, where acos loses precision.
    const float angle = std::atan2(Mag(normal), Dot(ua, ub));
    const float turn = angle < maxRadD ? angle : maxRadD;
    // Nearly equal directions define no turning axis, so b's direction is used directly. A
    // negative maxRadD makes turn negative and goes on, turning a away from b.
    if (angle < 1e-6f && turn >= 0.0f) return ub * mag;
    engine::Vector3 axis = Nor(normal);
    if (axis == O) axis = AnyPerpendicular(ua);  // opposite directions: any great circle
    // The axis is perpendicular to ua, so these two terms are the full rotation. For a = (2, 0,
    // 0), b = (0, 4, 0), maxRadD = 0.5 and maxMagD = 1, dir is about (0.88, 0.48, 0) and mag is 3.
    const engine::Vector3 dir = ua * std::cos(turn) + Cross(axis, ua) * std::sin(turn);
    return dir * mag;
}

engine::Vector3 Slerp(const engine::Vector3& a, const engine::Vector3& b, float t) {
    return engine::Vector3::Slerp(a, b, t);
}

engine::Vector3 UnSlerp(const engine::Vector3& a, const engine::Vector3& b, float t) {
    return engine::Vector3::SlerpUnclamped(a, b, t);
}

}  // namespace V3
