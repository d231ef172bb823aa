/*
 * Checks how a Rigidbody moves under gravity, forces, scripted moves and bad input, by building
 * small scenes and stepping the world a counted number of times. A step lasts 0.02 s, so n steps
 * cover 0.02 n seconds and most expected numbers follow from that by hand. The tests set up
 * objects, act on a body between calls to Steps, then read its pose and velocity. Forces and moves
 * asked for between steps show their effect only after the next step.
 */
#include <cmath>

#include "engine/log/Log.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace physicstest {
namespace {

using RigidbodyTest = PhysicsScene;

TEST_F(RigidbodyTest, FallsUnderGravityAndRestsOnTheGround) {
    MakeRoad(1);
    GameObject& box = MakeBox("Crate", {0, 10, 0}, {1, 1, 1});
    auto& rb = box.AddComponent<Rigidbody>();
    // Fifty steps are one second, so the speed has reached g while the box is still in the air:
    // the drop is 0.003924 * 1275 = 5.003, which leaves it at about 4.997.
    Steps(50);
    EXPECT_NEAR(rb.Velocity().y, -9.81f, 1e-3f);
    // Semi-implicit Euler: the drop after n steps is g dt² n(n+1)/2.
    // The physics pose: between frames the transform shows the drawn one.
    EXPECT_NEAR(rb.Position().y, 10 - 9.81f * 0.0004f * 50 * 51 / 2, 1e-3f);
    Steps(150);
    // A box one unit high rests with its centre half a unit above the road surface at y = 0. The
    // wide tolerance leaves room for the contact solver.
    EXPECT_NEAR(rb.Position().y, 0.5f, 0.05f);
    EXPECT_NEAR(rb.Velocity().Magnitude(), 0, 0.05f);
}

TEST_F(RigidbodyTest, GravitySwitchAndWorldGravity) {
    GameObject& a = MakeSphere("Floating", {0, 0, 0}, 0.5f);
    auto& floating = a.AddComponent<Rigidbody>();
    floating.SetUseGravity(false);
    GameObject& b = MakeSphere("Falling", {5, 0, 0}, 0.5f);
    auto& falling = b.AddComponent<Rigidbody>();
    // World gravity is turned onto z so that a body still using the default downward pull would
    // show up in the y check. Ten steps at 2 m/s² give 0.2 s * 2 = 0.4.
    Physics::SetGravity({0, 0, 2});
    Steps(10);
    EXPECT_EQ(floating.Velocity(), Vector3::zero);
    EXPECT_NEAR(falling.Velocity().z, 0.4f, 1e-4f);
    EXPECT_NEAR(falling.Velocity().y, 0, 1e-6f);
    // The switch must act on a body already in the world. The floating sphere starts from zero
    // here, so its next ten steps give the same 0.4.
    floating.SetUseGravity(true);
    Steps(10);
    EXPECT_NEAR(floating.Velocity().z, 0.4f, 1e-4f);
}

// One way of applying a push along z and the change in z velocity it must give a 1500 kg body
// after a single step.
struct ForceCase {
    ForceMode mode;
    Vector3 input;
    float expectedDv;
};

class ForceModeTest : public PhysicsScene, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, OneStepChangesVelocityAsTheModeSays) {
    GameObject& go = MakeBox("Car", {0, 0, 0}, {2, 1, 4});
    auto& rb = go.AddComponent<Rigidbody>();
    rb.SetMass(1500);
    rb.SetUseGravity(false);
    // Gravity is off and this step runs before the push, so the velocity read afterwards comes
    // from the push alone.
    Steps(1);
    rb.AddForce(GetParam().input, GetParam().mode);
    Steps(1);
    EXPECT_NEAR(rb.Velocity().z, GetParam().expectedDv, 1e-4f);
    // Forces last one step only.
    Steps(1);
    EXPECT_NEAR(rb.Velocity().z, GetParam().expectedDv, 1e-4f);
}

// Force divides by mass and scales with the step: 100000 / 1500 * 0.02 = 1.33333. Acceleration
// ignores mass: 10 * 0.02 = 0.2. Impulse divides by mass but not time: 3000 / 1500 = 2.
// VelocityChange is taken as it is.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, {0, 0, 100000}, 1.33333f},
                                           ForceCase{ForceMode::Acceleration, {0, 0, 10}, 0.2f},
                                           ForceCase{ForceMode::Impulse, {0, 0, 3000}, 2.0f},
                                           ForceCase{ForceMode::VelocityChange, {0, 0, 3}, 3.0f}));

