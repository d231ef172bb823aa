/*
 * Checks the numeric helpers of M, largely at their edges: empty input, NaN, overflow, reversed
 * ranges and ties. Tables of named results go through ExpectInts or ExpectFloats, which compare
 * exactly and carry on after a failing row. Results that pass through inexact roots or
 * trigonometry are mostly compared with EXPECT_NEAR instead. The tests share no fixture, and each
 * builds its own inputs.
 */
#include "util/M.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace {

// The results are computed while the braced list is built. Braces refuse to narrow a float to int,
// so a float result needs an explicit cast.
struct IntCase {
    const char* name;
    int got, expected;
};

struct FloatCase {
    const char* name;
    float got, expected;
};

void ExpectInts(std::initializer_list<IntCase> cases) {
    for (const IntCase& c : cases) EXPECT_EQ(c.got, c.expected) << c.name;
}

// Exact float comparison (bit-for-bit except that both NaN counts as equal).
void ExpectFloats(std::initializer_list<FloatCase> cases) {
    for (const FloatCase& c : cases) {
        // NaN is unequal to itself, so EXPECT_EQ would fail on a correct NaN.
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(c.got)) << c.name << " gave " << c.got;
        else
            EXPECT_EQ(c.got, c.expected) << c.name;
    }
}

}  // namespace

TEST(M, NumberTheory) {
    for (int n = 0; n <= 7; ++n) EXPECT_EQ(M::Fibonacci(n), (std::vector<int>{0, 1, 1, 2, 3, 5, 8, 13}[n])) << n;
    // Negative arguments fall back: Fibonacci returns its argument, Prime the first prime,
    // Factorial 1. F(46) is the last Fibonacci number that fits an int. Larger results wrap modulo
    // 2^32: 13! is 6227020800 and becomes 1932053504, and 65536 * 65537 is 2^32 + 65536, which
    // leaves 65536. 40! holds 38 factors of two, so its low 32 bits are all zero.
    ExpectInts({
        {"Fibonacci(-3)", M::Fibonacci(-3), -3},
        {"Fibonacci(46)", M::Fibonacci(46), 1836311903},
        {"Fibonacci(47) wraps", M::Fibonacci(47), static_cast<int>(2971215073u)},
        {"Prime(0)", M::Prime(0), 2},
        {"Prime(1)", M::Prime(1), 3},
        {"Prime(4)", M::Prime(4), 11},
        {"Prime(-5)", M::Prime(-5), 2},
        {"Prime(99)", M::Prime(99), 541},
        {"GCD(0, 7)", M::GCD(0, 7), 7},
        {"GCD(7, 0)", M::GCD(7, 0), 7},
        {"GCD(0, 0)", M::GCD(0, 0), 0},
        {"GCD(12, 18)", M::GCD(12, 18), 6},
        {"GCD(18, 12)", M::GCD(18, 12), 6},
        {"GCD(5, 5)", M::GCD(5, 5), 5},
        {"GCD(-4, 6)", M::GCD(-4, 6), 2},
        {"GCD(4, -6)", M::GCD(4, -6), 2},
        {"GCD(-4, -6)", M::GCD(-4, -6), 2},
        {"GCD(INT_MIN, 6)", M::GCD(INT_MIN, 6), 2},
        {"LCM(4, 6)", M::LCM(4, 6), 12},
        {"LCM(0, 5)", M::LCM(0, 5), 0},
        {"LCM(-4, 6)", M::LCM(-4, 6), 12},
        {"LCM(-4, -6)", M::LCM(-4, -6), 12},
        {"LCM(65536, 65537) wraps", M::LCM(65536, 65537), 65536},
        {"Factorial(-1)", M::Factorial(-1), 1},
        {"Factorial(1)", M::Factorial(1), 1},
        {"Factorial(5)", M::Factorial(5), 120},
        {"Factorial(12)", M::Factorial(12), 479001600},
        {"Factorial(13) wraps", M::Factorial(13), 1932053504},
        {"Factorial(40) wraps to 0", M::Factorial(40), 0},
    });
    EXPECT_FALSE(M::IsPrime(1));
    EXPECT_FALSE(M::IsPrime(-7));
    EXPECT_TRUE(M::IsPrime(2));
    EXPECT_TRUE(M::IsPrime(3));
    EXPECT_FALSE(M::IsPrime(4));
    EXPECT_FALSE(M::IsPrime(9));
    EXPECT_FALSE(M::IsPrime(25));
    // This is INT_MAX, where a trial loop testing i * i <= n in int would overflow.
    EXPECT_TRUE(M::IsPrime(2147483647));
    EXPECT_EQ(M::Permutation(5, 2), 20.0f);
    EXPECT_EQ(M::Combination(5, 2), 10.0f);
    EXPECT_EQ(M::Combination(6, 0), 1.0f);
}

