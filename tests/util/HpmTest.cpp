// Projectile formulas Hpm under the physics world's gravity.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Engine.h"
#include "engine/physics/Physics.h"
#include "util/Hpm.h"

namespace {

using engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected, float eps = 1e-4f) {
    EXPECT_TRUE(engine::ApproxEqual(actual, expected, eps))
        << engine::ToString(actual) << " vs " << engine::ToString(expected);
}

// A running engine with gravity g = -10, as the worked examples use.
class HpmTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Physics::SetGravity(Vector3(0, -10, 0)); }
    engine::Engine engine;
};

TEST(HpmGravity, DefaultsToTheEngineGravity) {
    engine::Engine engine;
    EXPECT_NEAR(Hpm::V0H(Vector3(0, 9.81f, 0)), 4.905f, 1e-4f);
}

TEST_F(HpmTest, PointsAlongAFlight) {
    const Vector3 a(1, 2, 3), v(2, 10, 0);
    EXPECT_EQ(Hpm::Pnt(a, v, 0), a);
    ExpectNear(Hpm::Pnt(a, v, 1), Vector3(3, 7, 3));
    const auto points = Hpm::Pnts(a, v, 2, 4);
    ASSERT_EQ(points.size(), 5u);
    EXPECT_EQ(points.front(), a);
    ExpectNear(points[2], Hpm::Pnt(a, v, 1));
    ExpectNear(points.back(), Hpm::Pnt(a, v, 2));
    EXPECT_EQ(Hpm::Pnts(a, v, 2, 0).size(), 1u);
    EXPECT_EQ(Hpm::V0H(Vector3(0, 10, 0)), 5.0f);
    EXPECT_NEAR(Hpm::V0Ang(Vector3(1, -1, 0)), -45.0f, 1e-3f);
    EXPECT_NEAR(Hpm::V0Ang(Vector3(0, 0, 2)), 0.0f, 1e-3f);
}

TEST_F(HpmTest, ApexHeightLaunch) {
    float time = 0, ang = 0;
    const Vector3 v = Hpm::H(Vector3(0, 0, 0), Vector3(10, 0, 0), 5, time, ang);
    ExpectNear(v, Vector3(5, 10, 0));
    EXPECT_NEAR(time, 2.0f, 1e-5f);
    EXPECT_NEAR(ang, 63.43495f, 1e-3f);
    EXPECT_EQ(Hpm::H(Vector3(0, 0, 0), Vector3(10, 0, 0), 5), v);
    // Landing on a lower target, and the apex really is h above a.
    const Vector3 a(1, 3, -2), b(7, -1, 4);
    const Vector3 w = Hpm::H(a, b, 2, time, ang);
    ExpectNear(Hpm::Pnt(a, w, time), b);
    EXPECT_NEAR(Hpm::V0H(w), 2.0f, 1e-4f);
    // A target above the apex cannot be reached.
    EXPECT_TRUE(std::isnan(Hpm::H(Vector3(0, 0, 0), Vector3(10, 6, 0), 5).x));
    EXPECT_TRUE(std::isnan(Hpm::H(Vector3(0, 0, 0), Vector3(10, 0, 0), -1).x));
}

TEST_F(HpmTest, ElevationLaunch) {
    float time = 0, h = 0;
    const Vector3 v = Hpm::Ang(Vector3(0, 0, 0), Vector3(10, 0, 0), 45, time, h);
    ExpectNear(v, Vector3(std::sqrt(50.0f), std::sqrt(50.0f), 0));
    EXPECT_NEAR(h, 2.5f, 1e-4f);
    EXPECT_NEAR(time, std::sqrt(2.0f), 1e-4f);
    ExpectNear(Hpm::Pnt(Vector3(0, 0, 0), v, time), Vector3(10, 0, 0));
    // Any direction in the x-z plane, and a raised target.
    const Vector3 a(2, 1, 2), b(-4, 3, 10);
    const Vector3 w = Hpm::Ang(a, b, 60, time, h);
    EXPECT_NEAR(Hpm::V0Ang(w), 60.0f, 1e-3f);
    ExpectNear(Hpm::Pnt(a, w, time), b, 1e-3f);
    EXPECT_EQ(Hpm::Ang(a, b, 60), w);
    // Too shallow to climb to the target.
    EXPECT_TRUE(std::isnan(Hpm::Ang(Vector3(0, 0, 0), Vector3(10, 20, 0), 45).z));
}

}  // namespace
