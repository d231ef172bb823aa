/*
 * Checks the 4x4 matrix from its memory layout up to whole camera transforms. Shared placements
 * and points run through TRS, products and inverses, and each result is compared with the same
 * transform done by vector and quaternion operations. The projection and view tests then push
 * known points through and check where they land, with degenerate input expected to give a fixed
 * fallback.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Matrix4x4.h"
#include "tests/engine/math/MathAssert.h"

namespace {

using engine::Mathf;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;
using mathtest::Near;

struct Placement {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// Covers the identity, a pure rotation with translation, uneven scale, and a mirroring scale whose
// determinant is negative.
const Placement kPlacements[] = {
    {Vector3::zero, Quaternion::identity, Vector3::one},
    {{1, 2, 3}, Quaternion::Euler(0, 90, 0), Vector3::one},
    {{-5, 0.5f, 10}, Quaternion::Euler(30, -45, 60), {2, 0.5f, 3}},
    {{0, 100, 0}, Quaternion::AngleAxis(200, {1, 1, 0}), {-1, 1, 1}},  // mirrored
};
const Vector3 kPoints[] = {Vector3::zero, Vector3::forward, {1, -2, 0.5f}, {-3, 4, 7}};

TEST(Matrix4x4Layout, IsColumnMajorWithTranslationInColumnThree) {
    const Matrix4x4 t = Matrix4x4::Translate({1, 2, 3});
    // Element (row, column) is stored at m[row + 4 * column], so (0, 3) is m[12].
    EXPECT_EQ(t.m[12], 1.0f);
    EXPECT_EQ(t.m[13], 2.0f);
    EXPECT_EQ(t.m[14], 3.0f);
    EXPECT_EQ(t(0, 3), 1.0f);
    EXPECT_TRUE(t.GetPosition() == Vector3(1, 2, 3));
    EXPECT_TRUE(t.GetColumn(3) == Vector4(1, 2, 3, 1));
    EXPECT_TRUE(t.GetRow(0) == Vector4(1, 0, 0, 1));
    EXPECT_TRUE(t.Transpose().GetRow(3) == Vector4(1, 2, 3, 1));
    // A default-constructed matrix is all zeros, not the identity.
    EXPECT_TRUE(Matrix4x4().m[0] == 0.0f);
    // Rows run from 0 to 3, so 4 must throw rather than read a neighbouring element.
    EXPECT_THROW((void)t(4, 0), std::out_of_range);
}

TEST(Matrix4x4Transform, TRSMatchesScaleThenRotateThenTranslate) {
    for (const Placement& p : kPlacements) {
        SCOPED_TRACE(mathtest::Full(p.position));
        const Matrix4x4 m = Matrix4x4::TRS(p.position, p.rotation, p.scale);
        // The rightmost factor acts first, so a point is scaled, then rotated, then moved. Another
        // order would shear or shift the result.
        EXPECT_TRUE(Near(m, Matrix4x4::Translate(p.position) * Matrix4x4::Rotate(p.rotation) *
                               Matrix4x4::Scale(p.scale)));
        for (const Vector3& v : kPoints) {
            const Vector3 expected = p.position + p.rotation * Vector3::Scale(p.scale, v);
            EXPECT_TRUE(Near(m.MultiplyPoint3x4(v), expected, 1e-4f));
            EXPECT_TRUE(Near(m.MultiplyPoint(v), expected, 1e-4f));
            // A direction has no position, so MultiplyVector must leave the translation out.
            EXPECT_TRUE(Near(m.MultiplyVector(v), p.rotation * Vector3::Scale(p.scale, v), 1e-4f));
            EXPECT_TRUE(Near((m * Vector4(v, 1)).ToVector3(), expected, 1e-4f));
        }
    }
}

TEST(Matrix4x4Transform, ProductAppliesTheRightOperandFirst) {
    const Matrix4x4 a = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 2, 1});
    const Matrix4x4 b = Matrix4x4::TRS({-4, 0, 1}, Quaternion::Euler(-50, 5, 0), {3, 3, 3});
    for (const Vector3& v : kPoints) {
        // Multiplying the matrices first must give the same point as applying b and then a.
        EXPECT_TRUE(Near((a * b).MultiplyPoint(v), a.MultiplyPoint(b.MultiplyPoint(v)), 1e-4f));
    }
}

TEST(Matrix4x4Inverse, UndoesTRSAndGeneralMatrices) {
    for (const Placement& p : kPlacements) {
        SCOPED_TRACE(mathtest::Full(p.position));
        const Matrix4x4 m = Matrix4x4::TRS(p.position, p.rotation, p.scale);
        const Matrix4x4 inverse = m.Inverse();
        // Checked from both sides, so that swapped operands or a one-sided mistake cannot hide.
        EXPECT_TRUE(Near(inverse * m, Matrix4x4::identity, 1e-5f));
        EXPECT_TRUE(Near(m * inverse, Matrix4x4::identity, 1e-5f));
        for (const Vector3& v : kPoints) EXPECT_TRUE(Near(inverse.MultiplyPoint(m.MultiplyPoint(v)), v, 1e-4f));
    }
    // A projection has a non-trivial bottom row.
    const Matrix4x4 projection = Matrix4x4::Perspective(60, 1.5f, 0.3f, 1000);
    EXPECT_TRUE(Near(projection.Inverse() * projection, Matrix4x4::identity, 1e-4f));
    // An arbitrary dense matrix.
    Matrix4x4 dense;
    // Fills the matrix with values from -5 to 5 in a scrambled order. Index 5 would be (38 % 11) -
    // 5 = 0 and becomes 0.5.
    for (int i = 0; i < 16; ++i) dense.m[i] = static_cast<float>((i * 7 + 3) % 11) - 5.0f + (i == 5 ? 0.5f : 0.0f);
    // A singular matrix would invert to zero and make the next check fail for the wrong reason, so
    // the test stops here in that case.
    ASSERT_NE(dense.Determinant(), 0.0f);
    EXPECT_TRUE(Near(dense * dense.Inverse(), Matrix4x4::identity, 1e-4f));
}

TEST(Matrix4x4Inverse, SingularGivesTheZeroMatrix) {
    // Scaling y by 0 flattens space, which cannot be undone. Callers get the zero matrix instead
    // of infinities.
    EXPECT_TRUE(Matrix4x4::Scale({1, 0, 1}).Inverse() == Matrix4x4::zero);
    EXPECT_TRUE(Matrix4x4().Inverse() == Matrix4x4::zero);
    Matrix4x4 nan = Matrix4x4::identity;
    // A NaN element makes the determinant NaN, which compares unequal to zero, so a plain zero
    // test would not catch it.
    nan.m[5] = std::nanf("");
    EXPECT_TRUE(nan.Inverse() == Matrix4x4::zero);
}

TEST(Matrix4x4Projection, PerspectiveMapsNearAndFarToMinusOneAndOne) {
    struct Case {
        float fov, aspect, zNear, zFar;
    };
    const Case cases[] = {{60, 16.0f / 9.0f, 0.3f, 1000}, {90, 1, 1, 10}, {30, 0.5f, 0.01f, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fov);
        const Matrix4x4 p = Matrix4x4::Perspective(c.fov, c.aspect, c.zNear, c.zFar);
        // MultiplyPoint divides by w. With near 1 and far 10, depth maps to 11/9 - 20/(9z), which
        // is -1 at z = 1 and 1 at z = 10.
        EXPECT_NEAR(p.MultiplyPoint({0, 0, c.zNear}).z, -1.0f, 1e-5f);
        EXPECT_NEAR(p.MultiplyPoint({0, 0, c.zFar}).z, 1.0f, 1e-4f);
        // The top-right corner of the near plane lands on (1, 1): right stays right, up stays up.
        const float halfHeight = c.zNear * std::tan(c.fov * Mathf::Deg2Rad * 0.5f);
        // The field of view is vertical and the aspect widens x. At 90 degrees, aspect 1 and near
        // 1 the half height is tan(45) = 1, so the corner is (1, 1, 1).
        const Vector3 corner = p.MultiplyPoint({halfHeight * c.aspect, halfHeight, c.zNear});
        EXPECT_TRUE(Near(corner, Vector3(1, 1, -1), 1e-4f));
        // Clip w is the view depth, positive in front of the camera.
        EXPECT_NEAR((p * Vector4(0, 0, 5, 1)).w, 5.0f, 1e-6f);
    }
    // Zero aspect, equal planes and a NaN angle have no usable projection, and each falls back to
    // the identity.
    EXPECT_TRUE(Matrix4x4::Perspective(60, 0, 1, 10) == Matrix4x4::identity);
    EXPECT_TRUE(Matrix4x4::Perspective(60, 1, 5, 5) == Matrix4x4::identity);
    EXPECT_TRUE(Matrix4x4::Perspective(std::nanf(""), 1, 1, 10) == Matrix4x4::identity);
}

TEST(Matrix4x4Projection, OrthographicMapsTheBoxOntoTheCube) {
    const Matrix4x4 o = Matrix4x4::Orthographic(-4, 4, -3, 3, 0.5f, 100);
    EXPECT_TRUE(Near(o.MultiplyPoint({-4, -3, 0.5f}), Vector3(-1, -1, -1)));
    EXPECT_TRUE(Near(o.MultiplyPoint({4, 3, 100}), Vector3(1, 1, 1)));
    // The middle of the box maps to the origin: (0.5 + 100) / 2 = 50.25.
    EXPECT_TRUE(Near(o.MultiplyPoint({0, 0, 50.25f}), Vector3(0, 0, 0)));
    // Left equals right, so the width to divide by is zero.
    EXPECT_TRUE(Matrix4x4::Orthographic(1, 1, 0, 1, 0, 1) == Matrix4x4::identity);
}

TEST(Matrix4x4Projection, LookAtViewPutsTheTargetStraightAhead) {
    struct Case {
        Vector3 eye, target, up;
    };
    const Case cases[] = {
        {{0, 0, -10}, Vector3::zero, Vector3::up},
        {{3, 5, 2}, {-1, 0, 8}, Vector3::up},
        {{0, 10, 0}, Vector3::zero, Vector3::up},  // straight down, up is parallel
        {{1, 1, 1}, {1, 1, 1}, Vector3::up},       // no direction at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(mathtest::Full(c.eye));
        const Matrix4x4 view = Matrix4x4::LookAtView(c.eye, c.target, c.up);
        // The eye is the origin of view space, whichever way the camera faces.
        EXPECT_TRUE(Near(view.MultiplyPoint(c.eye), Vector3::zero, 1e-5f));
        const float distance = Vector3::Distance(c.eye, c.target);
        // The target lies on the +z axis at its distance from the eye. From (0, 0, -10) to the
        // origin that gives (0, 0, 10), and with eye and target equal it gives zero.
        EXPECT_TRUE(Near(view.MultiplyPoint(c.target), Vector3(0, 0, distance), 1e-4f));
        const Matrix4x4 camera = Matrix4x4::TRS(c.eye, Quaternion::LookRotation(c.target - c.eye, c.up), Vector3::one);
        // A view matrix is the inverse of the camera's own placement. This also forces LookAtView
        // and LookRotation to choose the same fallback when up is parallel or the direction is
        // zero.
        EXPECT_TRUE(Near(view, camera.Inverse(), 1e-5f));
    }
    // A camera behind the origin looking along +z sees world right on its right.
    const Matrix4x4 view = Matrix4x4::LookAtView({0, 0, -10}, Vector3::zero, Vector3::up);
    // Guards against a mirrored view, which would still put the target straight ahead.
    EXPECT_GT(view.MultiplyPoint({1, 0, 0}).x, 0.0f);
    EXPECT_GT(view.MultiplyPoint({0, 1, 0}).y, 0.0f);
}

}  // namespace