TEST(M, QuadraticEquation) {
    struct Case {
        float a, b, c, x1, x2;
    };
    const float nan = M::NaN;
    // Rows with a = 0 fall back to the line: 2x - 4 = 0 gives 2, with NaN for the missing root. An
    // a of 0.0005 is treated as zero too. A double root fills both slots, and a negative
    // discriminant gives two NaNs.
    const Case cases[] = {
        {1, -3, 2, 2, 1}, {0, 2, -4, 2, nan}, {1, 0, 1, nan, nan}, {0, 0, 1, nan, nan},
        {1, -2, 1, 1, 1}, {0.0005f, 2, -4, 2, nan}, {2, 0, -8, 2, -2},
    };
    for (const Case& c : cases) {
        const engine::Vector2 r = M::QuadraticEquation(c.a, c.b, c.c);
        ExpectFloats({{"x1", r.x, c.x1}, {"x2", r.y, c.x2}});
    }
}

TEST(M, ComparisonsAndSteps) {
    EXPECT_TRUE(M::IsBet(2, 3, 1));
    EXPECT_TRUE(M::IsBet(3, 3, 1));
    EXPECT_FALSE(M::IsBet(3.5f, 3, 1));
    EXPECT_TRUE(M::Apx(1.0f, 1.0000001f));
    EXPECT_FALSE(M::Apx(1.0f, 1.001f));
    EXPECT_TRUE(M::Apx(1.0f, 1.001f, 0.01f));
    EXPECT_TRUE(M::IsZero(-0.1f, 0.1f));
    // For Near, 5 is 1 away from both 4 and 6, and the tie goes to the second. Move stops at its
    // target, since 1 + 1.5 would pass 2.
    ExpectFloats({
        {"Near tie gives b", M::Near(5, 4, 6), 6.0f},
        {"Near", M::Near(4.9f, 4, 6), 4.0f},
        {"Move arrives", M::Move(1, 2, 1.5f), 2.0f},
        {"Move steps", M::Move(1, 5, 1.5f), 2.5f},
        {"Move down", M::Move(1, -5, 1.5f), -0.5f},
        {"Remap", M::Remap(5, 0, 10, 100, 200), 150.0f},
        {"Dis", M::Dis(-1, 2), 3.0f},
        {"Ck", M::Ck(0), 273.15f},
        {"Cf", M::Cf(100), 212.0f},
        {"Fc", M::Fc(212), 100.0f},
        {"Kf", M::Kf(273.15f), 32.0f},
    });
}

