// The vector helpers V2, V2I, V3, V3I and V4.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "util/V2.h"
#include "util/V2I.h"
#include "util/V3.h"
#include "util/V3I.h"
#include "util/V4.h"

namespace {

using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;
using engine::Vector3Int;
using engine::Vector4;

// Infinity equals itself, so results can be compared with it directly; NaN doesn't and needs
// isnan.
constexpr float kInf = std::numeric_limits<float>::infinity();

void ExpectNear(const Vector3& actual, const Vector3& expected, float eps = 1e-5f) {
    EXPECT_TRUE(engine::ApproxEqual(actual, expected, eps))
        << engine::ToString(actual) << " vs " << engine::ToString(expected);
}

// The capital letters of a name tell which components are replaced, and the new values follow in
// that order. The rest are copied from the input, as with z = 3 under Xyw.
TEST(VectorReplace, ReplacesOnlyTheNamedComponentsInLetterOrder) {
    const Vector3 v(1, 2, 3);
    EXPECT_EQ(V3::X(v, 9), Vector3(9, 2, 3));
    EXPECT_EQ(V3::Z(v, 9), Vector3(1, 2, 9));
    EXPECT_EQ(V3::Xz(v, 7, 8), Vector3(7, 2, 8));
    EXPECT_EQ(V3::Yz(v, 7, 8), Vector3(1, 7, 8));
    EXPECT_EQ(V2::Y(Vector2(1, 2), 5), Vector2(1, 5));
    EXPECT_EQ(V2I::X(Vector2Int(1, 2), 5), Vector2Int(5, 2));
    EXPECT_EQ(V3I::Xy(Vector3Int(1, 2, 3), 7, 8), Vector3Int(7, 8, 3));
    const Vector4 w(1, 2, 3, 4);
    EXPECT_EQ(V4::Xyw(w, 7, 8, 9), Vector4(7, 8, 3, 9));
    EXPECT_EQ(V4::Yzw(w, 7, 8, 9), Vector4(1, 7, 8, 9));
    EXPECT_EQ(V4::Zw(w, 7, 8), Vector4(1, 2, 7, 8));
    EXPECT_EQ(V4::W(w, 0), Vector4(1, 2, 3, 0));
}

TEST(VectorArithmetic, IntegerQuotientsTruncateAndZeroDivisorsGiveZero) {
    // 7 / 2 drops its fraction and gives 3, while the zero divisor in y gives 0 where a plain
    // integer division would be undefined.
    EXPECT_EQ(V2I::Div(Vector2Int(7, -7), Vector2Int(2, 0)), Vector2Int(3, 0));
    // Truncation goes toward zero: -3.5 becomes -3, not -4.
    EXPECT_EQ(V2I::Div(Vector2Int(-7, 7), Vector2Int(2, -2)), Vector2Int(-3, -3));
    // INT_MIN / -1 overflows: it wraps instead of trapping.
    EXPECT_EQ(V3I::Div(Vector3Int(INT_MIN, 0, 5), Vector3Int(-1, 0, 0)), Vector3Int(INT_MIN, 0, 0));
    // Products wrap as 32-bit values.
    EXPECT_EQ(V2I::Mul(Vector2Int(INT_MAX, 3), Vector2Int(2, -4)), Vector2Int(-2, -12));
    // 65536 * 65536 is 2^32, whose low 32 bits are all zero, so x becomes 0.
    EXPECT_EQ(V3I::Mul(Vector3Int(65536, 1, 2), Vector3Int(65536, 1, 3)), Vector3Int(0, 1, 6));
}

TEST(VectorArithmetic, FloatQuotientsByZeroGiveInfinitiesOrNaN) {
    // Unlike the integer helpers, the float quotient follows IEEE rules: 1 / 0 and -1 / 0 give
    // signed infinities, and 0 / 0 gives NaN.
    const Vector3 q = V3::Div(Vector3(1, -1, 0), Vector3(0, 0, 0));
    EXPECT_EQ(q.x, kInf);
    EXPECT_EQ(q.y, -kInf);
    EXPECT_TRUE(std::isnan(q.z));
    EXPECT_EQ(V2::Div(Vector2(6, 1), Vector2(3, 4)), Vector2(2, 0.25f));
    EXPECT_EQ(V4::Div(Vector4(6, 1, 0, 8), Vector4(3, 4, 1, -2)), Vector4(2, 0.25f, 0, -4));
    EXPECT_EQ(V4::Mul(Vector4(1, 2, 3, 4), Vector4(2, 2, 2, 0.5f)), Vector4(2, 4, 6, 2));
}

TEST(V3Products, ArrayProductOfNoneOneAndMany) {
    // An empty list gives zero, not the neutral (1, 1, 1) that a running product would start from.
    EXPECT_EQ(V3::Mul(std::vector<Vector3>{}), Vector3(0, 0, 0));
    EXPECT_EQ(V3::Mul(std::vector<Vector3>{{2, 3, 4}}), Vector3(2, 3, 4));
    // Multiplied per component: 2 * 1 * 3 = 6, 3 * -1 * 1 = -3 and 4 * 0.5 * 2 = 4.
    EXPECT_EQ(V3::Mul({Vector3(2, 3, 4), Vector3(1, -1, 0.5f), Vector3(3, 1, 2)}), Vector3(6, -3, 4));
}

TEST(V3Bounds, BoundingBoxOfAListOrUntouchedWhenEmpty) {
    // The starting values are unlike any computed box, so the first call can be seen to leave them
    // alone.
    Vector3 min(7, 7, 7), max(8, 8, 8);
    V3::LisMinMax(std::vector<Vector3>{}, min, max);
    EXPECT_EQ(min, Vector3(7, 7, 7));
    EXPECT_EQ(max, Vector3(8, 8, 8));
    // The old contents must not take part: had max started from 8, it would have stayed 8 instead
    // of becoming (3, 5, 4).
    V3::LisMinMax(std::vector<Vector3>{{1, 5, -2}, {3, 0, 4}}, min, max);
    EXPECT_EQ(min, Vector3(1, 0, -2));
    EXPECT_EQ(max, Vector3(3, 5, 4));
}

TEST(V3Bounds, IsBetAcceptsEitherOrderAndClampTestsTheLowerBoundFirst) {
    // The bounds are reversed in y and equal in z. The value 3 between 3 and 3 passes, so the
    // limits themselves belong to the range.
    EXPECT_TRUE(V3::IsBet(Vector3(1, 2, 3), Vector3(0, 5, 3), Vector3(2, 0, 3)));
    EXPECT_FALSE(V3::IsBet(Vector3(1, 2, 3.01f), Vector3(0, 5, 3), Vector3(2, 0, 3)));
    EXPECT_FALSE(V3::IsBet(Vector3(-1, 2, 3), Vector3(0, 5, 3), Vector3(2, 0, 3)));
    EXPECT_EQ(V3::Clamp(Vector3(-1, 9, 0.5f), Vector3(0, 0, 0), Vector3(1, 1, 1)), Vector3(0, 1, 0.5f));
    // Reversed bounds: below a gives a, otherwise above b gives b.
    EXPECT_EQ(V3::Clamp(Vector3(6, 3, -1), Vector3(5, 5, 5), Vector3(0, 0, 0)), Vector3(0, 5, 5));
}

TEST(V3Degenerate, TinyAndZeroInputFollowTheFixedRules) {
    // A length of 0.000001 counts as zero and gives the zero vector, while 0.0001 on the next line
    // is still normalised.
    EXPECT_EQ(V3::Nor(Vector3(0, 0, 0.000001f)), Vector3(0, 0, 0));
    ExpectNear(V3::Nor(Vector3(0, 0, 0.0001f)), Vector3(0, 0, 1));
    // The square of 3e38 doesn't fit in a float. A length computed in plain float would be
    // infinite and the quotient zero, so the helper has to avoid that overflow.
    ExpectNear(V3::Nor(Vector3(3e38f, 3e38f, 0)), Vector3(0.70710677f, 0.70710677f, 0));
    // A zero vector has no direction. The angle is defined as 0 here instead of the NaN that
    // dividing by its length would give.
    EXPECT_EQ(V3::Ang(Vector3(0, 0, 0), Vector3(1, 0, 0)), 0.0f);
    EXPECT_EQ(V3::Ang(Vector3(1, 2, 3), Vector3(0, 0, 0)), 0.0f);
    EXPECT_EQ(V3::Project(Vector3(1, 2, 3), Vector3(0, 0, 0)), Vector3(0, 0, 0));
    // A zero normal removes nothing, so the vector comes back whole. With the zero projection
    // above, the two parts still add up to the input.
    EXPECT_EQ(V3::ProjectOnPlane(Vector3(1, 2, 3), Vector3(0, 0, 0)), Vector3(1, 2, 3));
    // The length is 5, so the vector is scaled by 2 / 5. At a limit of exactly 5, in the next
    // check, it stays unchanged.
    ExpectNear(V3::ClampMag(Vector3(3, 4, 0), 2), Vector3(1.2f, 1.6f, 0));
    EXPECT_EQ(V3::ClampMag(Vector3(3, 4, 0), 5), Vector3(3, 4, 0));
    // NaN isn't treated like a zero length: it passes through to the result.
    EXPECT_TRUE(std::isnan(V3::Ang(Vector3(NAN, 0, 0), Vector3(1, 0, 0))));
}

TEST(V3Operations, ProjectionsAnglesAndReflection) {
    // The length of the direction cancels out: the factor is (4 * 2) / (2 * 2) = 2, and 2 * (0, 2,
    // 0) gives (0, 4, 0).
    ExpectNear(V3::Project(Vector3(3, 4, 5), Vector3(0, 2, 0)), Vector3(0, 4, 0));
    ExpectNear(V3::ProjectOnPlane(Vector3(3, 4, 5), Vector3(0, 2, 0)), Vector3(3, 0, 5));
    // The dot product is -1, so twice the normal is added and y goes from -1 to 1.
    EXPECT_EQ(V3::Reflect(Vector3(1, -1, 0), Vector3(0, 1, 0)), Vector3(1, 1, 0));
    EXPECT_NEAR(V3::Ang(Vector3(1, 0, 0), Vector3(0, 0, 3)), 90.0f, 1e-4f);
    EXPECT_NEAR(V3::Ang(Vector3(1, 0, 0), Vector3(-2, 0, 0)), 180.0f, 1e-4f);
    // (1, 0, 0) x (0, 0, 1) = (0, -1, 0): negative about up, positive about down.
    EXPECT_NEAR(V3::SignAng(Vector3(1, 0, 0), Vector3(0, 0, 1), Vector3(0, 1, 0)), -90.0f, 1e-4f);
    // Reversing the axis changes only the sign of the angle, not its size.
    EXPECT_NEAR(V3::SignAng(Vector3(1, 0, 0), Vector3(0, 0, 1), Vector3(0, -1, 0)), 90.0f, 1e-4f);
    // Axis perpendicular to the cross product counts as positive.
    EXPECT_NEAR(V3::SignAng(Vector3(1, 0, 0), Vector3(0, 0, 1), Vector3(1, 0, 0)), 90.0f, 1e-4f);
    EXPECT_EQ(V3::Dot(Vector3(1, 2, 3), Vector3(4, 5, 6)), 32.0f);
    EXPECT_EQ(V3::Cross(Vector3(1, 0, 0), Vector3(0, 1, 0)), Vector3(0, 0, 1));
    EXPECT_EQ(V3::Mag(Vector3(2, 3, 6)), 7.0f);
    // The difference is (2, 3, 6), with squares 4 + 9 + 36 = 49 and so a length of exactly 7.
    EXPECT_EQ(V3::Dis(Vector3(1, 1, 1), Vector3(3, 4, 7)), 7.0f);
}

TEST(V3Interpolation, LerpClampsUnLerpExtrapolatesDegLerpPerComponent) {
    EXPECT_EQ(V3::Lerp(Vector3(0, 0, 0), Vector3(10, 20, 30), 1.5f), Vector3(10, 20, 30));
    EXPECT_EQ(V3::Lerp(Vector3(0, 0, 0), Vector3(10, 20, 30), -1), Vector3(0, 0, 0));
    EXPECT_EQ(V3::UnLerp(Vector3(0, 0, 0), Vector3(10, 20, 30), 1.5f), Vector3(15, 30, 45));
    const std::vector<Vector3> control{{0, 0, 4}, {10, 20, 4}, {0, 0, 4}};
    // The three points act as Bezier control points with the weights 0.25, 0.5 and 0.25 at t =
    // 0.5. For x this gives 0.5 * 10 = 5, and the constant z stays 4.
    ExpectNear(V3::DegLerp(0.5f, control), Vector3(5, 10, 4));
    EXPECT_EQ(V3::DegLerp(0.5f, std::vector<Vector3>{}), Vector3(0, 0, 0));
    // Parameters outside 0 to 1 are clamped, so 2 gives the last control point and -1 the first.
    EXPECT_EQ(V3::DegLerp(2.0f, control), Vector3(0, 0, 4));
    EXPECT_EQ(V3::DegLerp(-1.0f, {Vector3(1, 2, 3), Vector3(4, 5, 6)}), Vector3(1, 2, 3));
}

TEST(V3Interpolation, MoveStopsAtTheTargetAndNegativeStepsMoveAway) {
    const Vector3 a(0, 0, 0), b(0, 0, 10);
    EXPECT_EQ(V3::Move(a, b, 3), Vector3(0, 0, 3));
    // A step equal to the distance and a longer one both end exactly on b, without overshooting.
    EXPECT_EQ(V3::Move(a, b, 10), b);
    EXPECT_EQ(V3::Move(a, b, 11), b);
    // A negative step goes away from the target along the same line.
    EXPECT_EQ(V3::Move(a, b, -2), Vector3(0, 0, -2));
    EXPECT_EQ(V3::Move(b, b, -2), b);  // no direction to move along
}

TEST(V3Interpolation, SlerpAndRotTurnAlongTheGreatCircle) {
    const Vector3 a(1, 0, 0), b(0, 0, 2);
    const float h = std::sqrt(0.5f);
    // Direction and length are blended separately: halfway round the 90 degrees, with a length
    // midway between 1 and 2.
    ExpectNear(V3::Slerp(a, b, 0.5f), Vector3(h, 0, h) * 1.5f);
    ExpectNear(V3::Slerp(a, b, 3.0f), b);
    // Without clamping, t = 2 turns 180 degrees and extends the length to 1 + 2 * 1 = 3.
    ExpectNear(V3::UnSlerp(a, b, 2.0f), Vector3(-1, 0, 0) * 3.0f, 1e-4f);
    // A quarter of the way round and half a unit longer.
    ExpectNear(V3::Rot(a, b, 3.14159265f / 4, 0.5f), Vector3(h, 0, h) * 1.5f);
    // Both limits, the angle in radians and the change of length, are larger than the gap, so the
    // result stops at b.
    ExpectNear(V3::Rot(a, b, 10, 10), b);
    // Opposite directions still turn, about some perpendicular axis.
    const Vector3 turned = V3::Rot(a, Vector3(-1, 0, 0), 3.14159265f / 2, 0);
    // The axis is left open, so the checks use only what holds for any perpendicular one: after a
    // quarter turn the result is at a right angle to a and, with no length change allowed, still
    // has length 1.
    EXPECT_NEAR(V3::Dot(turned, a), 0.0f, 1e-5f);
    EXPECT_NEAR(V3::Mag(turned), 1.0f, 1e-5f);
    // A zero vector has no direction: it moves straight.
    EXPECT_EQ(V3::Rot(Vector3(0, 0, 0), b, 1, 0.5f), Vector3(0, 0, 0.5f));
}

TEST(V3Operations, OrthoNorBuildsAnOrthonormalFrame) {
    struct Case {
        Vector3 nor, tangent, binor;
    };
    // The cases cover skewed input, vectors that are all parallel, all zero input, and a missing
    // third vector. Where nothing remains after removing the part along nor, a perpendicular
    // direction has to be made up.
    const Case cases[] = {
        {{0, 2, 0}, {1, 1, 0}, {1, 1, 1}},
        {{1, 1, 1}, {1, 1, 1}, {2, 2, 2}},  // tangent and binor along nor
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}},  // nothing to start from
        {{0, 0, 5}, {3, 0, 1}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        // OrthoNor overwrites its arguments, so it works on copies and the trace below can still
        // show the original input.
        Vector3 n = c.nor, t = c.tangent, bi = c.binor;
        V3::OrthoNor(n, t, bi);
        SCOPED_TRACE(engine::ToString(c.nor));
        EXPECT_NEAR(V3::Mag(n), 1, 1e-5f);
        EXPECT_NEAR(V3::Mag(t), 1, 1e-5f);
        EXPECT_NEAR(V3::Mag(bi), 1, 1e-5f);
        // Unit lengths and three zero dot products together make the frame orthonormal; the exact
        // directions are left open, since degenerate input permits many.
        EXPECT_NEAR(V3::Dot(n, t), 0, 1e-5f);
        EXPECT_NEAR(V3::Dot(n, bi), 0, 1e-5f);
        EXPECT_NEAR(V3::Dot(t, bi), 0, 1e-5f);
    }
    Vector3 n(0, 2, 0), t(1, 1, 0);
    V3::OrthoNor(n, t);
    EXPECT_EQ(n, Vector3(0, 1, 0));
    // Removing the part of (1, 1, 0) along the normalised y axis leaves (1, 0, 0).
    ExpectNear(t, Vector3(1, 0, 0));
}

}  // namespace
