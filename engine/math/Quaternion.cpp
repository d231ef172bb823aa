#include "engine/math/Quaternion.h"

#include <cmath>

namespace engine {
namespace {

// The conversions below run in double: the inputs are floats, so the
// rounding of the intermediate steps stays far below what the result keeps.
struct Vec3d {
    double x, y, z;
};

Vec3d ToDouble(const Vector3& v) { return {v.x, v.y, v.z}; }
double Dot3(const Vec3d& a, const Vec3d& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3d Cross3(const Vec3d& a, const Vec3d& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Length(const Vec3d& v) { return std::sqrt(Dot3(v, v)); }
Vec3d Scaled(const Vec3d& v, double k) { return {v.x * k, v.y * k, v.z * k}; }

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;

Quaternion FromDoubles(double x, double y, double z, double w) {
    const double len = std::sqrt(x * x + y * y + z * z + w * w);
    if (!(len > 0.0) || !std::isfinite(len)) return Quaternion::identity;
    return {static_cast<float>(x / len), static_cast<float>(y / len), static_cast<float>(z / len),
            static_cast<float>(w / len)};
}

// Rotation whose columns are the given orthonormal right, up and forward axes.
Quaternion FromBasis(const Vec3d& r, const Vec3d& u, const Vec3d& f) {
    // Matrix element (row, col): column 0 = r, 1 = u, 2 = f. Pick the largest
    // diagonal combination to divide by, so nothing cancels.
    const double m00 = r.x, m01 = u.x, m02 = f.x;
    const double m10 = r.y, m11 = u.y, m12 = f.y;
    const double m20 = r.z, m21 = u.z, m22 = f.z;
    const double trace = m00 + m11 + m22;
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        return FromDoubles((m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s);
    }
    if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        return FromDoubles(0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s);
    }
    if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        return FromDoubles((m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s);
    }
    const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
    return FromDoubles((m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s);
}

// Degrees wrapped into [0, 360).
float WrapDegrees(double degrees) {
    double d = std::fmod(degrees, 360.0);
    if (d == 0.0) return 0.0f;  // also turns -0 into 0
    if (d < 0.0) d += 360.0;
    float f = static_cast<float>(d);
    if (f >= 360.0f) f = 0.0f;  // a tiny negative angle rounds up to 360
    return f;
}

// Any unit vector perpendicular to the unit vector v.
Vec3d AnyPerpendicular(const Vec3d& v) {
    // Cross with the world axis least aligned with v.
    const Vec3d axis = std::fabs(v.x) < 0.9 ? Vec3d{1, 0, 0} : Vec3d{0, 1, 0};
    const Vec3d p = Cross3(v, axis);
    return Scaled(p, 1.0 / Length(p));
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    const double hx = x * kDegToRad * 0.5, hy = y * kDegToRad * 0.5, hz = z * kDegToRad * 0.5;
    const double sx = std::sin(hx), cx = std::cos(hx);
    const double sy = std::sin(hy), cy = std::cos(hy);
    const double sz = std::sin(hz), cz = std::cos(hz);
    // Expanded product Ry * Rx * Rz.
    return {static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
            static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Vector3 Quaternion::EulerAngles() const {
    // With half angles a = yaw/2, b = pitch/2, c = roll/2 the product
    // Ry * Rx * Rz gives
    //   w + x = (cos b + sin b) cos(a - c),  y - z = (cos b + sin b) sin(a - c)
    //   w - x = (cos b - sin b) cos(a + c),  y + z = (cos b - sin b) sin(a + c)
    // so each pair is one atan2 and no asin near +-1 loses precision.
    const double qx = x, qy = y, qz = z, qw = w;
    const double plusC = qw + qx, plusS = qy - qz;    // a - c
    const double minusC = qw - qx, minusS = qy + qz;  // a + c
    const double k1 = std::sqrt(plusC * plusC + plusS * plusS);
    const double k2 = std::sqrt(minusC * minusC + minusS * minusS);
    if (!std::isfinite(k1 + k2) || !(k1 + k2 > 0.0)) return Vector3::zero;

    double difference = std::atan2(plusS, plusC);  // a - c
    double sum = std::atan2(minusS, minusC);       // a + c
    // Gimbal lock: one pair vanishes at pitch +-90 and only yaw - roll (or
    // yaw + roll) is defined; put all of it in yaw.
    const double gimbal = 1e-6 * (k1 + k2);
    if (k2 <= gimbal) sum = difference;
    else if (k1 <= gimbal) difference = sum;

    const double pitch = 2.0 * std::atan2(k1, k2) - 0.5 * 3.14159265358979323846;
    const double yaw = sum + difference;
    const double roll = sum - difference;
    return {WrapDegrees(pitch * kRadToDeg), WrapDegrees(yaw * kRadToDeg), WrapDegrees(roll * kRadToDeg)};
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    const Vec3d a = ToDouble(axis);
    const double len = Length(a);
    if (!(len > 0.0) || !std::isfinite(len)) return identity;
    const double half = degrees * kDegToRad * 0.5;
    const double s = std::sin(half) / len;
    return {static_cast<float>(a.x * s), static_cast<float>(a.y * s), static_cast<float>(a.z * s),
            static_cast<float>(std::cos(half))};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    const Quaternion q = Normalize(*this);
    const double vx = q.x, vy = q.y, vz = q.z;
    const double s = std::sqrt(vx * vx + vy * vy + vz * vz);
    degrees = static_cast<float>(2.0 * std::atan2(s, double(q.w)) * kRadToDeg);
    if (s > 0.0) {
        axis = {static_cast<float>(vx / s), static_cast<float>(vy / s), static_cast<float>(vz / s)};
    } else {
        axis = Vector3::right;
    }
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vec3d f = ToDouble(forward);
    const double fLen = Length(f);
    if (!(fLen > 1e-20) || !std::isfinite(fLen)) return identity;
    f = Scaled(f, 1.0 / fLen);

    const Vec3d u0 = ToDouble(up);
    const double uLen = Length(u0);
    Vec3d r = Cross3(u0, f);
    double rLen = Length(r);
    if (!(rLen > 1e-6 * uLen) || !std::isfinite(rLen)) {
        // up is zero or parallel to forward: any up perpendicular to forward will do.
        r = Cross3(AnyPerpendicular(f), f);
        rLen = Length(r);
    }
    r = Scaled(r, 1.0 / rLen);
    const Vec3d u = Cross3(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vec3d a = ToDouble(from), b = ToDouble(to);
    const double aLen = Length(a), bLen = Length(b);
    if (!(aLen > 0.0) || !(bLen > 0.0) || !std::isfinite(aLen * bLen)) return identity;
    a = Scaled(a, 1.0 / aLen);
    b = Scaled(b, 1.0 / bLen);
    const double d = Dot3(a, b);
    if (d < -1.0 + 1e-12) {
        const Vec3d axis = AnyPerpendicular(a);
        return FromDoubles(axis.x, axis.y, axis.z, 0.0);
    }
    // Half-way quaternion: (a x b, 1 + a . b) normalised.
    const Vec3d c = Cross3(a, b);
    return FromDoubles(c.x, c.y, c.z, 1.0 + d);
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    double ax = a.x, ay = a.y, az = a.z, aw = a.w;
    double bx = b.x, by = b.y, bz = b.z, bw = b.w;
    const double lenA = std::sqrt(ax * ax + ay * ay + az * az + aw * aw);
    const double lenB = std::sqrt(bx * bx + by * by + bz * bz + bw * bw);
    if (!(lenA > 0.0) || !(lenB > 0.0)) return identity;
    ax /= lenA, ay /= lenA, az /= lenA, aw /= lenA;
    bx /= lenB, by /= lenB, bz /= lenB, bw /= lenB;
    if (ax * bx + ay * by + az * bz + aw * bw < 0.0) bx = -bx, by = -by, bz = -bz, bw = -bw;  // short way

    // Angle between the two 4D unit vectors from chord lengths: exact also for
    // nearly equal rotations, where acos of the dot product is not.
    const double dx = ax - bx, dy = ay - by, dz = az - bz, dw = aw - bw;
    const double sx = ax + bx, sy = ay + by, sz = az + bz, sw = aw + bw;
    const double theta = 2.0 * std::atan2(std::sqrt(dx * dx + dy * dy + dz * dz + dw * dw),
                                          std::sqrt(sx * sx + sy * sy + sz * sz + sw * sw));
    const double sinTheta = std::sin(theta);
    double wa, wb;
    if (sinTheta < 1e-9) {
        wa = 1.0 - t;
        wb = t;
    } else {
        wa = std::sin((1.0 - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return FromDoubles(wa * ax + wb * bx, wa * ay + wb * by, wa * az + wb * bz, wa * aw + wb * bw);
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const double sign = Dot(a, b) < 0.0f ? -1.0 : 1.0;
    const double ta = 1.0 - t, tb = sign * t;
    return FromDoubles(ta * a.x + tb * b.x, ta * a.y + tb * b.y, ta * a.z + tb * b.z, ta * a.w + tb * b.w);
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    const Quaternion na = Normalize(a), nb = Normalize(b);
    const double sign = Dot(na, nb) < 0.0f ? -1.0 : 1.0;
    const double dx = na.x - sign * nb.x, dy = na.y - sign * nb.y, dz = na.z - sign * nb.z, dw = na.w - sign * nb.w;
    const double sx = na.x + sign * nb.x, sy = na.y + sign * nb.y, sz = na.z + sign * nb.z, sw = na.w + sign * nb.w;
    // The rotation angle is twice the angle between the 4D vectors, which is
    // twice the half-chord angle.
    const double half = std::atan2(std::sqrt(dx * dx + dy * dy + dz * dz + dw * dw),
                                   std::sqrt(sx * sx + sy * sy + sz * sz + sw * sw));
    return static_cast<float>(4.0 * half * kRadToDeg);
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    return FromDoubles(q.x, q.y, q.z, q.w);
}

}  // namespace engine
