/*
 * Checks a four-wheeled car on suspension springs: its rest height, driving speed, braking,
 * changes of wheel radius, what the wheel rays ignore and which settings are refused. The tests
 * build a road and a car, turn its drive script on or off, and step the world while watching speed
 * and tilt. Many bounds are ranges, because the result comes from a contact simulation and not
 * from a formula.
 */
#include <cmath>

#include "engine/log/Log.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace physicstest {
namespace {

using WheelTest = PhysicsScene;

// The y part of the car's up axis, which is the cosine of its tilt: 1 is level, 0 is on its side,
// and negative is upside down. A limit of 0.98 allows about 11 degrees, and 0.95 about 18.
float Uprightness(const Car& car) { return (car.root->GetTransform().Rotation() * Vector3::up).y; }

TEST_F(WheelTest, RestingCarSitsOnItsSprings) {
    MakeRoad(2);
    Car car = MakeCar("Player", 1.5f);
    car.drive->driving = false;
    Steps(100);
    EXPECT_EQ(GroundedCount(car), 4);
    EXPECT_NEAR(car.body->Velocity().y, 0, 0.01f);
    // Load per wheel m g / 4 = 3679 N compresses the 35000 N/m spring 0.105 past its rest point.
    EXPECT_NEAR(car.root->GetTransform().Position().y, 0.6f + 0.045f, 0.01f);
    WheelHit hit;
    ASSERT_TRUE(car.wheels[0]->GetGroundHit(hit));
    EXPECT_EQ(hit.collider->Name(), "Tile0");
    EXPECT_NEAR(hit.force, 1500 * 9.81f / 4, 150);
    EXPECT_TRUE(ApproxEqual(hit.normal, Vector3::up, 1e-4f));
    Vector3 pos;
    Quaternion rot;
    car.wheels[0]->GetWorldPose(pos, rot);
    // A wheel centre sits one radius, 0.6, above the road, and this wheel is 0.9 to the -x side of
    // the car's middle.
    EXPECT_NEAR(pos.y, 0.6f, 0.01f);
    EXPECT_NEAR(pos.x, 1.5f - 0.9f, 5e-3f);
}

TEST_F(WheelTest, ScheduledTorqueReachesASteadySpeedOnFourWheels) {
    MakeRoad(8);
    Car car = MakeCar("Player", 1.5f);
    float speedAt6 = 0, minSpeed = 1e9f, maxSpeed = 0, minUp = 1;
    for (int step = 1; step <= 500; ++step) {
        Steps(1);
        minUp = std::min(minUp, Uprightness(car));
        float vz = car.body->Velocity().z;
        // Step 300 is the six-second mark. The speed spread is measured only after it, so the
        // run-up does not count.
        if (step == 300) speedAt6 = vz;
        if (step > 300) {
            minSpeed = std::min(minSpeed, vz);
            maxSpeed = std::max(maxSpeed, vz);
        }
    }
    EXPECT_GT(speedAt6, 10);
    EXPECT_LT(maxSpeed, 14.5f);
    EXPECT_LT(maxSpeed - minSpeed, 1.5f);
    EXPECT_EQ(car.drive->minGrounded, 4);
    EXPECT_GT(minUp, 0.98f);
    EXPECT_NEAR(car.root->GetTransform().Position().x, 1.5f, 0.05f);
    // A wheel of radius 0.6 rolls 3.77 m per turn, so 10 m/s needs about 159 rpm; a wheel that
    // slid without turning would fail.
    EXPECT_GT(car.wheels[0]->Rpm(), 150);
}

TEST_F(WheelTest, WrongWheelFactorAndPushSlowTheCar) {
    MakeRoad(8);
    Car car = MakeCar("Player", 1.5f);
    Steps(300);
    ASSERT_GT(car.body->Velocity().z, 10);
    car.drive->factor = 0.1f;
    int below5 = -1;
    for (int step = 1; step <= 150; ++step) {
        // The push takes 25000 / 1500 * 0.02 = 0.33 m/s off per step and must be added again
        // before every step, as a force lasts for one only. It ends at 4 m/s, so the final range
        // shows what the reduced factor sustains.
        if (car.body->Velocity().z > 4) car.body->AddForce({0, 0, -25000});
        Steps(1);
        // Keeps the first step below 5 m/s; -1 means it never happened.
        if (below5 < 0 && car.body->Velocity().z < 5) below5 = step;
    }
    EXPECT_GT(below5, 0);
    EXPECT_LE(below5, 30);
    EXPECT_GT(car.body->Velocity().z, 2);
    EXPECT_LT(car.body->Velocity().z, 5);
}

TEST_F(WheelTest, InfiniteBrakeStopsWithoutFlipping) {
    MakeRoad(8);
    Car car = MakeCar("Player", 1.5f);
    Steps(300);
    ASSERT_GT(car.body->Velocity().z, 9.5f);
    car.drive->driving = false;
    for (auto* w : car.wheels) {
        w->SetMotorTorque(0);
        w->SetBrakeTorque(INFINITY);
    }
    int stopped = -1;
    float minUp = 1;
    // The loop runs on after the car has stopped, so tipping over or creeping at the end is caught
    // too.
    for (int step = 1; step <= 200; ++step) {
        Steps(1);
        minUp = std::min(minUp, Uprightness(car));
        if (stopped < 0 && std::fabs(car.body->Velocity().z) < 0.05f) stopped = step;
    }
    EXPECT_GT(stopped, 0);
    EXPECT_LT(stopped, 150);  // 3 s
    EXPECT_GT(minUp, 0.95f);
    EXPECT_EQ(GroundedCount(car), 4);
    EXPECT_NEAR(car.body->Velocity().Magnitude(), 0, 0.05f);
}

TEST_F(WheelTest, RadiusChangesSettle) {
    MakeRoad(2);
    Car car = MakeCar("Player", 1.5f);
    car.drive->driving = false;
    Steps(60);
    // The sizes jump both up and down, and each has 75 steps, or 1.5 s, to settle. The height
    // above the wheel centres stays the same 0.045, as the load on the springs does not change.
    const float radii[] = {0.15f, 0.6f, 0.95f, 0.3f};
    for (float radius : radii) {
        for (auto* w : car.wheels) w->SetRadius(radius);
        float minUp = 1;
        for (int i = 0; i < 75; ++i) {
            Steps(1);
            minUp = std::min(minUp, Uprightness(car));
        }
        SCOPED_TRACE("radius " + std::to_string(radius));
        EXPECT_GT(minUp, 0.98f);
        EXPECT_NEAR(car.body->Velocity().Magnitude(), 0, 0.05f);
        EXPECT_EQ(GroundedCount(car), 4);
        EXPECT_NEAR(car.root->GetTransform().Position().y, radius + 0.045f, 0.02f);
    }
}

TEST_F(WheelTest, WheelRaysSkipTriggersAndTheirOwnSensors) {
    MakeRoad(1);
    Car car = MakeCar("Player", 0);
    car.drive->driving = false;
    // The zone fills the space from the road up to y = 1, and the sensors surround the wheels. If
    // a ray stopped at one of them, the car would ride higher than the 0.645 it has on a bare
    // road.
    MakeBox("Zone", {0, 0.5f, 0}, {6, 1, 6}, true);
    for (auto* w : car.wheels) {
        GameObject& s = MakeSphere("Sensor", {}, 0.85f, true, &w->GetTransform());
        s.GetTransform().SetLocalPosition({0, -0.3f, 0});
    }
    Steps(60);
    EXPECT_EQ(GroundedCount(car), 4);
    EXPECT_NEAR(car.root->GetTransform().Position().y, 0.645f, 0.01f);
}

TEST_F(WheelTest, BadWheelSettingsAreRefused) {
    Log::SetDefaultOutput(false);
    LogCapture log;
    auto& w = GameObject::Create("Wheel").AddComponent<WheelCollider>();
    w.SetRadius(0.6f);
    w.SetRadius(std::nanf(""));
    w.SetRadius(0);
    w.SetRadius(INFINITY);
    w.SetMotorTorque(INFINITY);
    w.SetMotorTorque(std::nanf(""));
    w.SetBrakeTorque(std::nanf(""));
    w.SetBrakeTorque(-1);
    w.SetSuspensionDistance(-0.1f);
    // Three radii, two motor torques, two brake torques and one suspension distance are refused,
    // with exactly one error each.
    EXPECT_EQ(log.Count(LogKind::Error), 8);
    EXPECT_EQ(w.Radius(), 0.6f);
    EXPECT_EQ(w.MotorTorque(), 0);
    // Infinity is valid for the brake, where it means a full stop, but not for the motor.
    w.SetBrakeTorque(INFINITY);
    EXPECT_EQ(w.BrakeTorque(), INFINITY);
    // A wheel without a rigid body is inert.
    Steps(3);
    EXPECT_FALSE(w.IsGrounded());
    Log::SetDefaultOutput(true);
}

}  // namespace
}  // namespace physicstest