TEST_F(RigidbodyTest, ForceAtPositionSpinsAndTorqueRespectsFreezes) {
    GameObject& a = MakeBox("Spun", {0, 0, 0}, {1, 1, 1});
    auto& spun = a.AddComponent<Rigidbody>();
    spun.SetUseGravity(false);
    spun.SetAngularDrag(0);
    GameObject& b = MakeBox("Frozen", {5, 0, 0}, {1, 1, 1});
    auto& frozen = b.AddComponent<Rigidbody>();
    frozen.SetUseGravity(false);
    // Rotation and z are locked but x stays free, so the same body can show both a blocked push
    // and one that gets through.
    frozen.SetConstraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionZ);
    Steps(1);
    // Both bodies are pushed half a unit to the +x side of their centres. The torque is (0.5, 0,
    // 0) x (0, 0, 10) = (0, -5, 0), so the free box must turn as well as move.
    spun.AddForceAtPosition({0, 0, 10}, {0.5f, 0, 0});
    frozen.AddForceAtPosition({0, 0, 10}, {5.5f, 0, 0});
    frozen.AddForce({10, 0, 0});
    Steps(1);
    EXPECT_GT(spun.Velocity().z, 0.1f);
    EXPECT_GT(spun.AngularVelocity().Magnitude(), 0.1f);
    // Frozen axes are compared exactly: the constraint must leave no residue, not just a small
    // one.
    EXPECT_EQ(frozen.AngularVelocity(), Vector3::zero);
    EXPECT_EQ(frozen.Velocity().z, 0);
    EXPECT_GT(frozen.Velocity().x, 0.1f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndPushes) {
    GameObject& pusher = MakeBox("Pusher", {0, 0.5f, 0}, {1, 1, 1});
    auto& kin = pusher.AddComponent<Rigidbody>();
    kin.SetKinematic(true);
    GameObject& crate = MakeBox("Crate", {1.2f, 0.5f, 0}, {1, 1, 1});
    auto& rb = crate.AddComponent<Rigidbody>();
    rb.SetUseGravity(false);
    // The pusher's front face starts at x = 0.5 and the crate's near face at 0.7, so they meet at
    // i = 4. At i = 20 the face is at 1.5, which would put the crate near 2.0; the 1.6 bound
    // allows for solver slack.
    for (int i = 1; i <= 20; ++i) {
        pusher.GetTransform().SetPosition({0.05f * i, 0.5f, 0});
        Steps(1);
    }
    EXPECT_FLOAT_EQ(pusher.GetTransform().Position().x, 1.0f);
    // Gravity was never switched off for the pusher, so an unchanged height shows that a kinematic
    // body ignores it.
    EXPECT_FLOAT_EQ(pusher.GetTransform().Position().y, 0.5f);
    EXPECT_GT(crate.GetTransform().Position().x, 1.6f);
    // Back to dynamic: it falls again.
    kin.SetKinematic(false);
    // Ten steps of gravity give about -1.96, well past the bound. There is no ground in this scene
    // to stop the fall.
    Steps(10);
    EXPECT_LT(kin.Velocity().y, -1.0f);
}

// A kinematic body moved by script reads the speed of its last step's move,
// turning included, and zero once it stops.
class KinematicVelocityTest : public PhysicsScene, public ::testing::WithParamInterface<bool> {};