TEST(M, WrappingAndRounding) {
    const float nan = M::NaN;
    // A negative length gives a negative result here: 1 - (-5) * floor(1 / -5) is 1 - 5 = -4. With
    // two bounds the range starts at the first: 7 in 2..4 is 2 + (5 mod 2) = 3. Round sends halves
    // to the even neighbour. The Base calls snap to offset + k * step: for 8.5, step 5 and offset
    // 1, (8.5 - 1) / 5 = 1.5 rounds to 2, giving 11.
    ExpectFloats({
        {"Rep(-1, 5)", M::Rep(-1, 5), 4.0f},
        {"Rep(7, 5)", M::Rep(7, 5), 2.0f},
        {"Rep(1, -5)", M::Rep(1, -5), -4.0f},
        {"Rep(7, 2, 4)", M::Rep(7, 2, 4), 3.0f},
        {"Rep(3, 0)", M::Rep(3, 0), nan},
        {"PingPong(3, 2)", M::PingPong(3, 2), 1.0f},
        {"PingPong(5, 2)", M::PingPong(5, 2), 1.0f},
        {"PingPong(1, -2)", M::PingPong(1, -2), -1.0f},
        {"PingPong(3, 1, 3)", M::PingPong(3, 1, 3), 3.0f},
        {"Round(2.5)", M::Round(2.5f), 2.0f},
        {"Round(3.5)", M::Round(3.5f), 4.0f},
        {"Round(-2.5)", M::Round(-2.5f), -2.0f},
        {"Round(-3.5)", M::Round(-3.5f), -4.0f},
        {"Round(2.4999999)", M::Round(2.4999998f), 2.0f},
        {"Sgn(-0.2)", M::Sgn(-0.2f), -1.0f},
        {"Sgn(0.3)", M::Sgn(0.3f), 1.0f},
        {"Sgn(0)", M::Sgn(0), 0.0f},
        {"Truncate(-1.7)", M::Truncate(-1.7f), -1.0f},
        {"Truncate(1.7)", M::Truncate(1.7f), 1.0f},
        {"BaseRound(7, 5, 1)", M::BaseRound(7, 5, 1), 6.0f},
        {"BaseRound(8.5, 5, 1) half to even", M::BaseRound(8.5f, 5, 1), 11.0f},
        {"BaseFloor(10, 4, 1)", M::BaseFloor(10, 4, 1), 9.0f},
        {"BaseCeil(10, 4, 1)", M::BaseCeil(10, 4, 1), 13.0f},
    });
    // Conversions saturate at the int limits and turn NaN into 0, cases where a plain cast is
    // undefined. RepIdx returns 0 for a count of zero, although no element exists there.
    ExpectInts({
        {"RepIdx(-1, 5)", M::RepIdx(-1, 5), 4},
        {"RepIdx(5, 5)", M::RepIdx(5, 5), 0},
        {"RepIdx(12, 5)", M::RepIdx(12, 5), 2},
        {"RepIdx(3, 0)", M::RepIdx(3, 0), 0},
        {"RoundInt(2.5)", M::RoundInt(2.5f), 2},
        {"RoundInt(NaN)", M::RoundInt(nan), 0},
        {"RoundInt(1e20)", M::RoundInt(1e20f), INT_MAX},
        {"FloorInt(-0.5)", M::FloorInt(-0.5f), -1},
        {"CeilInt(-0.5)", M::CeilInt(-0.5f), 0},
        {"CeilInt(-1e20)", M::CeilInt(-1e20f), INT_MIN},
        {"TruncateInt(-1.7)", M::TruncateInt(-1.7f), -1},
        {"SgnInt(-0.2)", M::SgnInt(-0.2f), -1},
        {"SgnInt(NaN)", M::SgnInt(nan), 0},
    });
}

TEST(M, PowersAndRoots) {
    const float nan = M::NaN;
    ExpectFloats({
        {"Pow10(3)", M::Pow10(3), 1000.0f},
        {"Pow2(-1)", M::Pow2(-1), 0.5f},
        {"PowNeg1(3)", M::PowNeg1(3), -1.0f},
        {"PowNeg1(4)", M::PowNeg1(4), 1.0f},
        {"PowNeg1(0.5)", M::PowNeg1(0.5f), nan},
        {"NthRoot(-8, 2)", M::NthRoot(-8, 2), nan},
        {"Sqrt(-1)", M::Sqrt(-1), nan},
        {"Lb(8)", M::Lb(8), 3.0f},
        {"Log(1000, 10)", M::Log(1000, 10), 3.0f},
        {"Lg(100)", M::Lg(100), 2.0f},
    });
    // The standard pow gives NaN for a negative base with exponent 1/3, so odd roots need the sign
    // handled apart.
    EXPECT_NEAR(M::Cbrt(-8), -2.0f, 1e-5f);
    EXPECT_NEAR(M::Cbrt(27), 3.0f, 1e-5f);
    EXPECT_NEAR(M::NthRoot(-8, 3), -2.0f, 1e-5f);
    EXPECT_NEAR(M::NthRoot(16, 4), 2.0f, 1e-5f);
    EXPECT_TRUE(std::isnan(M::NthRoot(-8, -3)));  // only positive odd n take the odd root
    // 5 is nearer to 4 than to 8, while 6 is 2 away from both. Results stay between 1 and 1 << 30,
    // the largest power of two an int holds.
    ExpectInts({
        {"CloPow2(0)", M::CloPow2(0), 1},
        {"CloPow2(-5)", M::CloPow2(-5), 1},
        {"CloPow2(5)", M::CloPow2(5), 4},
        {"CloPow2(6) tie goes up", M::CloPow2(6), 8},
        {"CloPow2(7.9)", M::CloPow2(7.9f), 8},
        {"CloPow2(huge)", M::CloPow2(3e9f), 1 << 30},
        {"NxtPow2(0)", M::NxtPow2(0), 1},
        {"NxtPow2(5)", M::NxtPow2(5), 8},
        {"NxtPow2(8)", M::NxtPow2(8), 8},
        {"NxtPow2(huge)", M::NxtPow2(3e9f), 1 << 30},
    });
    // The fraction is dropped first, so 8.7 is tested as 8.
    EXPECT_TRUE(M::IsPow2(8.7f));
    EXPECT_FALSE(M::IsPow2(6));
    EXPECT_FALSE(M::IsPow2(0));
    EXPECT_FALSE(M::IsPow2(-4));
}

