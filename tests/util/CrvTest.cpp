// Curves: Bezier points, polyline length, resampling and Catmull-Rom splines.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "util/Crv.h"
#include "util/V3.h"

namespace {

using engine::Vector3;
using Points = std::vector<Vector3>;

void ExpectNear(const Vector3& actual, const Vector3& expected, float eps = 1e-4f) {
    EXPECT_TRUE(engine::ApproxEqual(actual, expected, eps))
        << engine::ToString(actual) << " vs " << engine::ToString(expected);
}

TEST(CrvBezier, EndsAndClampedParameter) {
    const Vector3 a(0, 0, 0), b(5, 10, 0), c(10, 0, 0), d(20, 5, 5);
    EXPECT_EQ(Crv::QuadraticCurve(a, b, c, 0), a);
    EXPECT_EQ(Crv::QuadraticCurve(a, b, c, 1), c);
    EXPECT_EQ(Crv::QuadraticCurve(a, b, c, -3), a);
    EXPECT_EQ(Crv::QuadraticCurve(a, b, c, 7), c);
    ExpectNear(Crv::QuadraticCurve(a, b, c, 0.5f), Vector3(5, 5, 0));
    EXPECT_EQ(Crv::CubicCurve(a, b, c, d, 0), a);
    EXPECT_EQ(Crv::CubicCurve(a, b, c, d, 2), d);
    ExpectNear(Crv::CubicCurve(a, b, c, d, 0.5f), Vector3(8.125f, 4.375f, 0.625f));
}

TEST(CrvLength, SumOfSegments) {
    EXPECT_EQ(Crv::PntsDis({}), 0.0f);
    EXPECT_EQ(Crv::PntsDis({{1, 2, 3}}), 0.0f);
    EXPECT_EQ(Crv::PntsDis({{0, 0, 0}, {3, 4, 0}, {3, 4, 1}}), 6.0f);
}

TEST(CrvResample, EqualSpacingEndsWithTheLastPoint) {
    const Points out = Crv::PntsSameDisBetPnts({{0, 0, 0}, {0, 0, 10}}, 3);
    const Points expected{{0, 0, 0}, {0, 0, 3}, {0, 0, 6}, {0, 0, 9}, {0, 0, 10}};
    EXPECT_EQ(out, expected);
    EXPECT_TRUE(Crv::PntsSameDisBetPnts({}, 3).empty());
    // Corners are cut: every step but the last is exactly the spacing.
    const Points corner = Crv::PntsSameDisBetPnts({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}}, 1.5f);
    for (size_t i = 1; i + 1 < corner.size(); ++i) EXPECT_NEAR(V3::Dis(corner[i - 1], corner[i]), 1.5f, 1e-5f);
    EXPECT_EQ(corner.back(), Vector3(4, 0, 4));
}

TEST(CrvResample, SpacingThatCannotProgressStillEnds) {
    const Points line{{0, 0, 0}, {0, 0, 10}};
    EXPECT_EQ(Crv::PntsSameDisBetPnts(line, 0), line);
    EXPECT_EQ(Crv::PntsSameDisBetPnts(line, -2), line);
    EXPECT_EQ(Crv::PntsSameDisBetPnts(line, std::numeric_limits<float>::quiet_NaN()), line);
    // Far from the origin a step of 1 rounds back onto the same float.
    const Points far{{1e9f, 0, 0}, {1e9f + 1024, 0, 0}};
    const Points out = Crv::PntsSameDisBetPnts(far, 1);
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out.front(), far.front());
    EXPECT_EQ(out.back(), far.back());
    EXPECT_LE(out.size(), 1026u);
    // Non-finite points do not hang either.
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(Crv::PntsSameDisBetPnts({{0, 0, 0}, {inf, 0, 0}}, 1).back(), Vector3(inf, 0, 0));
}