// Runs the same motion through MovePosition and MoveRotation or through direct transform writes;
// both must report the same velocities. Each pass starts from the pose the last one left, so the
// moves add up over six steps.
TEST_P(KinematicVelocityTest, ReportsTheVelocityOfEachScriptedStep) {
    const bool viaMove = GetParam();
    GameObject& go = MakeBox("Turntable", {1, 2, 3}, {2, 0.2f, 2});
    go.GetTransform().SetRotation(Quaternion::Euler(10, 20, 30));
    auto& rb = go.AddComponent<Rigidbody>();
    rb.SetKinematic(true);
    rb.SetCenterOfMass({0.5f, 0, 0});  // off the pivot: the centre's speed is not the object's
    Steps(1);
    const Vector3 axis = Vector3(1, 2, -1).Normalized();
    const Vector3 velocity{0.5f, 0, -2};
    const float degreesPerStep = 3;
    // Three degrees in 0.02 s is 150 degrees per second, or about 2.618 rad/s round the axis.
    const Vector3 spin = axis * (degreesPerStep / 0.02f * 3.14159265f / 180);
    for (int i = 0; i < 6; ++i) {
        Vector3 p = go.GetTransform().Position() + velocity * 0.02f;
        // Multiplying on the left turns about the world axis, which is what the world-space spin
        // is compared with.
        Quaternion q = Quaternion::AngleAxis(degreesPerStep, axis) * go.GetTransform().Rotation();
        if (viaMove) {
            rb.MovePosition(p);
            rb.MoveRotation(q);
        } else {
            go.GetTransform().SetPositionAndRotation(p, q);
        }
        // A query between steps brings poses up to date, and a new body
        // rebuilds the world; the step still sees the whole move.
        Physics::Raycast({0, 10, 0}, Vector3::down, 20);
        if (i == 3) MakeSphere("Bystander", {50, 0, 0}, 0.5f).AddComponent<Rigidbody>();
        Steps(1);
        Physics::Raycast({0, 10, 0}, Vector3::down, 20);
        EXPECT_TRUE(ApproxEqual(rb.AngularVelocity(), spin, 1e-3f)) << i << ToString(rb.AngularVelocity());
        // The centre of mass swings round the object's origin as it turns: its
        // velocity is the step's move of the centre.
        Vector3 arm = go.GetTransform().Rotation() * Vector3(0.5f, 0, 0);
        // Undoing this step's turn gives the centre's offset before the step. The difference of
        // the two offsets over 0.02 s is the speed that turning adds to the linear velocity.
        Vector3 armBefore = Quaternion::AngleAxis(-degreesPerStep, axis) * arm;
        EXPECT_TRUE(ApproxEqual(rb.Velocity(), velocity + (arm - armBefore) / 0.02f, 1e-3f))
            << i << ToString(rb.Velocity());
    }
    // No move is requested before this step, so the last velocity must be dropped rather than
    // kept.
    Steps(1);
    EXPECT_EQ(rb.Velocity(), Vector3::zero);
    EXPECT_EQ(rb.AngularVelocity(), Vector3::zero);
}

INSTANTIATE_TEST_SUITE_P(MoveOrTransform, KinematicVelocityTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "MovePosition" : "TransformWrite"; });

TEST_F(RigidbodyTest, ScriptMovesTeleportDynamicBodies) {
    GameObject& go = MakeBox("Crate", {0, 0, 0}, {1, 1, 1});
    auto& rb = go.AddComponent<Rigidbody>();
    rb.SetUseGravity(false);
    rb.SetVelocity({1, 0, 0});
    Steps(5);
    // The write replaces the position outright and must not be turned into a velocity: 20 units in
    // one step would read as 1000 m/s.
    go.GetTransform().SetPosition({0, 20, 0});
    Steps(1);
    EXPECT_NEAR(go.GetTransform().Position().y, 20, 1e-5f);
    EXPECT_NEAR(rb.Velocity().x, 1, 1e-5f);
    // On a dynamic body the move is also a jump, and the step then carries on with the old
    // velocity: 3 + 1 * 0.02 = 3.02.
    rb.MovePosition({3, 3, 3});
    Steps(1);
    EXPECT_NEAR(rb.Position().y, 3, 1e-5f);
    EXPECT_NEAR(rb.Position().x, 3.02f, 1e-4f);
}

TEST_F(RigidbodyTest, CentreOfMassChangeKeepsThePoseAndPointVelocities) {
    GameObject& go = MakeBox("Car", {1, 2, 3}, {2, 1, 4});
    auto& rb = go.AddComponent<Rigidbody>();
    rb.SetMass(1500);
    rb.SetUseGravity(false);
    rb.SetAngularDrag(0);
    rb.SetVelocity({0, 0, 5});
    rb.SetAngularVelocity({0, 1, 0});
    Steps(10);
    const Vector3 position = rb.Position();
    const Quaternion rotation = rb.Rotation();
    const Vector3 probe = position + Vector3(0.3f, 0.2f, 1.0f);
    // The probe is offset by (0.3, 0.2, 1.0) in world axes, so a spin of 1 rad/s round y adds (1,
    // 0, -0.3) to the linear velocity there. That makes the check sensitive to both parts.
    const Vector3 pointVelocity = rb.GetPointVelocity(probe);
    EXPECT_EQ(rb.CenterOfMass(), Vector3::zero);

    // The centre moves within the object while the object stays put. Since the body's velocity is
    // that of its centre, the linear velocity has to be adjusted for the speed at a fixed world
    // point to stay the same.
    rb.SetCenterOfMass({0, -0.5f, -0.6f});
    EXPECT_TRUE(ApproxEqual(rb.Position(), position, 1e-4f));
    EXPECT_TRUE(ApproxEqual(rb.Rotation(), rotation, 1e-5f));
    EXPECT_TRUE(ApproxEqual(rb.GetPointVelocity(probe), pointVelocity, 1e-3f));
    EXPECT_TRUE(ApproxEqual(rb.WorldCenterOfMass(), position + rotation * Vector3(0, -0.5f, -0.6f), 1e-4f));
    Steps(1);
    // One more step moves the object as the motion before the change would have.
    EXPECT_LT(Vector3::Distance(rb.Position(), position), 5 * 0.02f + 0.05f);
}

