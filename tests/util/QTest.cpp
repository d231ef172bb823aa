// The rotation helpers Q.
#include <gtest/gtest.h>

#include <cmath>

#include "util/Q.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// A failed EXPECT_TRUE prints only false, so both vectors are streamed to show how far apart they
// are. The check is non-fatal, so the calls after it still run.
void ExpectNear(const Vector3& actual, const Vector3& expected, float eps = 1e-5f) {
    EXPECT_TRUE(engine::ApproxEqual(actual, expected, eps))
        << engine::ToString(actual) << " vs " << engine::ToString(expected);
}

// Each case turns one unit axis by 90 degrees, which fixes the sign of that angle: positive yaw
// takes +z to +x and +x to -z, and positive pitch takes +z down to -y.
TEST(QEuler, YawPitchRollFollowTheSceneAxes) {
    ExpectNear(Q::Euler(0, 90, 0) * Vector3(0, 0, 1), Vector3(1, 0, 0));
    ExpectNear(Q::Euler(0, 90, 0) * Vector3(1, 0, 0), Vector3(0, 0, -1));
    ExpectNear(Q::Euler(Vector3(90, 0, 0)) * Vector3(0, 0, 1), Vector3(0, -1, 0));
    ExpectNear(Q::Euler(0, 0, 90) * Vector3(1, 0, 0), Vector3(0, 1, 0));
    // z first, then x, then y.
    const Quaternion composed = Q::AngAxis(30, Vector3(0, 1, 0)) * Q::AngAxis(20, Vector3(1, 0, 0)) *
                                Q::AngAxis(10, Vector3(0, 0, 1));
    // The arguments come in x, y, z order, here 20, 30, 10, while the product is written y * x *
    // z, because the rightmost factor acts on a vector first.
    EXPECT_TRUE(engine::ApproxEqual(Q::Euler(20, 30, 10), composed));
}

// Pitch stays within 80 degrees of level. At 90 degrees yaw and roll turn about the same line, so
// many angle triples describe one rotation and no single triple could be expected back.
TEST(QEuler, EulerAnglesRoundTrip) {
    for (float x = -80; x <= 80; x += 20)
        for (float y = -170; y <= 180; y += 35)
            for (float z = -170; z <= 180; z += 50) {
                const Vector3 back = Q::Euler(x, y, z).EulerAngles();
                // Angles that differ by whole turns count as equal: 190 against -170 differs by
                // 360, and the remainder of that is 0.
                const auto same = [](float a, float b) { return std::fabs(std::remainder(a - b, 360.0f)) < 1e-3f; };
                EXPECT_TRUE(same(back.x, x) && same(back.y, y) && same(back.z, z))
                    << x << " " << y << " " << z << " -> " << engine::ToString(back);
            }
}

TEST(QAngle, SameRotationIsZeroEitherSign) {
    const Quaternion q = Q::Euler(10, 20, 30);
    // Negating all four components gives the same rotation, so the angle between the two has to be
    // 0, although their dot product is -1.
    const Quaternion minus(-q.x, -q.y, -q.z, -q.w);
    EXPECT_EQ(Q::Ang(q, q), 0.0f);
    EXPECT_EQ(Q::Ang(q, minus), 0.0f);
    EXPECT_NEAR(Q::Ang(Q::O, Q::Euler(0, 90, 0)), 90.0f, 1e-3f);
    // Plain subtraction would give 340 degrees; the shorter way round is 20.
    EXPECT_NEAR(Q::Ang(Q::Euler(0, 170, 0), Q::Euler(0, -170, 0)), 20.0f, 1e-2f);
}

TEST(QNor, ZeroGivesIdentityOtherwiseUnitLength) {
    EXPECT_EQ(Q::Nor(Quaternion(0, 0, 0, 0)), Q::O);
    EXPECT_EQ(Q::Nor(Quaternion(0, 0, 0, 2)), Q::O);
    // The length is sqrt(4) = 2, so each component becomes exactly 0.5 and can be compared without
    // a tolerance.
    const Quaternion n = Q::Nor(Quaternion(1, 1, 1, 1));
    EXPECT_EQ(n, Quaternion(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_FLOAT_EQ(Q::Dot(Quaternion(1, 2, 3, 4), Quaternion(2, 0, 1, -1)), 1.0f);
}

TEST(QRot, TurnsByAtMostTheStepAndLandsOnTheTarget) {
    const Quaternion target = Q::Euler(0, 90, 0);
    EXPECT_TRUE(engine::ApproxEqual(Q::Rot(Q::O, target, 30), Q::Euler(0, 30, 0)));
    // The step of 200 exceeds the 90 degrees left. Exact equality asks for the target itself, not
    // for a blend that merely comes close.
    EXPECT_EQ(Q::Rot(Q::O, target, 200), target);
    EXPECT_EQ(Q::Rot(target, target, 1), target);
    // Nearly equal rotations snap to the target.
    EXPECT_EQ(Q::Rot(Q::O, Q::Euler(0, 0.01f, 0), 0.001f), Q::Euler(0, 0.01f, 0));
}

TEST(QInterpolation, LerpClampsAndSlerpFollowsTheArc) {
    const Quaternion a = Q::O, b = Q::Euler(0, 90, 0);
    EXPECT_TRUE(engine::ApproxEqual(Q::Lerp(a, b, 2), b));
    EXPECT_TRUE(engine::ApproxEqual(Q::Slerp(a, b, 0.5f), Q::Euler(0, 45, 0)));
    // The factor isn't clamped here: twice 90 degrees gives 180, where the clamped call above
    // stops at b.
    EXPECT_TRUE(engine::ApproxEqual(Q::UnSlerp(a, b, 2), Q::Euler(0, 180, 0)));
    EXPECT_TRUE(engine::ApproxEqual(Q::Slerp(a, b, -1), a));
    const Quaternion half = Q::UnLerp(a, b, 0.5f);
    // Blending the components halfway leaves a squared length of about 0.85, so a result of 1
    // shows that the blend is normalised afterwards.
    EXPECT_NEAR(Q::Dot(half, half), 1.0f, 1e-5f);
    ExpectNear(half * Vector3(0, 0, 1), Vector3(std::sqrt(0.5f), 0, std::sqrt(0.5f)));
}

TEST(QDirections, LookFromToAndInverse) {
    ExpectNear(Q::LookRot(Vector3(1, 0, 0)) * Vector3(0, 0, 1), Vector3(1, 0, 0));
    ExpectNear(Q::LookRot(Vector3(1, 0, 0)) * Vector3(0, 1, 0), Vector3(0, 1, 0));
    // The second argument steers the up direction. It is already perpendicular to the forward
    // direction, so up lands on it exactly.
    ExpectNear(Q::LookRot(Vector3(0, 0, 1), Vector3(1, 0, 0)) * Vector3(0, 1, 0), Vector3(1, 0, 0));
    // Lengths 2 and 3 must not matter; only the directions decide the rotation. The axis of length
    // 5 below checks the same for an axis.
    ExpectNear(Q::FromToRot(Vector3(0, 2, 0), Vector3(3, 0, 0)) * Vector3(0, 1, 0), Vector3(1, 0, 0));
    ExpectNear(Q::AngAxis(90, Vector3(0, 5, 0)) * Vector3(0, 0, 1), Vector3(1, 0, 0));
    const Quaternion q = Q::Euler(10, 20, 30);
    EXPECT_TRUE(engine::ApproxEqual(Q::Inv(q) * q, Q::O));
}

}  // namespace