TEST(CrvSpline, OpenSplineRunsFromTheSecondToTheSecondToLastPoint) {
    const Points line{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    const Points out = Crv::CatmullRomSpline(line, 4, 0, false);
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out.front(), line[1]);
    EXPECT_EQ(out.back(), line[2]);
    // Evenly spaced collinear points give a straight, evenly spaced spline.
    for (size_t i = 0; i < out.size(); ++i) ExpectNear(out[i], Vector3(1 + 0.25f * i, 0, 0));
    EXPECT_TRUE(Crv::CatmullRomSpline(Points{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 4, 0, false).empty());
    // Five points: two segments, the shared point given once.
    EXPECT_EQ(Crv::CatmullRomSpline(Points{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}, 4, 0, false)
                  .size(),
              9u);
}

TEST(CrvSpline, ClosedSplinePassesEveryPointAndEndsAtTheFirst) {
    const Points tri{{0, 0, 0}, {4, 0, 0}, {0, 0, 4}};
    const Points out = Crv::CatmullRomSpline(tri, 2, 0, true);
    ASSERT_EQ(out.size(), 6u);
    EXPECT_EQ(out[1], tri[1]);
    EXPECT_EQ(out[3], tri[2]);
    EXPECT_EQ(out[5], tri[0]);
    ExpectNear(out[0], Crv::GetCatmullRomPosition(tri[2], tri[0], tri[1], tri[2], 0.5f));
    EXPECT_TRUE(Crv::CatmullRomSpline(Points{}, 2, 0, true).empty());
    EXPECT_EQ(Crv::CatmullRomSpline(Points{{1, 2, 3}}, 3, 0, true), (Points{{1, 2, 3}, {1, 2, 3}, {1, 2, 3}}));
}

TEST(CrvSpline, SegmentsAndResampling) {
    const Vector3 p0(0, 0, 0), p1(1, 0, 0), p2(2, 1, 0), p3(3, 3, 0);
    EXPECT_EQ(Crv::GetCatmullRomPosition(p0, p1, p2, p3, 0), p1);
    EXPECT_EQ(Crv::GetCatmullRomPosition(p0, p1, p2, p3, 1), p2);
    // Inside the segment every coefficient counts (worked out by hand from the
    // uniform Catmull-Rom polynomial for these four points).
    const struct {
        float t;
        Vector3 expected;
    } samples[] = {
        {0.25f, {1.25f, 0.15625f, 0}},
        {0.5f, {1.5f, 0.375f, 0}},
        {0.75f, {1.75f, 0.65625f, 0}},
        {2.0f, {3, 3, 0}},  // unclamped: the polynomial goes on past p2
    };
    for (const auto& s : samples) ExpectNear(Crv::GetCatmullRomPosition(p0, p1, p2, p3, s.t), s.expected, 1e-6f);
    // A bent control polygon: the t^3 term no longer vanishes.
    ExpectNear(Crv::GetCatmullRomPosition({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, 0.5f), {1.125f, 0.5f, 0}, 1e-6f);
    EXPECT_EQ(Crv::CatmullRomSpline(p0, p1, p2, p3, 2, false, false),
              (Points{Crv::GetCatmullRomPosition(p0, p1, p2, p3, 0.5f)}));
    EXPECT_EQ(Crv::CatmullRomSpline(p0, p1, p2, p3, 1, true, true), (Points{p1, p2}));
    EXPECT_EQ(Crv::CatmullRomSpline(p0, p1, p2, p3, 3, false, false).size(), 2u);
    // The tutorial hand's form: closed and resampled at its spacing.
    const Points square{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    const Points path = Crv::CatmullRomSpline(square, 10, 2, true);
    ASSERT_GT(path.size(), 10u);
    for (size_t i = 1; i + 1 < path.size(); ++i) EXPECT_NEAR(V3::Dis(path[i - 1], path[i]), 2.0f, 1e-4f);
    EXPECT_EQ(path.back(), square[0]);
}

}  // namespace
