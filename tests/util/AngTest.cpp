// The angle helpers Ang (degrees, wrapping at 360).
#include <gtest/gtest.h>

#include <cmath>

#include "util/Ang.h"

namespace {

using engine::Vector3;

// The second argument of Rep is where the 360-degree window starts, and the flag says whether it
// extends up or down. From 90 upwards, -30 becomes 330; from 0 downwards, 10 becomes -350.
TEST(AngWrap, RepDisAndIsNearTable) {
    EXPECT_EQ(Ang::Rep(370, 0, true), 10.0f);
    EXPECT_EQ(Ang::Rep(10, 0, false), -350.0f);
    EXPECT_EQ(Ang::Rep(-30, 90, true), 330.0f);
    // The sign gives the direction of the shorter way from the first angle to the second: up 20
    // here, down 20 when they are swapped.
    EXPECT_EQ(Ang::Dis(350, 10), 20.0f);
    EXPECT_EQ(Ang::Dis(10, 350), -20.0f);
    // Exactly half a turn is equally short both ways and comes out positive here.
    EXPECT_EQ(Ang::Dis(0, 180), 180.0f);
    EXPECT_EQ(Ang::Dis(720, 30), 30.0f);
    // The flag picks the direction of travel, and the answer is whether that way is the short one.
    // Going up from 350 to 10 takes 20 degrees, from 10 to 350 it takes 340. An upward half turn
    // doesn't count as short.
    EXPECT_TRUE(Ang::IsNear(350, 10, true));
    EXPECT_FALSE(Ang::IsNear(10, 350, true));
    EXPECT_TRUE(Ang::IsNear(10, 350, false));
    EXPECT_FALSE(Ang::IsNear(0, 180, true));
}

TEST(AngWrap, DisStaysWithinHalfATurn) {
    for (float a = -1000; a <= 1000; a += 37.3f)
        for (float b = -1000; b <= 1000; b += 41.9f) {
            const float d = Ang::Dis(a, b);
            ASSERT_TRUE(d >= -180.0f && d <= 180.0f) << a << " " << b << " -> " << d;
            // a + d points the same way as b.
            ASSERT_NEAR(std::remainder(a + d - b, 360.0f), 0.0f, 1e-2f) << a << " " << b;
        }
}

// On the long arc the result is the opposite of lying on it. Going up from 10 to 350, 180 is on
// the arc and gives false, while 5 is off it and gives true. The ends belong to the arc, so they
// give false too.
TEST(AngBetween, DirectedFormInvertsOnTheLongArc) {
    struct Case {
        float f, a, b;
        bool cw, expected;
    };
    const Case cases[] = {
        {5, 350, 10, true, true},     // short arc across 0
        {180, 350, 10, true, false},
        {350, 350, 10, true, true},   // ends included on the short arc
        {180, 10, 350, true, false},  // long arc: the answer is about the short one
        {5, 10, 350, true, true},
        {10, 10, 350, true, false},   // ends excluded then
        {5, 10, 350, false, true},    // travelling down from 10 to 350 is short
        {20, 10, 350, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ang::IsBet(c.f, c.a, c.b, c.cw), c.expected) << c.f << " " << c.a << " " << c.b << " " << c.cw;
}

// Order of the ends and full turns make no difference: 405 counts as 45. Equal ends leave an arc
// of one angle, which contains 30 but not 31.
TEST(AngBetween, UndirectedFormTestsTheShorterArc) {
    struct Case {
        float f, a, b;
        bool expected;
    };
    const Case cases[] = {
        {170, 0, 90, false},  // the two-difference rule called this between
        {45, 0, 90, true},   {0, 0, 90, true},    {90, 0, 90, true},  {-45, 0, 90, false},
        {45, 90, 0, true},   {5, 350, 10, true},  {5, 10, 350, true}, {180, 10, 350, false},
        {405, 0, 90, true},  {30, 30, 30, true},  {31, 30, 30, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Ang::IsBet(c.f, c.a, c.b), c.expected) << c.f << " " << c.a << " " << c.b;
    // Away from the ends it agrees with the directed form taken along the shorter arc.
    for (float a = -360; a <= 360; a += 47)
        for (float b = -360; b <= 360; b += 53)
            for (float f = -360; f <= 360; f += 7.5f) {
                // A positive difference means the shorter arc runs upwards from a, so the directed
                // form is asked about the same arc.
                const bool cw = Ang::Dis(a, b) >= 0;
                // Near half a turn, rounding could decide which arc is shorter, and at the ends a
                // tiny error could flip either answer, so those combinations are skipped.
                if (std::fabs(Ang::Dis(a, b)) >= 179 || std::fabs(Ang::Dis(f, a)) < 0.1f ||
                    std::fabs(Ang::Dis(f, b)) < 0.1f)
                    continue;
                ASSERT_EQ(Ang::IsBet(f, a, b), Ang::IsBet(f, a, b, cw)) << f << " " << a << " " << b;
            }
}

// The result is numbered from the start of the arc, not brought back below 360. The arc from 350
// to 10 runs from 350 to 370, so 0 becomes 360, and 20 becomes 380, which is cut to 370.
TEST(AngClamp, ClampsToTheShorterArcInItsOwnNumbering) {
    EXPECT_EQ(Ang::Clamp(0, 350, 10), 360.0f);
    EXPECT_EQ(Ang::Clamp(5, 350, 10), 365.0f);
    EXPECT_EQ(Ang::Clamp(50, 0, 90), 50.0f);
    EXPECT_EQ(Ang::Clamp(120, 0, 90), 90.0f);
    EXPECT_EQ(Ang::Clamp(20, 10, 350), 370.0f);  // arc from 350 up to 370
    EXPECT_EQ(Ang::Clamp(180, 90, 0), 90.0f);
}

// Lerp keeps counting past 360 and limits its factor to 1: 350 + 20 * 0.5 = 360, and a factor of 2
// stops at 370. Downwards the way is 340 long, so half of it ends at 180. Move returns the target
// itself once the step covers the distance, hence 10 and not 370.
TEST(AngInterpolation, LerpAndMoveTheShortOrTheChosenWay) {
    EXPECT_EQ(Ang::Lerp(350, 10, 0.5f), 360.0f);
    EXPECT_EQ(Ang::Lerp(350, 10, 2), 370.0f);
    EXPECT_EQ(Ang::Lerp(350, 10, 0.5f, false), 180.0f);
    EXPECT_EQ(Ang::Lerp(350, 10, 0.5f, true), 360.0f);
    EXPECT_EQ(Ang::Move(350, 10, 5), 355.0f);
    EXPECT_EQ(Ang::Move(350, 10, 30), 10.0f);
    EXPECT_EQ(Ang::Move(350, 10, 5, false), 345.0f);
    EXPECT_EQ(Ang::Move(350, 10, 400, false), 10.0f);
}

// With true, the angle is mirrored as 90 - a and then wrapped: 180 gives -90, so 270. With false,
// -90 is only wrapped.
TEST(AngDirections, OrvaOrRealAndLookDirections) {
    EXPECT_EQ(Ang::OrvaOrReal(0, true), 90.0f);
    EXPECT_EQ(Ang::OrvaOrReal(90, true), 0.0f);
    EXPECT_EQ(Ang::OrvaOrReal(-90, false), 270.0f);
    EXPECT_EQ(Ang::OrvaOrReal(180, true), 270.0f);
    // Height is ignored when looking down: only x and z count. With true, 0 points along +z; with
    // false, angles start at +x, so -z is 270.
    EXPECT_NEAR(Ang::LookDown(Vector3(1, 5, 1), Vector3(1, 0, 3), true), 0.0f, 1e-4f);   // along +z
    EXPECT_NEAR(Ang::LookDown(Vector3(0, 0, 0), Vector3(2, 9, 0), true), 90.0f, 1e-4f);  // along +x
    EXPECT_NEAR(Ang::LookDown(Vector3(0, 0, 0), Vector3(0, 0, -1), false), 270.0f, 1e-4f);
    EXPECT_NEAR(Ang::LookForward(Vector3(0, 0, 0), Vector3(0, 1, 7), false), 90.0f, 1e-4f);
    // A length of 2 at 90 degrees lands on +z, the same numbering LookDown uses with false.
    const Vector3 p = Ang::V3(2, 90);
    EXPECT_NEAR(p.x, 0, 1e-5f);
    EXPECT_EQ(p.y, 0);
    EXPECT_NEAR(p.z, 2, 1e-5f);
}

}  // namespace
