/*
 * Checks colour arithmetic and conversions, then the edge rules of rectangles. Most colour checks
 * build a value and compare it with a named constant, exactly or within a tolerance. The rectangle
 * tests walk tables of points and neighbours around one fixed rectangle, tracing each case so that
 * a failure names its input.
 */
#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "tests/engine/math/MathAssert.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::Vector2;
using engine::Vector4;

TEST(ColorValues, BytesLerpAndConversions) {
    // Bytes are divided by 255, so 128 becomes about 0.50196 rather than 0.5. Omitted alpha means
    // opaque.
    EXPECT_TRUE(engine::ApproxEqual(Color::FromBytes(255, 128, 0), Color(1, 0.50196f, 0, 1)));
    EXPECT_TRUE(engine::ApproxEqual(Color::FromBytes(255, 235, 4), Color::yellow));
    EXPECT_TRUE(Color::Lerp(Color::black, Color::white, 2) == Color::white);  // clamped
    EXPECT_TRUE(engine::ApproxEqual(Color::LerpUnclamped(Color::black, Color::white, 0.5f), Color::gray));
    EXPECT_TRUE(Color::red.WithAlpha(0.25f) == Color(1, 0, 0, 0.25f));
    EXPECT_NEAR(Color::white.Grayscale(), 1.0f, 1e-6f);
    EXPECT_TRUE(Color::white * Color::red == Color::red);  // tint
    EXPECT_TRUE(Color(Vector4(0.1f, 0.2f, 0.3f, 0.4f)) == Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_TRUE(static_cast<Vector4>(Color::clear) == Vector4::zero);
    EXPECT_EQ(Color::cyan[2], 1.0f);
    // Four components give the valid indices 0 to 3, so 4 is the first bad one.
    EXPECT_THROW((void)Color::cyan[4], std::out_of_range);
}

TEST(RectGeometry, ContainsIncludesMinAndExcludesMax) {
    // Position 10, 20 and size 30, 40, so x runs from 10 up to 40 and y from 20 up to 60.
    const Rect r(10, 20, 30, 40);
    struct Case {
        Vector2 point;
        bool inside;
    };
    const Case cases[] = {
        {{10, 20}, true},  {{39.99f, 59.99f}, true}, {{40, 30}, false}, {{20, 60}, false},
        {{9.99f, 30}, false}, {{25, 40}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(mathtest::Full(c.point));
        EXPECT_EQ(r.Contains(c.point), c.inside);
    }
    // MinMaxRect takes the far corner instead of a size: 10 + 30 = 40 and 20 + 40 = 60.
    EXPECT_TRUE(r == Rect::MinMaxRect(10, 20, 40, 60));
    EXPECT_TRUE(r.center() == Vector2(25, 40));
    EXPECT_TRUE(r.size() == Vector2(30, 40));
    EXPECT_EQ(r.xMax(), 40.0f);
    EXPECT_EQ(r.yMax(), 60.0f);
}

TEST(RectGeometry, OverlapsNeedsSharedInterior) {
    const Rect r(0, 0, 10, 10);
    struct Case {
        Rect other;
        bool overlaps;
    };
    const Case cases[] = {
        {{5, 5, 10, 10}, true}, {{2, 2, 1, 1}, true},     {{-5, -5, 30, 30}, true},
        {{10, 0, 5, 5}, false},  // touching edge
        {{0, 10, 5, 5}, false}, {{20, 20, 1, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::ToString(c.other));
        EXPECT_EQ(r.Overlaps(c.other), c.overlaps);
        // Overlap must not depend on which rectangle asks, so every row is also checked in
        // reverse.
        EXPECT_EQ(c.other.Overlaps(r), c.overlaps);
    }
}

}  // namespace
