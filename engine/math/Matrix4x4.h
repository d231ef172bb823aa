#pragma once
// 4x4 float matrix, column-major: element (row, col) is m[col * 4 + row], so
// m can be handed to OpenGL as it is. Points are column vectors: M * p.
#include <stdexcept>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
    float m[16] = {};

    static const Matrix4x4 identity;
    static const Matrix4x4 zero;

    // Element at (row, col), both 0..3; anything else throws std::out_of_range.
    constexpr float& operator()(int row, int col) { return m[Index(row, col)]; }
    constexpr float operator()(int row, int col) const { return m[Index(row, col)]; }
    // The 16 floats, column by column (for glUniformMatrix4fv with transpose = false).
    constexpr const float* Data() const { return m; }

    // Column i (0..3).
    constexpr Vector4 GetColumn(int i) const {
        return {m[Index(0, i)], m[Index(1, i)], m[Index(2, i)], m[Index(3, i)]};
    }
    // Row i (0..3).
    constexpr Vector4 GetRow(int i) const { return {m[Index(i, 0)], m[Index(i, 1)], m[Index(i, 2)], m[Index(i, 3)]}; }
    constexpr void SetColumn(int i, const Vector4& c) {
        m[Index(0, i)] = c.x, m[Index(1, i)] = c.y, m[Index(2, i)] = c.z, m[Index(3, i)] = c.w;
    }
    constexpr void SetRow(int i, const Vector4& r) {
        m[Index(i, 0)] = r.x, m[Index(i, 1)] = r.y, m[Index(i, 2)] = r.z, m[Index(i, 3)] = r.w;
    }
    // Translation part (column 3).
    constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    // Matrix from its four columns.
    static constexpr Matrix4x4 FromColumns(const Vector4& c0, const Vector4& c1, const Vector4& c2,
                                           const Vector4& c3) {
        return {{c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w, c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w}};
    }

    // Scale first, then rotate, then translate: the local-to-parent matrix of a transform.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& v);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& v);
    // OpenGL clip space for a view space with x right, y up and +z forward:
    // view z = zNear maps to NDC z = -1, z = zFar to +1. fovY in degrees
    // (0, 180), aspect = width / height. Invalid arguments give identity.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    // Box [left, right] x [bottom, top] x [zNear, zFar] of view space onto NDC
    // [-1, 1]^3, same handedness as Perspective. A flat box gives identity.
    static Matrix4x4 Orthographic(float left, float right, float bottom, float top, float zNear, float zFar);
    // World-to-view matrix of a camera at eye looking at target (+z toward
    // target, +y as close to up as possible); eye == target looks along +z.
    static Matrix4x4 LookAtView(const Vector3& eye, const Vector3& target, const Vector3& up);

    // General inverse; a singular (or non-finite) matrix gives the zero matrix.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
    float Determinant() const;

    // Full transform of the point with the divide by w (skipped when w is 0).
    Vector3 MultiplyPoint(const Vector3& p) const;
    // Affine transform of the point (the bottom row is ignored).
    constexpr Vector3 MultiplyPoint3x4(const Vector3& p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    // Direction transform by the upper 3x3 (no translation).
    constexpr Vector3 MultiplyVector(const Vector3& v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }

private:
    static constexpr int Index(int row, int col) {
        if (row < 0 || row > 3 || col < 0 || col > 3) throw std::out_of_range("Matrix4x4 index");
        return col * 4 + row;
    }
};

inline constexpr Matrix4x4 Matrix4x4::identity{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
inline constexpr Matrix4x4 Matrix4x4::zero{};

// a * b: b is applied first, then a.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
constexpr Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
    const float* m = a.m;
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w, m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w, m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}
// Exact element equality.
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }
// Every element within eps of the other's.
bool ApproxEqual(const Matrix4x4& a, const Matrix4x4& b, float eps = 1e-5f);

// Four rows "(a, b, c, d)" separated by newlines, 5 decimals.
std::string ToString(const Matrix4x4& m);

}  // namespace engine
