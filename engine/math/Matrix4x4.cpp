/*
 * Builds transform, view and projection matrices and multiplies, inverts and compares them.
 * Translate, Rotate and Scale are TRS with neutral values for the other parts, and LookAtView
 * starts from Rotate and fills in the translation column. Determinant and Inverse share the 2x2
 * minors that Cofactors computes in its constructor. Failure is signalled by value: the
 * projections return identity and Inverse returns zero, so a caller has to compare the result to
 * notice.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace engine {

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    const float x = rotation.x, y = rotation.y, z = rotation.z, w = rotation.w;
    // The quaternion need not have unit length: z = w = 1 gives norm 2 and s = 1, so the first
    // column becomes (0, 1, 0), a quarter turn about z. An all-zero quaternion gives s = 0 and
    // therefore no rotation.
    const float norm = x * x + y * y + z * z + w * w;
    // s = 2 / |q|^2 keeps a slightly denormalised rotation a pure rotation.
    const float s = norm > 0.0f ? 2.0f / norm : 0.0f;
    const float xx = x * x * s, yy = y * y * s, zz = z * z * s;
    const float xy = x * y * s, xz = x * z * s, yz = y * z * s;
    const float wx = w * x * s, wy = w * y * s, wz = w * z * s;

    // Each column of the rotation is multiplied by one scale component, which is what makes the
    // scale act before the rotation.
    Matrix4x4 r;
    r.m[0] = (1.0f - (yy + zz)) * scale.x;
    r.m[1] = (xy + wz) * scale.x;
    r.m[2] = (xz - wy) * scale.x;
    r.m[4] = (xy - wz) * scale.y;
    r.m[5] = (1.0f - (xx + zz)) * scale.y;
    r.m[6] = (yz + wx) * scale.y;
    r.m[8] = (xz + wy) * scale.z;
    r.m[9] = (yz - wx) * scale.z;
    r.m[10] = (1.0f - (xx + yy)) * scale.z;
    r.m[12] = position.x;
    r.m[13] = position.y;
    r.m[14] = position.z;
    r.m[15] = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& v) { return TRS(v, Quaternion::identity, Vector3::one); }
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) { return TRS(Vector3::zero, q, Vector3::one); }
Matrix4x4 Matrix4x4::Scale(const Vector3& v) { return TRS(Vector3::zero, Quaternion::identity, v); }

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    // The negated range test also rejects a NaN angle. A NaN aspect or plane passes its != test
    // and is caught by isfinite instead.
    if (!(fovYDegrees > 0.0f && fovYDegrees < 180.0f) || !(aspect != 0.0f) || !std::isfinite(aspect) ||
        !(zNear != zFar) || !std::isfinite(zNear) || !std::isfinite(zFar)) {
        return identity;
    }
    // Dividing by 360 rather than 180 yields half the angle in radians; 90 degrees gives tan(45
    // degrees) and f = 1.
    const double f = 1.0 / std::tan(double(fovYDegrees) * 3.14159265358979323846 / 360.0);
    const double depth = double(zFar) - zNear;
    Matrix4x4 r;
    r(0, 0) = static_cast<float>(f / aspect);
    r(1, 1) = static_cast<float>(f);
    // clip w = view z; ndc z = A + B / z with -1 at zNear and +1 at zFar.
    r(2, 2) = static_cast<float>((double(zFar) + zNear) / depth);
    // With zNear = 1 and zFar = 3, A is 2 and B is -3: z = 1 gives 2 - 3 = -1 and z = 3 gives 2 -
    // 1 = +1.
    r(2, 3) = static_cast<float>(-2.0 * zFar * zNear / depth);
    // Copies view z into clip w, so the later divide by w makes distant things smaller. Element
    // (3, 3) must stay 0 for this.
    r(3, 2) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Orthographic(float left, float right, float bottom, float top, float zNear, float zFar) {
    if (!(left != right) || !(bottom != top) || !(zNear != zFar)) return identity;
    Matrix4x4 r;
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = 2.0f / (zFar - zNear);
    // For left = 0 and right = 4 the scale is 0.5 and this offset -1, so x = 0 lands on -1 and x =
    // 4 on +1.
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    r(3, 3) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::LookAtView(const Vector3& eye, const Vector3& target, const Vector3& up) {
    // The camera's own placement is TRS(eye, look, 1); the view is its inverse,
    // built directly: rotate by the conjugate, then move eye to the origin.
    const Quaternion inverse = Quaternion::Inverse(Quaternion::LookRotation(target - eye, up));
    Matrix4x4 r = Rotate(inverse);
    // The rotation applies before the translation, so the offset is the rotated eye negated; eye
    // itself then maps to the origin.
    const Vector3 t = -(inverse * eye);
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

namespace {

// Cofactor expansion by 2x2 sub-determinants of the top two and bottom two
// rows, in double so nearly singular matrices keep their digits.
struct Cofactors {
    // s holds minors of rows 0 and 1, c those of rows 2 and 3. Both index the column pairs in the
    // order 01, 02, 03, 12, 13, 23.
    double s[6], c[6];
    explicit Cofactors(const float* m) {
        auto a = [m](int row, int col) { return double(m[col * 4 + row]); };
        s[0] = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
        s[1] = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
        s[2] = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
        s[3] = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
        s[4] = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
        s[5] = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
        c[5] = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
        c[4] = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
        c[3] = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
        c[2] = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
        c[1] = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
        c[0] = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
    }
    double Determinant() const {
        // Each s[i] meets c[5 - i], the minor over the two remaining columns. The signs belong to
        // this index order, so reordering either array breaks them.
        return s[0] * c[5] - s[1] * c[4] + s[2] * c[3] + s[3] * c[2] - s[4] * c[1] + s[5] * c[0];
    }
};

}  // namespace

float Matrix4x4::Determinant() const { return static_cast<float>(Cofactors(m).Determinant()); }

// Computes the adjugate from the shared minors and divides it by the determinant. Result columns 0
// and 1 combine the top two rows with c, columns 2 and 3 the bottom two rows with s.
Matrix4x4 Matrix4x4::Inverse() const {
    const Cofactors k(m);
    const double det = k.Determinant();
    // Only an exact zero counts as singular here; a tiny determinant goes on to the check on each
    // element.
    if (det == 0.0 || !std::isfinite(det)) return zero;
    const double inv = 1.0 / det;
    const double* s = k.s;
    const double* c = k.c;
    auto a = [this](int row, int col) { return double(m[col * 4 + row]); };

    double r[4][4];  // r[row][col]
    r[0][0] = (a(1, 1) * c[5] - a(1, 2) * c[4] + a(1, 3) * c[3]);
    r[0][1] = (-a(0, 1) * c[5] + a(0, 2) * c[4] - a(0, 3) * c[3]);
    r[0][2] = (a(3, 1) * s[5] - a(3, 2) * s[4] + a(3, 3) * s[3]);
    r[0][3] = (-a(2, 1) * s[5] + a(2, 2) * s[4] - a(2, 3) * s[3]);
    r[1][0] = (-a(1, 0) * c[5] + a(1, 2) * c[2] - a(1, 3) * c[1]);
    r[1][1] = (a(0, 0) * c[5] - a(0, 2) * c[2] + a(0, 3) * c[1]);
    r[1][2] = (-a(3, 0) * s[5] + a(3, 2) * s[2] - a(3, 3) * s[1]);
    r[1][3] = (a(2, 0) * s[5] - a(2, 2) * s[2] + a(2, 3) * s[1]);
    r[2][0] = (a(1, 0) * c[4] - a(1, 1) * c[2] + a(1, 3) * c[0]);
    r[2][1] = (-a(0, 0) * c[4] + a(0, 1) * c[2] - a(0, 3) * c[0]);
    r[2][2] = (a(3, 0) * s[4] - a(3, 1) * s[2] + a(3, 3) * s[0]);
    r[2][3] = (-a(2, 0) * s[4] + a(2, 1) * s[2] - a(2, 3) * s[0]);
    r[3][0] = (-a(1, 0) * c[3] + a(1, 1) * c[1] - a(1, 2) * c[0]);
    r[3][1] = (a(0, 0) * c[3] - a(0, 1) * c[1] + a(0, 2) * c[0]);
    r[3][2] = (-a(3, 0) * s[3] + a(3, 1) * s[1] - a(3, 2) * s[0]);
    r[3][3] = (a(2, 0) * s[3] - a(2, 1) * s[1] + a(2, 2) * s[0]);

    Matrix4x4 out;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            const float v = static_cast<float>(r[row][col] * inv);
            // A scale of 1e-39 on one axis has a non-zero determinant in double, but its
            // reciprocal does not fit a float. Returning zero then avoids a partly infinite
            // matrix.
            if (!std::isfinite(v)) return zero;
            out.m[col * 4 + row] = v;
        }
    }
    return out;
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) r.m[row * 4 + col] = m[col * 4 + row];
    }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    const Vector4 h = *this * Vector4(p, 1.0f);
    // Under a Perspective matrix w is view z, so this is a point in the plane of the eye.
    if (h.w == 0.0f) return h.ToVector3();
    return {h.x / h.w, h.y / h.w, h.z / h.w};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            // Column col of the result is a applied to column col of b. Writing into a separate r
            // keeps m = m * n correct, as the operands are still being read.
            r.m[col * 4 + row] = a.m[row] * b.m[col * 4] + a.m[4 + row] * b.m[col * 4 + 1] +
                                 a.m[8 + row] * b.m[col * 4 + 2] + a.m[12 + row] * b.m[col * 4 + 3];
        }
    }
    return r;
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i) {
        // A matrix holding NaN is unequal even to itself, while 0 and -0 compare equal.
        if (a.m[i] != b.m[i]) return false;
    }
    return true;
}

bool ApproxEqual(const Matrix4x4& a, const Matrix4x4& b, float eps) {
    for (int i = 0; i < 16; ++i) {
        // Written as a negated <= so that a NaN difference counts as unequal. Matching infinities
        // also fail, because their difference is NaN.
        if (!(Mathf::Abs(a.m[i] - b.m[i]) <= eps)) return false;
    }
    return true;
}

}  // namespace engine
