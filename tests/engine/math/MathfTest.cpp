/*
 * Pins down the scalar math helpers at the inputs where they are easiest to get wrong: ties,
 * values beyond the int range, NaN, infinities, reversed ranges and angles across the 0/360 seam.
 * Most tests are direct calls with known answers. The SmoothDamp test instead simulates frames,
 * feeding each result and velocity into the next call.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"

namespace {

using engine::Mathf;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Mixed float and int literals pick the float forms; all-int calls the int forms.
static_assert(Mathf::Clamp(1.5f, 0, 1) == 1.0f);
// As static assertions these also prove that the functions can run at compile time.
static_assert(Mathf::Max(0.5f, 1) == 1.0f);
static_assert(Mathf::Min(3, 4) == 3);
static_assert(Mathf::Clamp(7, 0, 5) == 5);

TEST(MathfRounding, HalvesGoToTheEvenNeighbour) {
    struct Case {
        float input, expected;
    };
    // The 0.49999997 row catches rounding done as floor(x + 0.5), because that sum rounds up to 1
    // in float. From 2^23 = 8388608 upwards every float is already whole, so 8388609 must come
    // back unchanged.
    const Case cases[] = {
        {2.5f, 2},   {3.5f, 4},          {-2.5f, -2},         {-3.5f, -4},         {0.5f, 0},
        {1.5f, 2},   {-0.5f, 0},         {0.49999997f, 0},    {2.6f, 3},           {-2.6f, -3},
        {-1.2f, -1}, {8388607.5f, 8388608}, {8388609.0f, 8388609}, {1e20f, 1e20f}, {0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(Mathf::Round(c.input), c.expected);
        // Casting 1e20 to int would be undefined behaviour in the test itself, so the int form is
        // compared only for results that fit.
        if (std::fabs(c.expected) < 1e9f) {
            EXPECT_EQ(Mathf::RoundToInt(c.input), static_cast<int>(c.expected));
        }
    }
    EXPECT_TRUE(std::isnan(Mathf::Round(kNaN)));
    EXPECT_EQ(Mathf::Round(-kInf), -kInf);
}

// A plain C++ cast is undefined for NaN and for values outside the int range, so these functions
// must settle such inputs before converting.
TEST(MathfRounding, FloatToIntSaturatesAndMapsNaNToZero) {
    struct Case {
        float input;
        int floor, ceil, round;
    };
    const Case cases[] = {
        {kNaN, 0, 0, 0},
        {kInf, INT_MAX, INT_MAX, INT_MAX},
        {-kInf, INT_MIN, INT_MIN, INT_MIN},
        {1e20f, INT_MAX, INT_MAX, INT_MAX},
        {-1e20f, INT_MIN, INT_MIN, INT_MIN},
        {2147483648.0f, INT_MAX, INT_MAX, INT_MAX},    // 2^31, one past INT_MAX
        {2147483520.0f, 2147483520, 2147483520, 2147483520},  // largest float below 2^31
        {-2147483648.0f, INT_MIN, INT_MIN, INT_MIN},   // exactly INT_MIN
        {-2147483904.0f, INT_MIN, INT_MIN, INT_MIN},   // next float below
        {-0.5f, -1, 0, 0},
        {1.5f, 1, 2, 2},
        {-7.0f, -7, -7, -7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(Mathf::FloorToInt(c.input), c.floor);
        EXPECT_EQ(Mathf::CeilToInt(c.input), c.ceil);
        EXPECT_EQ(Mathf::RoundToInt(c.input), c.round);
    }
    // INT_MIN has no positive counterpart in int.
    EXPECT_EQ(Mathf::Abs(INT_MIN), INT_MIN);  // wraps instead of overflowing
}

TEST(MathfWrapping, RepeatPingPongAndAngles) {
    // Repeat keeps the result in [0, length) even for negative input: -1 + 5 = 4, and 5 itself
    // wraps to 0.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 5), 4);
    EXPECT_FLOAT_EQ(Mathf::Repeat(7, 5), 2);
    EXPECT_FLOAT_EQ(Mathf::Repeat(5, 5), 0);
    // PingPong climbs to 2 and falls back to 0 over a period of 4. At 3 it is one step down from
    // the top, and 5 equals 1 in the next period.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1);
    EXPECT_FLOAT_EQ(Mathf::PingPong(5, 2), 1);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    // 540 wraps to 180, and a half turn is reported as +180, not -180.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 540), 180);
    // The difference is +20, so halfway is 350 + 10 = 360; the result is not wrapped to 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);  // the short way, not back through 180
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
    // The step exceeds the 20 degrees left, so the target itself is returned as 10, not 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 50), 10);
}

TEST(MathfInterpolation, ClampsWhereDocumented) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, -1), 0);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15);
    // A reversed range works too: (2.5 - 10) / (0 - 10) = 0.75.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 0, 2.5f), 0.75f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 0, -1), 1);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(3, 3, 7), 0);  // empty range: no division by zero
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 30), 10);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -10, 3), -3);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 2), 10);
    EXPECT_EQ(Mathf::Clamp(5, 10, 0), 10);  // lower bound tested first
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero counts as zero and gets sign +1.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

TEST(MathfSmoothDamp, ArrivesWithoutOvershootAndRespectsMaxSpeed) {
    float value = 0, velocity = 0;
    float previous = value;
    for (int frame = 0; frame < 300; ++frame) {
        // The velocity is passed by reference and carries the motion from call to call, so it must
        // not be reset between frames.
        value = Mathf::SmoothDamp(value, 10, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        ASSERT_LE(value, 10.0f);
        ASSERT_GE(value, previous);
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);

    value = 0, velocity = 0;
    for (int frame = 0; frame < 10; ++frame) {
        const float before = value;
        value = Mathf::SmoothDamp(value, 100, velocity, 0.1f, 2, 0.1f);
        // At a top speed of 2 and a step of 0.1 a frame may move at most 0.2; the small extra
        // allows for rounding.
        EXPECT_LE(value - before, 2 * 0.1f + 1e-5f);
    }

    // A paused frame changes nothing and produces no NaN.
    velocity = 3;
    // With a time step of zero a division by it would give NaN, so value and velocity must both
    // come back untouched.
    EXPECT_EQ(Mathf::SmoothDamp(4, 10, velocity, 0.3f, Mathf::Infinity, 0), 4.0f);
    EXPECT_EQ(velocity, 3.0f);
}

}  // namespace
