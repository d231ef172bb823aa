#include <algorithm>
#include <cmath>

#include "engine/physics/HingeJoint.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace physicstest {
namespace {

constexpr float kRadToDeg = 57.2957795f;

enum class Anchor { World, StaticBody, DynamicBody };

// A bar hinged at one end, its axis along its local x. Both bodies start
// turned so that a joint built in the wrong frame shows.
struct Hinge {
    Rigidbody* bar = nullptr;
    Rigidbody* base = nullptr;  // null: hinged to the world
    HingeJoint* joint = nullptr;
    Quaternion rest;            // bar relative to base at the start
    Vector3 anchorOnBase;       // the anchor point in the base's frame (world frame without a base)

    Quaternion BaseRotation() const { return base ? base->Rotation() : Quaternion::identity; }
    Vector3 BasePoint(const Vector3& local) const {
        return base ? base->Position() + base->Rotation() * local : local;
    }
    Vector3 BarAnchor() const { return bar->Position() + bar->Rotation() * joint->Anchor(); }
    Vector3 WorldAxis() const { return bar->Rotation() * joint->Axis(); }
    // A push between the two: the base takes the reaction (a kinematic one ignores it).
    void Push(const Vector3& torque, const Vector3& force, const Vector3& at) const {
        bar->AddTorque(torque);
        bar->AddForceAtPosition(force, at);
        if (base) {
            base->AddTorque(-torque);
            base->AddForce(-force);
        }
    }
    // Turn of the bar since the start, relative to the base, as a rotation in the base's frame.
    Quaternion Turn() const {
        return (Quaternion::Inverse(BaseRotation()) * bar->Rotation()) * Quaternion::Inverse(rest);
    }
    Vector3 AxisOnBase() const { return rest * joint->Axis(); }
    // Signed angle about the axis, degrees, as Quaternion::AngleAxis counts it.
    float Twist() const {
        Quaternion d = Turn();
        float a = 2 * std::atan2(Vector3::Dot({d.x, d.y, d.z}, AxisOnBase()), d.w) * kRadToDeg;
        return a > 180 ? a - 360 : a < -180 ? a + 360 : a;
    }
    // Angle of the part of the turn that is not about the axis, degrees.
    float Swing() const {
        Quaternion d = Turn();
        Vector3 v{d.x, d.y, d.z};
        Vector3 off = v - AxisOnBase() * Vector3::Dot(v, AxisOnBase());
        return 2 * std::asin(std::min(1.0f, off.Magnitude())) * kRadToDeg;
    }
};

Hinge MakeHinge(Anchor anchor) {
    Hinge h;
    GameObject& bar = MakeBox("Bar", {0, 2, 0}, {0.2f, 0.2f, 1});
    bar.GetTransform().SetRotation(Quaternion::Euler(20, 30, 10));
    h.bar = &bar.AddComponent<Rigidbody>();
    h.bar->SetUseGravity(false);
    if (anchor != Anchor::World) {
        GameObject& base = MakeBox("Base", {0.3f, 2.2f, -0.6f}, {0.5f, 0.5f, 0.5f});
        base.GetTransform().SetRotation(Quaternion::Euler(-15, 60, 5));
        h.base = &base.AddComponent<Rigidbody>();
        h.base->SetUseGravity(false);
        h.base->SetMass(10);
        h.base->SetKinematic(anchor == Anchor::StaticBody);
    }
    h.joint = &bar.AddComponent<HingeJoint>();
    h.joint->SetAnchor({0, 0, -0.5f});
    h.joint->SetAxis({1, 0, 0});
    h.joint->SetConnectedBody(h.base);
    h.rest = Quaternion::Inverse(h.BaseRotation()) * bar.GetTransform().Rotation();
    Vector3 anchorWorld = h.BarAnchor();
    h.anchorOnBase =
        h.base ? Quaternion::Inverse(h.base->Rotation()) * (anchorWorld - h.base->Position()) : anchorWorld;
    return h;
}

std::string AnchorName(const ::testing::TestParamInfo<Anchor>& info) {
    static const char* const names[] = {"World", "StaticBody", "DynamicBody"};
    return names[static_cast<int>(info.param)];
}

class HingeJointTest : public PhysicsScene, public ::testing::WithParamInterface<Anchor> {};

TEST_P(HingeJointTest, TurnsAboutItsAxisOnlyAndKeepsTheAnchorsTogether) {
    Hinge h = MakeHinge(GetParam());
    Steps(1);
    float maxSwing = 0, maxGap = 0, maxTwist = 0;
    for (int i = 0; i < 40; ++i) {
        // Pushes every way: about the axis, across it, and a shove on the free end.
        Vector3 axis = h.WorldAxis();
        Vector3 across = Vector3::Cross(axis, Vector3::up).Normalized();
        h.Push(axis * 1.5f + across, across + axis, h.bar->Position() + h.bar->Rotation() * Vector3(0, 0, 0.5f));
        Steps(1);
        maxSwing = std::max(maxSwing, h.Swing());
        maxGap = std::max(maxGap, Vector3::Distance(h.BarAnchor(), h.BasePoint(h.anchorOnBase)));
        maxTwist = std::max(maxTwist, std::fabs(h.Twist()));
        EXPECT_NEAR(h.joint->Angle(), h.Twist(), 0.5f) << "step " << i;
    }
    EXPECT_GT(maxTwist, 30);
    // The solver gives a little between two spinning bodies; a joint built in
    // the wrong frame is off by tens of degrees or centimetres from the start.
    EXPECT_LT(maxSwing, 1.5f);
    EXPECT_LT(maxGap, 0.015f);
}

TEST_P(HingeJointTest, LimitsHoldWhilePushedAndSurviveARebuild) {
    Hinge h = MakeHinge(GetParam());
    h.joint->SetUseLimits(true);
    h.joint->SetLimits({-30, 45});
    Steps(1);
    constexpr float kTolerance = 3;  // about one step of travel at the speed it hits the stop
    // Pushes about the axis for a while; the range of angles it went through.
    struct Range {
        float lo = 180, hi = -180;
    };
    auto push = [&](float torque, int steps) {
        Range r;
        for (int i = 0; i < steps; ++i) {
            h.Push(h.WorldAxis() * torque, Vector3::zero, h.bar->Position());
            Steps(1);
            r.lo = std::min(r.lo, h.Twist());
            r.hi = std::max(r.hi, h.Twist());
        }
        EXPECT_NEAR(h.joint->Angle(), h.Twist(), 0.5f);
        return r;
    };
    EXPECT_LE(push(1, 60).hi, 45 + kTolerance);
    EXPECT_NEAR(h.Twist(), 45, kTolerance);

    // A new body is a local change, a new layer matrix rebuilds the whole
    // world; the limits still count from the start pose.
    int rebuilds = PhysicsSystem::Get().RebuildCount();
    MakeSphere("Bystander", {50, 0, 0}, 0.5f).AddComponent<Rigidbody>();
    Physics::IgnoreLayerCollision(8, 9);
    EXPECT_LE(push(1, 30).hi, 45 + kTolerance);
    EXPECT_GT(PhysicsSystem::Get().RebuildCount(), rebuilds);

    EXPECT_GE(push(-1, 90).lo, -30 - kTolerance);
    EXPECT_NEAR(h.Twist(), -30, kTolerance);
    EXPECT_LT(Vector3::Distance(h.BarAnchor(), h.BasePoint(h.anchorOnBase)), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Anchors, HingeJointTest,
                         ::testing::Values(Anchor::World, Anchor::StaticBody, Anchor::DynamicBody), AnchorName);

}  // namespace
}  // namespace physicstest
