#include <cstring>

#include "engine/physics/HingeJoint.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace physicstest {
namespace {

struct Counter : Behaviour {
    int* events = nullptr;
    void OnTriggerEnter(Collider&) override { ++*events; }
    void OnTriggerExit(Collider&) override { *events += 1000; }
};

// Hashes the exact bits of every position.
uint64_t Mix(uint64_t h, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return (h ^ bits) * 1099511628211ull;
}

// Hashes the exact bits of every object's pose in the given fixed step.
struct Hasher : Behaviour {
    uint64_t* hash = nullptr;
    int64_t step = 0;
    void Set(uint64_t* h, int64_t s) {
        hash = h;
        step = s;
    }
    void FixedUpdate() override {
        if (Time::FixedStepCount() != step) return;
        for (auto& go : World::Current().Objects()) {
            if (go.get() == &GetGameObject()) continue;
            Vector3 p = go->GetTransform().Position();
            Quaternion q = go->GetTransform().Rotation();
            for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) *hash = Mix(*hash, f);
        }
    }
};

struct RunResult {
    uint64_t hash = 1469598103934665603ull;
    int events = 0;
};

// Two cars racing over tiles with trigger zones and wheel sensors, some
// crates tumbling in the way, bodies and wheels coming and going; scripted,
// the crates' places drawn from a fixed seed.
RunResult RunScene(int steps) {
    Engine engine;
    HeadlessDriver driver(engine, 0.02);
    RunResult result;
    MakeRoad(8);
    for (int i = 0; i < 16; ++i) {
        GameObject& zone = MakeBox("Zone" + std::to_string(i), {0, 0.5f, 20.0f * i + 5}, {10, 1, 2}, true);
        zone.AddComponent<Counter>().events = &result.events;
    }
    Car player = MakeCar("Player", 1.5f);
    Car rival = MakeCar("Car (1)", -1.5f);
    rival.drive->factor = 0.5f;
    for (Car* car : {&player, &rival}) {
        for (auto* w : car->wheels) {
            GameObject& s = MakeSphere("Sensor", {}, 0.84f, true, &w->GetTransform());
            s.GetTransform().SetLocalPosition({0, -0.3f, 0});
            s.AddComponent<Counter>().events = &result.events;
        }
    }
    std::vector<Rigidbody*> crates;
    uint32_t seed = 12345;
    auto draw = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    auto crate = [&](float z) {
        GameObject& go = MakeBox("Crate", {draw() * 4 - 2, 3.0f + draw() * 4, z}, {0.8f, 0.8f, 0.8f});
        crates.push_back(&go.AddComponent<Rigidbody>());
    };
    for (int i = 0; i < 6; ++i) crate(30.0f + 10 * i);
    GameObject& door = MakeBox("Door", {4, 2, 10}, {0.2f, 2, 1});
    door.AddComponent<Rigidbody>();
    door.AddComponent<HingeJoint>().SetAnchor({0, 1, 0});
    door.GetComponent<HingeJoint>()->SetAxis({0, 0, 1});
    for (int i = 0; i < steps; ++i) {
        if (i == 400) player.drive->factor = 0.1f;
        if (i == 700) player.body->SetCenterOfMass({0, -0.5f, -0.6f});
        if (i == 900) for (auto* w : rival.wheels) w->SetRadius(0.3f);
        if (i == 1000) crate(player.body->Position().z + 30);
        if (i == 1100) rival.wheels[3]->GetGameObject().SetActive(false);
        if (i == 1150) rival.wheels[3]->GetGameObject().SetActive(true);
        if (i == 1200) crates[0]->GetGameObject().SetActive(false);
        if (i == 1300) {
            GameObject& bumper = MakeBox("Bumper", {}, {1.6f, 0.3f, 0.3f}, false, &player.root->GetTransform());
            bumper.GetTransform().SetLocalPosition({0, 0.8f, 2.2f});
        }
        driver.RunFrames(1);
    }
    // Hashed where FixedUpdate runs, after the last step: transforms show
    // physics poses there (between frames bodies show their drawn pose).
    GameObject::Create("Hasher").AddComponent<Hasher>().Set(&result.hash, steps + 1);
    driver.RunFrames(1);
    (void)crates;
    return result;
}

// The hash of the 2,000-step drive with this Bullet, compiler and flags. A
// change of physics on purpose updates it and says why; any other change of
// it is drift.
#ifdef __EMSCRIPTEN__
// The browser build's own: its compiler and maths library (clang and musl's,
// not g++ and glibc's) round some float work apart in the last bit, and
// 2,000 steps carry that into the hash. Races still end the same on both
// (tests/web/parity.sh compares them).
constexpr uint64_t kGoldenHash = 0x32b734239fd0912eull;
#else
constexpr uint64_t kGoldenHash = 0x7f3ddee13748775eull;
#endif

TEST(DeterminismTest, TwoRunsOfTheSameSceneAreBitIdentical) {
    RunResult a = RunScene(2000);
    RunResult b = RunScene(2000);
    EXPECT_EQ(a.hash, b.hash);
    EXPECT_EQ(a.events, b.events);
    EXPECT_GT(a.events, 0);
    EXPECT_EQ(a.hash, kGoldenHash) << std::hex << "the drive now hashes to 0x" << a.hash;
}

}  // namespace
}  // namespace physicstest