TEST_F(RigidbodyTest, BodiesNeverSleep) {
    MakeRoad(1);
    GameObject& go = MakeBox("Crate", {0, 0.5f, 0}, {1, 1, 1});
    auto& rb = go.AddComponent<Rigidbody>();
    Steps(300);  // long at rest
    // The impulse comes after six seconds without motion and must act in the very next step, with
    // no call to wake the body.
    rb.AddForce({0, 0, 500}, ForceMode::Impulse);
    Steps(1);
    EXPECT_GT(rb.Velocity().z, 1.0f);
}

TEST_F(RigidbodyTest, BadNumbersAreRefusedAndNothingIsLost) {
    Log::SetDefaultOutput(false);
    LogCapture log;
    GameObject& go = MakeBox("Crate", {0, 0, 0}, {1, 1, 1});
    auto& rb = go.AddComponent<Rigidbody>();
    rb.SetMass(10);
    rb.SetUseGravity(false);
    rb.SetVelocity({1, 0, 0});
    const float nan = std::nanf("");
    const float inf = INFINITY;
    // A mass must be finite and above zero, so zero and negative values are refused along with the
    // non-finite ones.
    for (float bad : {nan, inf, 0.0f, -5.0f}) rb.SetMass(bad);
    for (float bad : {nan, inf}) {
        rb.SetVelocity({bad, 0, 0});
        rb.SetAngularVelocity({0, bad, 0});
        rb.AddForce({0, bad, 0});
        rb.AddForce({0, bad, 0}, ForceMode::Impulse);
        rb.AddTorque({bad, 0, 0});
        rb.AddForceAtPosition({1, 0, 0}, {bad, 0, 0});
        rb.SetCenterOfMass({bad, 0, 0});
        rb.MovePosition({0, bad, 0});
        go.GetComponent<BoxCollider>()->SetSize({1, bad, 1});
        Physics::SetGravity({0, bad, 0});
    }
    go.GetComponent<BoxCollider>()->SetSize({1, 0, 1});
    // Four masses, ten calls for each of two bad values, and one zero box size make 25. It is a
    // lower bound, so a call may log more than one error.
    EXPECT_GE(log.Count(LogKind::Error), 4 + 2 * 10 + 1);
    EXPECT_EQ(rb.Mass(), 10);
    EXPECT_EQ(go.GetComponent<BoxCollider>()->Size(), Vector3::one);
    EXPECT_EQ(Physics::Gravity(), Vector3(0, -9.81f, 0));
    Steps(5);
    // Five steps at 1 m/s cover 0.1, which shows that none of the refused values reached the
    // simulation.
    EXPECT_NEAR(rb.Position().x, 0.1f, 1e-4f);
    EXPECT_EQ(rb.Velocity(), Vector3(1, 0, 0));
    // Output is switched back on by hand. The checks above are EXPECT and not ASSERT, because a
    // failed ASSERT would return early and leave it off for later tests.
    Log::SetDefaultOutput(true);
}

TEST_F(RigidbodyTest, ZeroScaleColliderIsReportedAndSkipped) {
    Log::SetDefaultOutput(false);
    LogCapture log;
    GameObject& go = MakeBox("Flat", {0, 0, 0}, {1, 1, 1});
    go.GetTransform().SetLocalScale({1, 0, 1});
    go.AddComponent<Rigidbody>();
    Steps(3);
    EXPECT_TRUE(log.Contains(LogKind::Error, "zero size"));
    // The ray runs straight through the flattened box, so a miss proves the collider was left out
    // of the world and not just reported.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::down, 10));
    Log::SetDefaultOutput(true);
}

}  // namespace
}  // namespace physicstest
