/*
 * Pins down how the float and integer vectors behave at their edges: lengths near zero, NaN and
 * infinity, sign conventions of angles, clamping, wrapping and saturation. Near with a tolerance
 * is used where rounding is expected, and exact equality where the result must come out unchanged
 * or is exactly representable. Some rules hold at compile time and are checked by static_assert,
 * so breaking them stops the build instead of failing a test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <unordered_set>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "engine/math/Vector4.h"
#include "tests/engine/math/MathAssert.h"

namespace {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;
using engine::Vector3Int;
using engine::Vector4;
using mathtest::Near;

// NaN compares unequal even to itself, so the tests that feed it in expect a definite result,
// zero, instead of NaN coming back.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The named constants are usable at compile time.
static_assert(Vector3::up + Vector3::down == Vector3::zero);
// Swapping the operands would give the opposite vector, so this line fixes both the operand order
// and the handedness of the axes.
static_assert(Vector3::Cross(Vector3::up, Vector3::forward) == Vector3::right);
static_assert(Vector2Int::one * 3 == Vector2Int(3, 3));

TEST(VectorNormalize, TinyAndInvalidVectorsGiveZero) {
    struct Case {
        Vector3 input, expected;
    };
    // A length of 1e-5 or less counts as zero, while 2e-5 still normalises. In the 1e30 case a
    // float squared length would be infinite, and dividing by it would give zero instead of
    // 0.7071.
    const Case cases[] = {
        {{0, 0, 1e-6f}, Vector3::zero},
        {{1e-5f, 0, 0}, Vector3::zero},  // length exactly at the threshold
        {{0, 2e-5f, 0}, Vector3::up},
        {{3, 4, 0}, {0.6f, 0.8f, 0}},
        {{1e30f, 1e30f, 0}, {0.70710678f, 0.70710678f, 0}},  // squared length overflows
        {{kNaN, 1, 0}, Vector3::zero},
        {{Mathf::Infinity, 0, 0}, Vector3::zero},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(mathtest::Full(c.input));
        EXPECT_TRUE(Near(c.input.Normalized(), c.expected, 1e-6f));
        Vector3 inPlace = c.input;
        inPlace.Normalize();
        EXPECT_TRUE(Near(inPlace, c.expected, 1e-6f));
        // The same table serves Vector2, so the x and y of each input must normalise to the x and
        // y expected. An input such as (0, 3, 4) would break this: its flat part gives (0, 1), not
        // (0, 0.6).
        const Vector2 flat = c.input.ToVector2();
        EXPECT_TRUE(Near(flat.Normalized(), c.expected.ToVector2(), 1e-6f));
    }
}

TEST(VectorAngle, UnsignedAndSignedFollowTheRotationConvention) {
    EXPECT_NEAR(Vector3::Angle(Vector3::forward, Vector3::right), 90.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Angle(Vector3::forward, Vector3::back), 180.0f, 1e-5f);
    EXPECT_EQ(Vector3::Angle(Vector3::forward, Vector3::forward * 5.0f), 0.0f);
    // A vector too short to normalise has no direction, and the angle is then defined as 0 instead
    // of NaN or 90.
    EXPECT_EQ(Vector3::Angle(Vector3::zero, Vector3::up), 0.0f);
    EXPECT_EQ(Vector3::Angle(Vector3(0, 0, 1e-6f), Vector3::up), 0.0f);
    // The cosine of 1e-4 radians is about 1 - 5e-9, which rounds to 1 in a float, so acos would
    // answer 0 for this pair.
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {1, 1e-4f, 0}), 0.0057295779f, 1e-6f);  // no acos plateau

    // Yaw +90 turns forward into right, so forward -> right is +90 about up.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f, 1e-5f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::right, Vector3::forward, Vector3::up), -90.0f, 1e-5f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::right, Vector3::forward, Vector3::down), 90.0f, 1e-5f);
    const Vector3 axis = Vector3(1, 2, -1).Normalized();
    // The start vector must be perpendicular to the axis. Otherwise it would sweep a cone, and the
    // angle between from and to would be smaller than the rotation.
    const Vector3 from = Vector3::ProjectOnPlane({3, 0, 1}, axis);
    // The samples stay strictly between -180 and 180, since at a half turn both signs describe the
    // same rotation.
    for (float degrees : {-170.0f, -90.0f, -10.0f, 0.5f, 45.0f, 179.0f}) {
        SCOPED_TRACE(degrees);
        const Vector3 to = Quaternion::AngleAxis(degrees, axis) * from;
        EXPECT_NEAR(Vector3::SignedAngle(from, to, axis), degrees, 1e-3f);
    }

    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f, 1e-5f);  // counter-clockwise
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f, 1e-5f);
    EXPECT_NEAR(Vector2::Angle(Vector2::up, Vector2::right), 90.0f, 1e-5f);
    EXPECT_EQ(Vector2::Angle(Vector2::zero, Vector2::right), 0.0f);
}

TEST(VectorOperations, DegenerateInputHasDefinedResults) {
    EXPECT_TRUE(Vector3::Project({1, 2, 3}, Vector3::zero) == Vector3::zero);
    // A zero normal removes nothing. Together with the zero from Project above, the two parts
    // still add up to the input.
    EXPECT_TRUE(Vector3::ProjectOnPlane({1, 2, 3}, Vector3::zero) == Vector3(1, 2, 3));
    EXPECT_TRUE(Near(Vector3::Project({1, 2, 3}, {0, 5, 0}), Vector3(0, 2, 0)));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane({1, 2, 3}, {0, 5, 0}), Vector3(1, 0, 3)));
    EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::up), Vector3(1, 1, 0)));
    // Length 5 cut to 2 scales each component by 0.4, which gives (1.2, 1.6, 0).
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({3, 4, 0}, 2), Vector3(1.2f, 1.6f, 0)));
    EXPECT_TRUE(Vector3::ClampMagnitude({3, 4, 0}, 10) == Vector3(3, 4, 0));
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::zero, {10, 0, 0}, 3), Vector3(3, 0, 0)));
    EXPECT_TRUE(Vector3::MoveTowards(Vector3::zero, {1, 0, 0}, 3) == Vector3(1, 0, 0));  // no overshoot
    // Lerp clamps the factor 2 to 1 and stops at the end point; LerpUnclamped carries on to (2, 2,
    // 2).
    EXPECT_TRUE(Vector3::Lerp(Vector3::zero, Vector3::one, 2) == Vector3::one);
    EXPECT_TRUE(Vector3::LerpUnclamped(Vector3::zero, Vector3::one, 2) == Vector3(2, 2, 2));
    EXPECT_TRUE(Vector2::Perpendicular({1, 2}) == Vector2(-2, 1));
    EXPECT_TRUE(Vector3::Scale({1, 2, 3}, {2, 0, -1}) == Vector3(2, 0, -3));
    EXPECT_THROW((void)Vector3::one[3], std::out_of_range);
}

TEST(VectorOperations, SlerpTurnsDirectionAndBlendsLength) {
    // Lengths 1 and 3 blend to 2 at the halfway point, while the direction turns half of the 90
    // degrees.
    const Vector3 mid = Vector3::Slerp(Vector3::right, Vector3::forward * 3.0f, 0.5f);
    EXPECT_NEAR(mid.Magnitude(), 2.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Angle(mid, Vector3::right), 45.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(mid, Vector3::forward), 45.0f, 1e-4f);
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::right, Vector3::forward, 1.5f), Vector3::forward));
    // Opposite directions: the midpoint is some perpendicular of the same length.
    const Vector3 across = Vector3::Slerp(Vector3::up, Vector3::down, 0.5f);
    EXPECT_NEAR(across.Magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(across, Vector3::up), 0.0f, 1e-5f);
}

TEST(VectorOperations, SmoothDampArrivesWithoutOvershoot) {
    Vector3 position = Vector3::zero, velocity = Vector3::zero;
    const Vector3 target(4, -2, 7);
    for (int frame = 0; frame < 300; ++frame) {
        // The velocity is carried from frame to frame through the reference, so it must be the
        // same variable on each call. 300 frames of 1/60 s make 5 s, or 20 smoothing times.
        position = Vector3::SmoothDamp(position, target, velocity, 0.25f, Mathf::Infinity, 1.0f / 60.0f);
        // Motion starts at the origin, so target is also the direction of travel, and a negative
        // dot product means the position has gone past it.
        ASSERT_GE(Vector3::Dot(target - position, target), -1e-4f);  // never past the target
    }
    EXPECT_TRUE(Near(position, target, 1e-3f));
    velocity = Vector3::one;
    // With no time elapsed, both position and velocity must come back unchanged; dividing by the
    // time step would produce NaN here.
    EXPECT_TRUE(Vector3::SmoothDamp(position, target, velocity, 0.25f, 10, 0) == position);
    EXPECT_TRUE(velocity == Vector3::one);
}

TEST(VectorConversions, DropAndAddComponents) {
    EXPECT_TRUE(Vector3(Vector2(1, 2)) == Vector3(1, 2, 0));
    EXPECT_TRUE(Vector2(Vector3(1, 2, 3)) == Vector2(1, 2));
    EXPECT_TRUE(Vector2(1, 2).ToVector3() == Vector3(1, 2, 0));
    EXPECT_TRUE(Vector3(1, 2, 3).ToVector2() == Vector2(1, 2));
    EXPECT_TRUE(Vector4(Vector3(1, 2, 3), 1).ToVector3() == Vector3(1, 2, 3));
    EXPECT_EQ(engine::ToString(Vector3(1, -2.5f, 0.126f)), "(1.00, -2.50, 0.13)");
    EXPECT_EQ(engine::ToString(Vector2(1234567, 0)), "(1234567.00, 0.00)");
    EXPECT_EQ(engine::ToString(Vector3Int(-1, 0, INT_MAX)), "(-1, 0, 2147483647)");
    // Exact equality is value semantics, not a tolerance.
    EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1, 2, 3.0000005f));
}

TEST(IntVectors, ArithmeticWrapsInsteadOfOverflowing) {
    EXPECT_TRUE(Vector2Int(INT_MAX, INT_MIN) + Vector2Int(1, -1) == Vector2Int(INT_MIN, INT_MAX));
    EXPECT_TRUE(Vector2Int(INT_MIN, 0) - Vector2Int(1, 0) == Vector2Int(INT_MAX, 0));
    // INT_MAX * 2 is 2^32 - 2, which wraps to -2.
    EXPECT_TRUE(Vector2Int(INT_MAX, 3) * 2 == Vector2Int(-2, 6));
    EXPECT_TRUE(-Vector2Int(INT_MIN, 5) == Vector2Int(INT_MIN, -5));
    EXPECT_EQ(Vector2Int(65536, 0).SqrMagnitude(), 0);  // 2^32 wraps to 0
    // 46341 is the smallest integer whose square, 2147488281, exceeds INT_MAX. Subtracting 2^32
    // gives -2147479015.
    EXPECT_EQ(Vector2Int(46341, 0).SqrMagnitude(), -2147479015);
    // Magnitude and Distance must not go through the wrapped integer results: the difference in
    // the next check, 2^32 - 1, would wrap to -1. Floats of this size are 256 apart, hence the
    // wide tolerance.
    EXPECT_NEAR(Vector2Int(INT_MAX, INT_MAX).Magnitude(), 3037000499.0f, 1e3f);
    EXPECT_NEAR(Vector2Int::Distance({INT_MIN, 0}, {INT_MAX, 0}), 4294967295.0f, 1e3f);
    Vector3Int v(INT_MAX, INT_MIN, 7);
    v += Vector3Int::one;
    v *= 3;
    // Adding one gives (INT_MIN, INT_MIN + 1, 8). Tripling INT_MIN wraps back to INT_MIN, and the
    // other two become INT_MIN + 3 and 24.
    EXPECT_TRUE(v == Vector3Int(INT_MIN, INT_MIN + 3, 24));
    EXPECT_EQ(Vector3Int(65536, 65536, 1).SqrMagnitude(), 1);
}

TEST(IntVectors, FromFloatsRoundsAndSaturates) {
    // Exact halves give 2 and -2 here, unlike std::round, which goes away from zero to 3 and -3.
    EXPECT_TRUE(Vector2Int::RoundToInt({2.5f, -2.5f}) == Vector2Int(2, -2));
    EXPECT_TRUE(Vector2Int::FloorToInt({2.5f, -2.5f}) == Vector2Int(2, -3));
    EXPECT_TRUE(Vector2Int::CeilToInt({2.5f, -2.5f}) == Vector2Int(3, -2));
    // NaN becomes 0 and values out of range stop at the nearest int limit. A plain cast of either
    // would be undefined behaviour.
    EXPECT_TRUE(Vector2Int::RoundToInt({kNaN, 1e20f}) == Vector2Int(0, INT_MAX));
    EXPECT_TRUE(Vector3Int::FloorToInt({-1e20f, 0.5f, kNaN}) == Vector3Int(INT_MIN, 0, 0));
    EXPECT_TRUE(Vector3Int(1, -2, 3).ToVector3() == Vector3(1, -2, 3));
    EXPECT_TRUE(Vector2Int::Min({1, 5}, {3, -2}) == Vector2Int(1, -2));
    // The repeated {0, 0} must be dropped while {0, 1} and {1, 0} stay apart, so hash and equality
    // have to agree and component order has to count.
    const std::unordered_set<Vector2Int> cells = {{0, 0}, {0, 1}, {1, 0}, {0, 0}};
    EXPECT_EQ(cells.size(), 3u);
    EXPECT_TRUE(Vector3Int::Max({1, 5, 0}, {3, -2, 0}) == Vector3Int(3, 5, 0));
}

}  // namespace
