/*
 * Formats math values through overloads of Full and puts that text into the assertion results of
 * Near and SameRotation. The text is built only when a check fails.
 */
#pragma once
// Approximate comparisons for the math tests that print both values with
// full precision when they fail.
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>

#include "engine/math/MathTypes.h"

namespace mathtest {

// Nine significant digits are enough to tell any two different floats apart. The longest result,
// such as -3.40282347e+38, has 15 characters, so the buffer has room to spare.
inline std::string Full(float f) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(f));
    return buffer;
}
inline std::string Tuple(std::initializer_list<float> parts) {
    std::string out = "(";
    for (float part : parts) {
        // More than the opening bracket means that a part is already there: {1, 2} becomes "(1,
        // 2)".
        if (out.size() > 1) out += ", ";
        out += Full(part);
    }
    out += ')';
    return out;
}
inline std::string Full(const engine::Vector2& v) { return Tuple({v.x, v.y}); }
inline std::string Full(const engine::Vector3& v) { return Tuple({v.x, v.y, v.z}); }
inline std::string Full(const engine::Vector4& v) { return Tuple({v.x, v.y, v.z, v.w}); }
inline std::string Full(const engine::Quaternion& q) { return Tuple({q.x, q.y, q.z, q.w}); }
inline std::string Full(const engine::Matrix4x4& m) {
    std::string out;
    for (int row = 0; row < 4; ++row) {
        out += "\n  ";
        out += Full(m.GetRow(row));
    }
    return out;
}

// Works for each type that has both an ApproxEqual and a Full overload.
template <typename T>
::testing::AssertionResult Near(const T& actual, const T& expected, float eps = 1e-5f) {
    if (engine::ApproxEqual(actual, expected, eps)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Full(actual) << " is not within " << eps << " of " << Full(expected);
}

// Same rotation: both quaternions turn every axis the same way.
inline ::testing::AssertionResult SameRotation(const engine::Quaternion& actual, const engine::Quaternion& expected,
                                               float eps = 1e-5f) {
    using engine::Vector3;
    // Compares what the rotations do, not their components, so q and -q pass as equal. Three
    // independent axes settle a rotation completely.
    for (const Vector3& axis : {Vector3::right, Vector3::up, Vector3::forward}) {
        if (!engine::ApproxEqual(actual * axis, expected * axis, eps)) {
            return ::testing::AssertionFailure() << Full(actual) << " turns " << Full(axis) << " into "
                                                 << Full(actual * axis) << ", " << Full(expected) << " into "
                                                 << Full(expected * axis);
        }
    }
    return ::testing::AssertionSuccess();
}

inline float Length(const engine::Quaternion& q) {
    return engine::Mathf::Sqrt(engine::Quaternion::Dot(q, q));
}

}  // namespace mathtest
