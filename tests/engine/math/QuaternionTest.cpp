/*
 * Checks quaternion rotations mainly by what they do to vectors, since q and -q stand for the same
 * turn and several Euler triples can describe one rotation. The Euler tests fix the direction and
 * order of the turns and read the angles back. The others build rotations from directions,
 * interpolate between them and verify the algebra, including opposite, parallel, zero and infinite
 * input.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/Quaternion.h"
#include "tests/engine/math/MathAssert.h"

namespace {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;
using mathtest::Near;
using mathtest::SameRotation;

// --- Euler angles ---

TEST(QuaternionEuler, TurnsTheAxesTheDocumentedWay) {
    // Each row turns one vector by Euler angles in degrees, with x as pitch, y as yaw and z as
    // roll. Together the rows fix the sign of every axis and the order of the turns.
    struct Case {
        Vector3 euler, input, expected;
    };
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward, Vector3::right},  // yaw right
        {{0, 90, 0}, Vector3::right, Vector3::back},
        {{0, 180, 0}, Vector3::forward, Vector3::back},
        {{0, -90, 0}, Vector3::forward, Vector3::left},
        {{90, 0, 0}, Vector3::forward, Vector3::down},  // pitch down
        {{-90, 0, 0}, Vector3::forward, Vector3::up},
        {{0, 0, 90}, Vector3::right, Vector3::up},  // roll
        {{0, 0, 90}, Vector3::up, Vector3::left},
        {{90, 90, 0}, Vector3::forward, Vector3::down},  // pitch then yaw: yaw cannot move straight down
        {{0, 90, 90}, Vector3::right, Vector3::up},      // roll first, then yaw leaves up alone
        {{90, 0, 90}, Vector3::right, Vector3::forward},  // roll: right -> up, then pitch: up -> forward
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(mathtest::Full(c.euler));
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected));
    }
}

TEST(QuaternionEuler, ComposesRollThenPitchThenYaw) {
    const Vector3 angles[] = {{30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 20, 30}, {-70, 200, 15}, {89, -45, 170}};
    // The probe lies on no axis and its components all differ, so a swapped or wrongly signed axis
    // shows up.
    const Vector3 probe(0.3f, -1.2f, 2.0f);
    for (const Vector3& e : angles) {
        SCOPED_TRACE(mathtest::Full(e));
        const Quaternion yaw = Quaternion::AngleAxis(e.y, Vector3::up);
        const Quaternion pitch = Quaternion::AngleAxis(e.x, Vector3::right);
        const Quaternion roll = Quaternion::AngleAxis(e.z, Vector3::forward);
        // In a product the right factor acts first, so roll stands last here although it is
        // applied first.
        EXPECT_TRUE(Near(Quaternion::Euler(e), yaw * pitch * roll));
        EXPECT_TRUE(Near(Quaternion::Euler(e) * probe, yaw * (pitch * (roll * probe)), 1e-4f));
    }
}

TEST(QuaternionEuler, RoundTripsAwayFromGimbalLock) {
    // 300 and 359.9 are -60 and -0.1, so all these pitches lie strictly between -90 and 90. There
    // one triple belongs to each rotation, and the angles themselves can be compared.
    const float pitches[] = {0, 10, 45, 80, 300, 359.9f};
    const float others[] = {0, 33, 90, 180, 270, 359.9f};
    for (float x : pitches) {
        for (float y : others) {
            for (float z : others) {
                SCOPED_TRACE(mathtest::Full(Vector3(x, y, z)));
                const Vector3 back = Quaternion::Euler(x, y, z).EulerAngles();
                for (int i = 0; i < 3; ++i) {
                    // Angles are reported in the half-open range [0, 360), so 360 itself must come
                    // back as 0.
                    EXPECT_GE(back[i], 0.0f);
                    EXPECT_LT(back[i], 360.0f);
                }
                // Compared through DeltaAngle, because 359.999 and 0 are almost the same angle
                // while their plain difference is nearly 360.
                EXPECT_NEAR(Mathf::DeltaAngle(back.x, x), 0.0f, 2e-3f);
                EXPECT_NEAR(Mathf::DeltaAngle(back.y, y), 0.0f, 2e-3f);
                EXPECT_NEAR(Mathf::DeltaAngle(back.z, z), 0.0f, 2e-3f);
            }
        }
    }
}

TEST(QuaternionEuler, ReadsBackTheSameRotationEverywhere) {
    // Pitch 180 reads back as another triple; at +-90 (gimbal lock) only the
    // rotation is defined, so compare what the angles do, not the angles.
    const float pitches[] = {90, -90, 270, 89.999f, 90.001f, -89.99f, 135, 180, 250};
    // These yaw and roll values are combined with every pitch, so the difficult pitches are met in
    // many orientations.
    const float others[] = {0, 33, 90, 180, 359.9f};
    for (float x : pitches) {
        for (float y : others) {
            for (float z : others) {
                SCOPED_TRACE(mathtest::Full(Vector3(x, y, z)));
                const Quaternion q = Quaternion::Euler(x, y, z);
                const Vector3 back = q.EulerAngles();
                for (int i = 0; i < 3; ++i) {
                    EXPECT_GE(back[i], 0.0f);
                    EXPECT_LT(back[i], 360.0f);
                }
                // Rebuilds a rotation from the angles read back and compares its effect. The
                // tolerance is looser than the default because near the lock small errors in the
                // angles grow.
                EXPECT_TRUE(SameRotation(Quaternion::Euler(back), q, 2e-5f));
            }
        }
    }
}

TEST(QuaternionEuler, GimbalLockPutsTheTurnIntoYaw) {
    // Looking straight down, yaw and roll turn about the same line. Roll is reported as 0 and yaw
    // takes the remainder: 30 - 20 = 10.
    const Vector3 back = Quaternion::Euler(90, 30, 20).EulerAngles();
    EXPECT_NEAR(back.x, 90.0f, 1e-3f);
    EXPECT_NEAR(Mathf::DeltaAngle(back.z, 0.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(back.y, 10.0f, 1e-3f);  // at pitch +90 only yaw - roll matters
}

// --- construction from directions ---

TEST(QuaternionLookRotation, PointsForwardAlongTheDirection) {
    // The list mixes plain axes, directions that are not unit length, and ones a hair off vertical
    // or straight back, where building a right axis from up loses precision.
    const Vector3 directions[] = {Vector3::forward, Vector3::back,      Vector3::right,      Vector3::left,
                                  Vector3::up,      Vector3::down,      {1, 1, 1},           {0.3f, -0.5f, 2},
                                  {-1, 0, -1e-3f},  {0, 1, 1e-7f},      {0, -5, 0.0001f},    {100, 0, 0}};
    for (const Vector3& d : directions) {
        SCOPED_TRACE(mathtest::Full(d));
        const Quaternion q = Quaternion::LookRotation(d);
        EXPECT_NEAR(mathtest::Length(q), 1.0f, 1e-6f);
        // The input may have any length; only its direction counts.
        EXPECT_TRUE(Near(q * Vector3::forward, d.Normalized()));
        const Vector3 up = q * Vector3::up;
        // Up must stay perpendicular to forward even when world up is not.
        EXPECT_NEAR(Vector3::Dot(up, d.Normalized()), 0.0f, 1e-5f);
        // The right axis stays level unless forward is (nearly) vertical.
        if (Vector3::Cross(Vector3::up, d.Normalized()).Magnitude() > 1e-3f) {
            EXPECT_NEAR((q * Vector3::right).y, 0.0f, 1e-5f);
            // A level right axis alone would also allow an upside-down camera, so up must point
            // upwards too.
            EXPECT_GT(up.y, 0.0f);
        }
    }
}

TEST(QuaternionLookRotation, HandlesDegenerateInput) {
    // A zero vector names no direction, and the result is no turn at all.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::zero), Quaternion::identity));
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::forward), Quaternion::identity));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0, 90, 0)));
    // Custom up: a camera rolled onto its side.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::forward, Vector3::right) * Vector3::up, Vector3::right));
    // Up parallel to forward, or zero: still a rotation looking that way.
    for (const Vector3& up : {Vector3::forward, Vector3::back, Vector3::zero}) {
        // Here up and forward give no right axis because their cross product is zero, so another
        // one has to be chosen. Only the length and the forward direction are checked, which
        // leaves that choice open.
        const Quaternion q = Quaternion::LookRotation(Vector3::forward * 3.0f, up);
        EXPECT_NEAR(mathtest::Length(q), 1.0f, 1e-6f);
        EXPECT_TRUE(Near(q * Vector3::forward, Vector3::forward));
    }
}

TEST(QuaternionFromToRotation, TurnsFromIntoToTheShortWay) {
    struct Case {
        Vector3 from, to;
    };
    // For opposite vectors the cross product is zero and gives no axis, although any perpendicular
    // one would do. The nearly opposite rows sit next to that case, where the axis is tiny and
    // easily lost to rounding.
    const Case cases[] = {
        {Vector3::forward, Vector3::right},  {Vector3::up, Vector3::forward},   {{1, 2, 3}, {-3, 0.5f, 2}},
        {{2, 0, 0}, {0, 0, 0.5f}},          {Vector3::forward, Vector3::forward},
        // opposite and nearly opposite
        {Vector3::forward, Vector3::back},   {Vector3::up, Vector3::down},      {Vector3::right, Vector3::left},
        {{1, 2, 3}, {-1, -2, -3}},          {{1, 0, 0}, {-1, 1e-4f, 0}},       {{0, 1, 0}, {1e-6f, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(mathtest::Full(c.from) + " -> " + mathtest::Full(c.to));
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_NEAR(mathtest::Length(q), 1.0f, 1e-6f);
        // Both vectors are normalised first because the turn ignores their lengths.
        EXPECT_TRUE(Near(q * c.from.Normalized(), c.to.Normalized(), 2e-5f));
        // The rotation may turn no further than the angle between the vectors. An added twist
        // about the target would still pass the check above but fail here.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, q), Vector3::Angle(c.from, c.to), 1e-2f);
    }
    // With one side zero there is no angle to cover, so nothing turns.
    EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::zero, Vector3::up), Quaternion::identity));
}

// --- interpolation ---

TEST(QuaternionInterpolation, SlerpHitsEndpointsAndMidpoint) {
    const Quaternion a = Quaternion::Euler(10, 20, 30);
    const Quaternion b = Quaternion::Euler(-40, 100, 5);
    EXPECT_TRUE(Near(Quaternion::Slerp(a, b, 0), a));
    EXPECT_TRUE(Near(Quaternion::Slerp(a, b, 1), b));
    EXPECT_TRUE(Near(Quaternion::Slerp(a, b, 2), b));  // clamped
    const Quaternion mid = Quaternion::Slerp(a, b, 0.5f);
    // Slerp moves at constant angular speed, so the midpoint is half the angle away from each end.
    EXPECT_NEAR(Quaternion::Angle(a, mid), Quaternion::Angle(a, b) * 0.5f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(mid, b), Quaternion::Angle(a, b) * 0.5f, 1e-3f);

    const Quaternion quarter = Quaternion::AngleAxis(90, Vector3::up);
    EXPECT_TRUE(Near(Quaternion::Slerp(Quaternion::identity, quarter, 0.5f), Quaternion::AngleAxis(45, Vector3::up)));
    // Unclamped, t = 2 carries on past the end: twice 90 degrees is 180.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(Quaternion::identity, quarter, 2),
                             Quaternion::AngleAxis(180, Vector3::up)));
    // -b is the same rotation as b: the path must still be the short one.
    const Quaternion negated(-quarter.x, -quarter.y, -quarter.z, -quarter.w);
    // Without flipping the sign of one end, the path would go the long way round and miss the 45
    // degree midpoint.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::identity, negated, 0.5f),
                             Quaternion::AngleAxis(45, Vector3::up)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(Quaternion::identity, negated, 0.5f),
                             Quaternion::AngleAxis(45, Vector3::up)));
    // Blending components shortens the quaternion, so Lerp has to normalise its result.
    EXPECT_NEAR(mathtest::Length(Quaternion::Lerp(a, b, 0.3f)), 1.0f, 1e-6f);
    // Nearly equal rotations must not blow up.
    const Quaternion tiny = Quaternion::AngleAxis(1e-4f, Vector3::up);
    // The Slerp formula divides by the sine of the angle between the ends, which is almost zero
    // here. Half of 1e-4 degrees must still come out as 5e-5.
    EXPECT_TRUE(Near(Quaternion::Slerp(Quaternion::identity, tiny, 0.5f), Quaternion::AngleAxis(5e-5f, Vector3::up)));
}

TEST(QuaternionInterpolation, RotateTowardsClampsTheStep) {
    const Quaternion from = Quaternion::identity;
    const Quaternion to = Quaternion::AngleAxis(90, Vector3::up);
    // The step is in degrees: 30 of the 90 are covered, while 100 stops at the target.
    EXPECT_TRUE(Near(Quaternion::RotateTowards(from, to, 30), Quaternion::AngleAxis(30, Vector3::up)));
    EXPECT_TRUE(Near(Quaternion::RotateTowards(from, to, 100), to));
    EXPECT_TRUE(Near(Quaternion::RotateTowards(from, to, 0), from));
    // With start and target equal there is no angle left to divide the step by.
    EXPECT_TRUE(Near(Quaternion::RotateTowards(to, to, 5), to));
}

// --- algebra ---

TEST(QuaternionAlgebra, InverseUndoesAndProductsCompose) {
    // Includes a pitch of -90, a tilted axis that is not unit length, and the identity. The inner
    // loop pairs each one with all of them, itself included.
    const Quaternion rotations[] = {Quaternion::Euler(10, 20, 30), Quaternion::Euler(-90, 45, 180),
                                    Quaternion::AngleAxis(123, {1, -2, 0.5f}), Quaternion::identity};
    const Vector3 v(1, -2, 3);
    for (const Quaternion& q : rotations) {
        SCOPED_TRACE(mathtest::Full(q));
        EXPECT_TRUE(Near(Quaternion::Inverse(q) * q, Quaternion::identity));
        EXPECT_TRUE(Near(q * Quaternion::Inverse(q), Quaternion::identity));
        // Undoing is also checked on a vector, because Near on quaternions would accept q and -q
        // alike.
        EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v, 1e-5f));
        for (const Quaternion& p : rotations) {
            EXPECT_TRUE(Near((q * p) * v, q * (p * v), 1e-5f));  // p applies first
        }
    }
}

TEST(QuaternionAlgebra, AngleIsExactForSmallAndOppositeSignTurns) {
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    const Quaternion minusQ(-q.x, -q.y, -q.z, -q.w);
    // Exact zero is required, so equal rotations can be recognised without a tolerance.
    EXPECT_EQ(Quaternion::Angle(q, q), 0.0f);
    EXPECT_NEAR(Quaternion::Angle(q, minusQ), 0.0f, 1e-4f);
    // For so small a turn the cosine differs from 1 by less than a float can show, so an angle
    // taken from acos of the dot product would come out as 0.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::AngleAxis(0.01f, Vector3::up)), 0.01f, 1e-5f);
    // The angle between rotations is the short one: 360 - 270 = 90.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::AngleAxis(270, Vector3::up)), 90.0f, 1e-4f);
    // Multiplying on the right adds a 70 degree turn to q, so that is the distance between the two
    // whatever q is.
    EXPECT_NEAR(Quaternion::Angle(q, q * Quaternion::AngleAxis(70, {1, 1, 0})), 70.0f, 1e-4f);
}

TEST(QuaternionAlgebra, AngleAxisRoundTrip) {
    float degrees = 0;
    Vector3 axis;
    Quaternion::AngleAxis(73, {1, 2, 3}).ToAngleAxis(degrees, axis);
    EXPECT_NEAR(degrees, 73.0f, 1e-4f);
    // The axis comes back at unit length although (1, 2, 3) went in unnormalised.
    EXPECT_TRUE(Near(axis, Vector3(1, 2, 3).Normalized()));

    Quaternion::identity.ToAngleAxis(degrees, axis);
    EXPECT_EQ(degrees, 0.0f);
    // Without a turn any axis would be correct, but it must still have length 1 so that callers
    // can use it.
    EXPECT_EQ(axis.Magnitude(), 1.0f);
    // A zero axis cannot be normalised, so the angle is ignored and the identity returned.
    EXPECT_TRUE(Near(Quaternion::AngleAxis(50, Vector3::zero), Quaternion::identity));
}

TEST(QuaternionAlgebra, NormalizeAndEquality) {
    // A zero quaternion has no length to divide by.
    EXPECT_TRUE(Near(Quaternion(0, 0, 0, 0).Normalized(), Quaternion::identity));
    EXPECT_TRUE(Near(Quaternion(0, 2, 0, 0).Normalized(), Quaternion(0, 1, 0, 0)));
    // Dividing infinity by an infinite length would give NaN, so this input also falls back to the
    // identity.
    EXPECT_TRUE(Near(Quaternion(Mathf::Infinity, 0, 0, 1).Normalized(), Quaternion::identity));
    // == is exact; ApproxEqual treats q and -q as one rotation.
    const Quaternion q = Quaternion::Euler(1, 2, 3);
    EXPECT_TRUE(q == Quaternion::Euler(1, 2, 3));
    // Near 1 neighbouring floats are closer together than 1e-7, so this addition really changes w.
    EXPECT_FALSE(q == Quaternion(q.x, q.y, q.z, q.w + 1e-7f));
    EXPECT_TRUE(engine::ApproxEqual(q, Quaternion(-q.x, -q.y, -q.z, -q.w)));
    // Only all four signs flipped together give the same rotation; flipping x and w alone gives
    // another one.
    EXPECT_FALSE(engine::ApproxEqual(q, Quaternion(-q.x, q.y, q.z, -q.w)));
}

}  // namespace
