// One fixed step of our physics layer on the race world (2 cars, 8 tiles,
// 8 wheel sensors, 16 tile triggers) against the simulated world's own step
// of the same bodies and trigger objects, without our syncing and trigger
// pass. Both run in the same process; the ratio is printed at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kStep = 0.02f;
constexpr int kResetEvery = 1000;  // 20 s of driving, well inside the 320 m road

// What the game's sensors do with their notifications: look at the other collider.
struct SensorCounter : engine::Behaviour {
    int enters = 0, stays = 0, exits = 0;
    void OnTriggerEnter(engine::Collider& other) override { enters += other.CompareTag("Untagged") ? 1 : 0; }
    void OnTriggerStay(engine::Collider& other) override { stays += other.CompareTag("Untagged") ? 1 : 0; }
    void OnTriggerExit(engine::Collider& other) override { exits += other.CompareTag("Untagged") ? 1 : 0; }
};

GameObject& Box(const std::string& name, const Vector3& position, const Vector3& size, bool trigger,
                engine::Transform* parent = nullptr) {
    GameObject& go = GameObject::Create(name, parent);
    go.GetTransform().SetPosition(position);
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(trigger);
    return go;
}

struct RaceWorld {
    engine::Engine engine;
    std::vector<engine::Rigidbody*> cars;
    std::vector<Vector3> starts;

    RaceWorld() {
        for (int i = 0; i < 8; ++i) {
            Box("Tile" + std::to_string(i), {0, -0.5f, 40.0f * i + 15}, {10, 1, 40}, false);
            // Two terrain volumes per tile, as the game's tiles carry.
            Box("Terrain" + std::to_string(i) + "a", {0, 0.5f, 40.0f * i + 5}, {10, 1.2f, 20}, true);
            Box("Terrain" + std::to_string(i) + "b", {0, 0.5f, 40.0f * i + 25}, {10, 1.2f, 20}, true);
        }
        for (float x : {1.5f, -1.5f}) {
            GameObject& root = Box(x > 0 ? "Player" : "Car (1)", {x, 0.7f, 0}, {1.8f, 0.6f, 4}, false);
            root.GetComponent<engine::BoxCollider>()->SetCenter({0, 0.5f, 0});
            auto& rb = root.AddComponent<engine::Rigidbody>();
            rb.SetMass(1500);
            rb.SetDrag(0.05f);
            rb.SetCenterOfMass({0, -0.5f, 0});
            const Vector3 mounts[] = {{-0.9f, 0, 1.3f}, {0.9f, 0, 1.3f}, {-0.9f, 0, -1.3f}, {0.9f, 0, -1.3f}};
            for (const Vector3& m : mounts) {
                GameObject& w = GameObject::Create("Wheel", &root.GetTransform());
                w.GetTransform().SetLocalPosition(m);
                auto& wheel = w.AddComponent<engine::WheelCollider>();
                wheel.SetRadius(0.6f);
                wheel.SetSuspensionDistance(0.3f);
                wheel.SetMotorTorque(150);
                // The wheel sensor: radius + 0.25 round the wheel centre.
                GameObject& s = GameObject::Create("WheelSphereCol", &w.GetTransform());
                s.GetTransform().SetLocalPosition({0, -0.05f, 0});
                auto& sphere = s.AddComponent<engine::SphereCollider>();
                sphere.SetRadius(0.85f);
                sphere.SetTrigger(true);
                s.AddComponent<SensorCounter>();
            }
            cars.push_back(&rb);
            starts.push_back({x, 0.7f, 0});
        }
        Physics().Step(kStep);  // build and settle once
    }

    engine::PhysicsSystem& Physics() { return engine::PhysicsSystem::Get(); }

    void ResetCars() {
        for (size_t i = 0; i < cars.size(); ++i) {
            cars[i]->MovePosition(starts[i]);
            cars[i]->MoveRotation(engine::Quaternion::identity);
            cars[i]->SetVelocity(Vector3::zero);
            cars[i]->SetAngularVelocity(Vector3::zero);
        }
        Physics().Sync();
    }
};

// Steps the race world with `step`, putting the cars back at the start every
// kResetEvery steps outside the clock.
template <class Step>
void StepRaceWorld(benchmark::State& state, Step step, bool triggerPass) {
    RaceWorld world;
    engine::PhysicsSystem& physics = world.Physics();
    int n = 0;
    for (auto _ : state) {
        if (++n % kResetEvery == 0) {
            state.PauseTiming();
            world.ResetCars();
            state.ResumeTiming();
        }
        step(physics);
    }
    if (triggerPass) state.counters["triggerPairs"] = physics.TriggerPairCount();
    state.counters["manifolds"] = physics.ManifoldCount();
    state.counters["bpPairs"] = physics.BroadphasePairCount();
}

void BM_OurFixedStep(benchmark::State& state) {
    StepRaceWorld(state, [](engine::PhysicsSystem& p) { p.Step(kStep); }, true);
}
BENCHMARK(BM_OurFixedStep);

void BM_BulletStepOnly(benchmark::State& state) {
    StepRaceWorld(state, [](engine::PhysicsSystem& p) { p.StepWorldOnly(kStep); }, false);
}
BENCHMARK(BM_BulletStepOnly);

// Keeps the per-iteration times so the ratio can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
            times_[r.run_name.function_name] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        auto ours = times_.find("BM_OurFixedStep");
        auto bullet = times_.find("BM_BulletStepOnly");
        if (ours != times_.end() && bullet != times_.end() && bullet->second > 0)
            std::printf("our step / world step: %.3f (target <= 1.25)\n", ours->second / bullet->second);
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