TEST(M, MinMaxClamp) {
    const std::vector<float> empty;
    const std::vector<int> ints{3, -2, 7};
    // With reversed bounds the order of the checks decides: 5 is not below 3 but is above 1, so it
    // becomes 1; 0 is below 3, so it becomes 3. ClampIdx returns -1 for an empty range, which must
    // not be used as an index.
    ExpectInts({
        {"Min empty", static_cast<int>(M::Min(std::span<const float>(empty))), 0},
        {"Min ints", M::Min(ints), -2},
        {"Max ints", M::Max(ints), 7},
        {"Max list", M::Max({1, 9, 4}), 9},
        {"ClampIdx(0, 0)", M::ClampIdx(0, 0), -1},
        {"ClampIdx(7, 5)", M::ClampIdx(7, 5), 4},
        {"Clamp(5, 3, 1) lower first", M::Clamp(5, 3, 1), 1},
        {"Clamp(0, 3, 1) lower first", M::Clamp(0, 3, 1), 3},
    });
    ExpectFloats({
        {"Min floats", M::Min({2.5f, -1.5f}), -1.5f},
        {"Clamp(2)", M::Clamp(2.0f), 1.0f},
        {"ClampN(-1, 4)", M::ClampN(-1, 4), 0.0f},
        {"Clamp01(1.5)", M::Clamp01(1.5f), 1.0f},
    });
}

TEST(M, Interpolation) {
    const float nan = M::NaN;
    // InvLerp on a reversed range: (2.5 - 10) / (0 - 10) = 0.75. With equal ends it gives 1 below
    // them, 0 above, and NaN exactly on them. UncSmoothStep follows 3t^2 - 2t^3, so t = 2 gives 12
    // - 16 = -4. DegLerp fits repeated blending of neighbours until one value is left: 0, 10, 0 at
    // 0.5 becomes 5, 5 and then 5, where a piecewise path would give 10.
    ExpectFloats({
        {"Lerp(0, 10, 1.5)", M::Lerp(0, 10, 1.5f), 10.0f},
        {"Lerp(0, 10, -1)", M::Lerp(0, 10, -1), 0.0f},
        {"UncLerp(0, 10, 1.5)", M::UncLerp(0, 10, 1.5f), 15.0f},
        {"InvLerp(0, 10, 2.5)", M::InvLerp(0, 10, 2.5f), 0.25f},
        {"InvLerp(0, 10, 11)", M::InvLerp(0, 10, 11), 1.0f},
        {"InvLerp(10, 0, 2.5)", M::InvLerp(10, 0, 2.5f), 0.75f},
        {"InvLerp(10, 0, -1)", M::InvLerp(10, 0, -1), 1.0f},
        {"InvLerp(10, 0, 11)", M::InvLerp(10, 0, 11), 0.0f},
        {"InvLerp(3, 3, 2)", M::InvLerp(3, 3, 2), 1.0f},
        {"InvLerp(3, 3, 4)", M::InvLerp(3, 3, 4), 0.0f},
        {"InvLerp(3, 3, 3)", M::InvLerp(3, 3, 3), nan},
        {"InvUncLerp(0, 10, 15)", M::InvUncLerp(0, 10, 15), 1.5f},
        {"SmoothStep half", M::SmoothStep(0, 10, 0.5f), 5.0f},
        {"SmoothStep above", M::SmoothStep(0, 10, 2), 10.0f},
        {"UncSmoothStep(0, 1, 2)", M::UncSmoothStep(0, 1, 2), -4.0f},
        {"SuperLerp(0, 100, 10, 20, 25)", M::SuperLerp(0, 100, 10, 20, 25), 100.0f},
        {"SuperLerp reversed range", M::SuperLerp(0, 100, 20, 10, 25), 0.0f},
        {"UncSuperLerp(0, 100, 10, 20, 25)", M::UncSuperLerp(0, 100, 10, 20, 25), 150.0f},
        {"DegLerp(0.5, [0, 10, 0])", M::DegLerp(0.5f, {0, 10, 0}), 5.0f},
        {"DegLerp one value", M::DegLerp(0.3f, {7}), 7.0f},
        {"DegLerp empty", M::DegLerp(0.3f, std::span<const float>()), 0.0f},
        {"DegLerp below", M::DegLerp(-1, {1, 2, 3}), 1.0f},
        {"DegLerp above", M::DegLerp(2, {1, 2, 3}), 3.0f},
        {"Berp end", M::Berp(2, 5, 1), 5.0f},
        {"Berp start", M::Berp(2, 5, 0), 2.0f},
        {"Berp clamps", M::Berp(2, 5, 3), 5.0f},
        {"Sinerp start", M::Sinerp(2, 5, 0), 2.0f},
        {"Coserp start", M::Coserp(2, 5, 0), 2.0f},
        {"SinLerp start", M::SinLerp(2, 5, 0), 2.0f},
    });
    EXPECT_NEAR(M::Sinerp(2, 5, 1), 5.0f, 1e-5f);
    EXPECT_NEAR(M::Coserp(2, 5, 1), 5.0f, 1e-5f);
    EXPECT_LT(M::Coserp(0, 1, 0.5f), M::Sinerp(0, 1, 0.5f));  // eases in where Sinerp eases out
    // SinLerp reaches the end value at the halfway point and is back at the start value by t = 1.
    EXPECT_NEAR(M::SinLerp(2, 5, 0.5f), 5.0f, 1e-5f);
    EXPECT_NEAR(M::SinLerp(2, 5, 1), 2.0f, 1e-5f);
    EXPECT_NEAR(M::Bounce(2, 5, 0), 2.0f, 1e-5f);
    EXPECT_NEAR(M::Bounce(2, 5, 1), 2.0f, 1e-5f);
    // Berp runs past its end value before settling on it, so a scan in steps of 0.01 has to find a
    // result above 1 somewhere.
    bool overshoots = false;
    for (float t = 0; t <= 1; t += 0.01f) overshoots |= M::Berp(0, 1, t) > 1.0f;
    EXPECT_TRUE(overshoots);
}

