/*
 * Checks the seeded random generator: repeatability, the bounds of its integer and float ranges,
 * the lengths and spread of its geometric draws, and scripted values. The generator is reached
 * through static calls, so its state carries over from one test to the next. Each test therefore
 * sets a seed before its first draw; without that, results would depend on which tests ran before.
 * The statistical checks rely on the same fixed seeds, which makes their outcome repeatable.
 */
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <vector>

using engine::Random;

namespace {

// Reseeds first, so the result depends on the seed and count alone. The generator is left count
// draws into that sequence.
std::vector<float> Draws(std::uint64_t seed, int count) {
    Random::SetSeed(seed);
    std::vector<float> out;
    for (int i = 0; i < count; ++i) out.push_back(Random::Value());
    return out;
}

}  // namespace

TEST(Random, SameSeedRepeatsTheSequenceAndOtherSeedsDiffer) {
    const auto first = Draws(42, 64);
    EXPECT_EQ(first, Draws(42, 64));
    EXPECT_NE(first, Draws(43, 64));
    EXPECT_NE(Draws(0, 64), Draws(1, 64));  // seed 0 is a seed like any other
    Random::SetSeed(7);
    EXPECT_EQ(Random::Seed(), 7u);
    // Equal bounds still advance the sequence.
    Random::SetSeed(8);
    // Has to use up exactly one draw, as Value() does below; otherwise the two second values would
    // come from different places in the sequence.
    Random::Range(3, 3);
    const float second = Random::Value();
    Random::SetSeed(8);
    Random::Value();
    EXPECT_EQ(Random::Value(), second);
}

TEST(Random, ValueStaysInTheUnitInterval) {
    Random::SetSeed(1);
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v), hi = std::max(hi, v);
    }
    // About 20 of the 20000 draws should fall below 0.001 and as many above 0.999, so a uniform
    // source practically cannot miss either end.
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
}

TEST(Random, IntRangeExcludesItsUpperBound) {
    struct Case {
        int min, max;
        std::vector<int> expected;  // every value that must occur, and nothing else
    };
    const Case cases[] = {
        {0, 1, {0}}, {3, 3, {3}}, {1, 3, {1, 2}}, {-1, 2, {-1, 0, 1}}, {5, 2, {5, 4, 3}},
    };
    Random::SetSeed(3);
    for (const Case& c : cases) {
        std::map<int, int> seen;
        for (int i = 0; i < 2000; ++i) ++seen[Random::Range(c.min, c.max)];
        std::vector<int> keys;
        for (const auto& [value, count] : seen) keys.push_back(value);
        std::vector<int> expected = c.expected;
        // The map yields its keys in ascending order, so the reversed case 5..2, listed as {5, 4,
        // 3}, has to become {3, 4, 5} before the comparison.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(keys, expected) << c.min << ".." << c.max;
    }
}

TEST(Random, IntRangeIsUniformAndSafeAtTheExtremes) {
    Random::SetSeed(11);
    int counts[4] = {0, 0, 0, 0};
    for (int i = 0; i < 40000; ++i) ++counts[Random::Range(0, 4)];
    // The standard deviation of each count is sqrt(40000 * 0.25 * 0.75), about 87, so 400 allows
    // more than four deviations.
    for (int c : counts) EXPECT_NEAR(c, 10000, 400);
    for (int i = 0; i < 1000; ++i) {
        // The span is 2^32 - 1, which does not fit in an int, so a plain max - min would overflow.
        // The second bound stays excluded in both directions.
        const int v = Random::Range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
        EXPECT_GT(Random::Range(INT_MAX, INT_MIN), INT_MIN);
    }
}

TEST(Random, FloatRangeIncludesBothEndsInEitherOrder) {
    Random::SetSeed(5);
    EXPECT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
    for (int i = 0; i < 5000; ++i) {
        const float a = Random::Range(-2.0f, 3.0f);
        EXPECT_TRUE(a >= -2.0f && a <= 3.0f) << a;
        const float b = Random::Range(1.0f, 0.1f);
        EXPECT_TRUE(b >= 0.1f && b <= 1.0f) << b;
    }
}

TEST(Random, GeometricDrawsHaveTheirLengths) {
    Random::SetSeed(9);
    for (int i = 0; i < 3000; ++i) {
        EXPECT_LE(Random::InsideUnitCircle().Magnitude(), 1.0f);
        EXPECT_LE(Random::InsideUnitSphere().Magnitude(), 1.0f);
        EXPECT_NEAR(Random::OnUnitSphere().Magnitude(), 1.0f, 1e-5f);
        const engine::Quaternion q = Random::RotationUniform();
        EXPECT_NEAR(engine::Quaternion::Dot(q, q), 1.0f, 1e-5f);
        const engine::Quaternion r = Random::Rotation();
        EXPECT_NEAR(engine::Quaternion::Dot(r, r), 1.0f, 1e-5f);
    }
}

TEST(Random, DirectionsCoverTheSphereEvenly) {
    // Each octant of a uniform direction should get about an eighth of the draws.
    Random::SetSeed(13);
    int octants[8] = {};
    for (int i = 0; i < 16000; ++i) {
        const engine::Vector3 d = Random::OnUnitSphere();
        // Each sign sets one bit of the index: (+, -, +) gives 1 + 0 + 4 = 5.
        ++octants[(d.x > 0) + 2 * (d.y > 0) + 4 * (d.z > 0)];
    }
    for (int c : octants) EXPECT_NEAR(c, 2000, 200);
}

TEST(Random, ScriptedValuesAreReturnedAsGivenWhateverTheRange) {
    Random::SetSeed(5);
    const float unscripted = Random::Value();
    Random::SetSeed(5);
    {
        // Each call below takes the next value in order. Four calls use four of the five, which
        // leaves one.
        Random::ScopedScript script({0.25, 7, 1.5, 3, 2});
        EXPECT_FLOAT_EQ(Random::Value(), 0.25f);
        EXPECT_EQ(Random::Range(0, 2), 7);  // outside [0, 2): still returned
        EXPECT_FLOAT_EQ(Random::Range(10.0f, 20.0f), 1.5f);
        EXPECT_EQ(Random::Range(4, 4), 3);  // equal bounds too
        EXPECT_EQ(Random::ScriptLeft(), 1u);
    }
    EXPECT_EQ(Random::ScriptLeft(), 0u);  // the scope cleared the rest
    // The generator did not move while scripted.
    EXPECT_FLOAT_EQ(Random::Value(), unscripted);
}
