#pragma once
// Approximate comparisons for the math tests that print both values with
// full precision when they fail.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/math/MathTypes.h"

namespace mathtest {

inline std::string Full(float f) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(f));
    return buffer;
}
inline std::string Full(const engine::Vector2& v) { return "(" + Full(v.x) + ", " + Full(v.y) + ")"; }
inline std::string Full(const engine::Vector3& v) {
    return "(" + Full(v.x) + ", " + Full(v.y) + ", " + Full(v.z) + ")";
}
inline std::string Full(const engine::Vector4& v) {
    return "(" + Full(v.x) + ", " + Full(v.y) + ", " + Full(v.z) + ", " + Full(v.w) + ")";
}
inline std::string Full(const engine::Quaternion& q) {
    return "(" + Full(q.x) + ", " + Full(q.y) + ", " + Full(q.z) + ", " + Full(q.w) + ")";
}
inline std::string Full(const engine::Matrix4x4& m) {
    std::string out;
    for (int row = 0; row < 4; ++row) out += "\n  " + Full(m.GetRow(row));
    return out;
}

template <typename T>
::testing::AssertionResult Near(const T& actual, const T& expected, float eps = 1e-5f) {
    if (engine::ApproxEqual(actual, expected, eps)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Full(actual) << " is not within " << eps << " of " << Full(expected);
}

// Same rotation: both quaternions turn every axis the same way.
inline ::testing::AssertionResult SameRotation(const engine::Quaternion& actual, const engine::Quaternion& expected,
                                               float eps = 1e-5f) {
    using engine::Vector3;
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