TEST(M, TrigonometryInDegrees) {
    EXPECT_NEAR(M::Sin(30), 0.5f, 1e-6f);
    EXPECT_NEAR(M::Cos(60), 0.5f, 1e-6f);
    EXPECT_NEAR(M::Tan(45), 1.0f, 1e-6f);
    EXPECT_NEAR(M::Csc(30), 2.0f, 1e-5f);
    EXPECT_NEAR(M::Sec(60), 2.0f, 1e-5f);
    EXPECT_NEAR(M::Cot(45), 1.0f, 1e-5f);
    EXPECT_NEAR(M::Asin(0.5f), 30.0f, 1e-4f);
    EXPECT_NEAR(M::Acsc(2), 30.0f, 1e-4f);
    EXPECT_NEAR(M::Asec(2), 60.0f, 1e-4f);
    EXPECT_NEAR(M::Acot(1), 45.0f, 1e-4f);
    // The signs of both arguments choose the quadrant: the arctangent of the quotient -1 alone
    // would give -45.
    EXPECT_NEAR(M::Atan2(1, -1), 135.0f, 1e-4f);
    EXPECT_NEAR(M::RadAtan2(1, 0), M::PI / 2, 1e-6f);
    EXPECT_NEAR(M::RadCsc(M::PI / 6), 2.0f, 1e-5f);
    EXPECT_TRUE(std::isinf(M::Csc(0)));
}

TEST(M, PerlinNoiseStaysInRangeAndVariesSmoothly) {
    float lo = 1, hi = 0;
    for (float x = -20; x < 20; x += 0.37f)
        for (float y = -20; y < 20; y += 0.41f) {
            const float n = M::PerlinNoise(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            lo = std::min(lo, n), hi = std::max(hi, n);
            // A step of 0.001 may change the value by at most 0.01, which would expose a jump at a
            // cell border.
            EXPECT_NEAR(M::PerlinNoise(x + 0.001f, y), n, 0.01f);
        }
    // Guards against noise that stays in range by hugging the middle.
    EXPECT_LT(lo, 0.3f);
    EXPECT_GT(hi, 0.7f);
    EXPECT_EQ(M::PerlinNoise(3, 4), 0.5f);                    // the gradient term vanishes on lattice points
    EXPECT_EQ(M::PerlinNoise(1.5f, 2.5f), M::PerlinNoise(1.5f, 2.5f));
    EXPECT_NE(M::PerlinNoise(1.5f, 2.5f), M::PerlinNoise(2.5f, 1.5f));
    EXPECT_EQ(M::PerlinNoise(3e9f, -3e9f), 0.5f);  // far coordinates saturate, no overflow
}
