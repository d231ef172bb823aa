// Float curves: easing between keys, flat outside, bad keys dropped.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/FloatCurve.h"

namespace {

using engine::FloatCurve;

TEST(FloatCurve, EaseInOutStartsAndEndsFlat) {
    const FloatCurve c = FloatCurve::EaseInOut(0, 1, 1, 0);
    struct Row {
        float t, value;
    };
    // The times -1 and 2 lie outside the keys and must hold the nearest end value.
    const Row rows[] = {{-1, 1}, {0, 1}, {0.5f, 0.5f}, {1, 0}, {2, 0}};
    for (const Row& r : rows) EXPECT_NEAR(c.Evaluate(r.t), r.value, 1e-6f) << r.t;
    // Slow at both ends, fast in the middle.
    EXPECT_LT(1 - c.Evaluate(0.1f), 0.1f);
    // A straight line would fall by exactly 0.2 between these times, so a larger fall proves the
    // middle is steeper.
    EXPECT_GT(c.Evaluate(0.4f) - c.Evaluate(0.6f), 0.2f);
    // NaN has no place on the time axis and yields the first key's value here.
    EXPECT_EQ(c.Evaluate(std::numeric_limits<float>::quiet_NaN()), 1);
}

TEST(FloatCurve, LinearKeysAndUnsortedInput) {
    const FloatCurve line = FloatCurve::Linear(0, 0, 2, 4);
    EXPECT_NEAR(line.Evaluate(0.5f), 1, 1e-5f);
    // The keys arrive out of order and one has a NaN time. It is dropped, and the other two are
    // sorted by time.
    const FloatCurve c({{1, 10, 0, 0}, {0, 0, 0, 0}, {std::nanf(""), 5, 0, 0}});
    ASSERT_EQ(c.Keys().size(), 2u);
    EXPECT_EQ(c.Keys().front().time, 0);
    EXPECT_EQ(FloatCurve().Evaluate(0.3f), 0);
}

}  // namespace
