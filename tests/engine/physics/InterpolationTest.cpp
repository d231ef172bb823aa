// Drawing between physics steps: frames at 60 Hz over steps at 50 Hz.
#include <cmath>
#include <numeric>

#include "tests/engine/physics/PhysicsTestScene.h"

namespace physicstest {
namespace {

// What game code reads from the transform in each phase.
struct Reader : Behaviour {
    Rigidbody* body = nullptr;
    std::vector<float> drawn;        // LateUpdate, one per frame
    float worstFixedGap = 0;         // FixedUpdate's transform against the physics pose
    int teleportFrame = -1;
    float teleportTo = 0;
    void FixedUpdate() override {
        worstFixedGap = std::max(worstFixedGap, std::fabs(GetTransform().Position().x - body->Position().x));
    }
    void Update() override {
        if (static_cast<int>(drawn.size()) == teleportFrame) GetTransform().SetPosition({teleportTo, 0, 0});
    }
    void LateUpdate() override { drawn.push_back(GetTransform().Position().x); }
};

struct Mover {
    Engine engine;
    HeadlessDriver driver{engine, 1.0 / 60.0};
    Rigidbody* body = nullptr;
    Reader* reader = nullptr;
    explicit Mover(RigidbodyInterpolation mode) {
        GameObject& go = MakeSphere("Ball", {0, 0, 0}, 0.5f);
        body = &go.AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetDrag(0);
        body->SetVelocity({3, 0, 0});
        body->SetInterpolation(mode);
        reader = &go.AddComponent<Reader>();
        reader->body = body;
    }
};

// Each frame's advance, from frame `from` on.
std::vector<float> Advances(const std::vector<float>& x, size_t from) {
    std::vector<float> out;
    for (size_t i = from + 1; i < x.size(); ++i) out.push_back(x[i] - x[i - 1]);
    return out;
}

struct EvenCase {
    RigidbodyInterpolation mode;
    bool even;
};

class InterpolationTest : public ::testing::TestWithParam<EvenCase> {};

TEST_P(InterpolationTest, DrawnPositionAdvancesEvenlyAtConstantSpeed) {
    Mover m(GetParam().mode);
    m.driver.RunFrames(120);
    std::vector<float> steps = Advances(m.reader->drawn, 5);
    float mean = std::accumulate(steps.begin(), steps.end(), 0.0f) / static_cast<float>(steps.size());
    EXPECT_NEAR(mean, 3.0f / 60.0f, 1e-4f);
    float worst = 0;
    for (float s : steps) worst = std::max(worst, std::fabs(s - mean));
    if (GetParam().even)
        EXPECT_LE(worst, 0.02f * mean);
    else
        EXPECT_GT(worst, 0.5f * mean);  // a frame with no new pose stands still
    // FixedUpdate works on the physics pose.
    EXPECT_LE(m.reader->worstFixedGap, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Modes, InterpolationTest,
                         ::testing::Values(EvenCase{RigidbodyInterpolation::Interpolate, true},
                                           EvenCase{RigidbodyInterpolation::Extrapolate, true},
                                           EvenCase{RigidbodyInterpolation::None, false}));

TEST(InterpolationDefaults, DynamicBodiesInterpolate) {
    Engine engine;
    GameObject& go = GameObject::Create("Body");
    EXPECT_EQ(go.AddComponent<Rigidbody>().Interpolation(), RigidbodyInterpolation::Interpolate);
}

TEST(InterpolationTeleport, APositionSetByScriptIsShownAsSetNotBlended) {
    Mover m(RigidbodyInterpolation::Interpolate);
    m.reader->teleportFrame = 40;
    m.reader->teleportTo = 100;
    m.driver.RunFrames(80);
    const std::vector<float>& x = m.reader->drawn;
    EXPECT_EQ(x[40], 100.0f);
    for (size_t i = 41; i < x.size(); ++i) EXPECT_GE(x[i], 100.0f) << "frame " << i;
    // From there it moves on at its speed, evenly again.
    std::vector<float> steps = Advances(x, 43);
    for (float s : steps) EXPECT_NEAR(s, 3.0f / 60.0f, 0.02f * 3.0f / 60.0f);
    EXPECT_NEAR(m.body->Velocity().x, 3, 1e-5f);
}

// Reads a wheel's pose where game code places wheel models: in LateUpdate.
struct WheelWatcher : Behaviour {
    WheelCollider* wheel = nullptr;
    float worstSideways = 0, worstAlong = 0;
    void LateUpdate() override {
        if (Time::FrameCount() < 30) return;
        Vector3 p;
        Quaternion q;
        wheel->GetWorldPose(p, q);
        // In the drawn chassis' frame the wheel stays on its axle.
        Vector3 local = GetTransform().InverseTransformPoint(p);
        worstSideways = std::max(worstSideways, std::fabs(local.x + 0.9f));
        worstAlong = std::max(worstAlong, std::fabs(local.z - 1.3f));
    }
};

TEST(InterpolationWheels, WheelPosesSitOnTheDrawnChassis) {
    Engine engine;
    HeadlessDriver driver(engine, 1.0 / 60.0);
    MakeRoad(4);
    Car car = MakeCar("Player", 1.5f);
    auto& watcher = car.root->AddComponent<WheelWatcher>();
    watcher.wheel = car.wheels[0];
    driver.RunFrames(200);
    ASSERT_GT(car.body->Velocity().z, 8);
    // A step behind or ahead at 10 m/s would be 0.2 m off.
    EXPECT_LT(watcher.worstAlong, 0.01f);
    EXPECT_LT(watcher.worstSideways, 0.01f);
}

}  // namespace
}  // namespace physicstest
