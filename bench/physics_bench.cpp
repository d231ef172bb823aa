// One fixed step of our physics layer on the race world (2 cars, 8 tiles,
// 8 wheel sensors, 16 tile triggers) against the simulated world's own step
// of the same bodies and trigger objects, without our syncing and trigger
// pass. Both run in the same process; the ratio is printed at the end.
//
// Then the cost of one structure change, each with the step after it, in a
// level-sized world: 250 boxes, 2 cars, 40 mesh tiles of three meshes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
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

// A 1500 kg car with four wheels and their sensors, as the game's cars.
engine::Rigidbody& Car(float x) {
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
    return rb;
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
            cars.push_back(&Car(x));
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


// A tile's ground: a 10 x 40 grid of 2 x 40 quads, flat or with a gentle wave.
engine::CollisionMesh TileMesh(int kind) {
    engine::CollisionMesh m;
    const int nx = 5, nz = 40;
    for (int z = 0; z <= nz; ++z)
        for (int x = 0; x <= nx; ++x) {
            float h = kind == 0 ? 0.0f : 0.05f * kind * std::sin(0.3f * static_cast<float>(z + x));
            m.vertices.push_back({-5.0f + 2.0f * x, h, -20.0f + 1.0f * z});
        }
    for (int z = 0; z < nz; ++z)
        for (int x = 0; x < nx; ++x) {
            int i = z * (nx + 1) + x;
            m.triangles.insert(m.triangles.end(), {i, i + nx + 1, i + 1, i + 1, i + nx + 1, i + nx + 2});
        }
    return m;
}

// 250 boxes resting beside the road, 2 cars, 40 mesh tiles with a terrain
// trigger each; the cars drive and are put back at the start outside the clock.
struct LevelWorld {
    engine::Engine engine;
    std::vector<engine::Rigidbody*> cars;
    engine::WheelCollider* wheel = nullptr;   // the player's front left wheel
    GameObject* spareWheel = nullptr;         // a second wheel at the same mount, off
    GameObject* obstacle = nullptr;           // a loose collider without a body
    int resets = 0;

    LevelWorld() {
        engine::CollisionMesh meshes[3] = {TileMesh(0), TileMesh(1), TileMesh(2)};
        for (int i = 0; i < 40; ++i) {
            GameObject& tile = GameObject::Create("Tile" + std::to_string(i));
            tile.GetTransform().SetPosition({0, 0, 40.0f * i + 15});
            tile.AddComponent<engine::MeshCollider>().SetMesh(meshes[i % 3]);
            Box("Terrain" + std::to_string(i), {0, 0.5f, 40.0f * i + 15}, {10, 1.2f, 40}, true);
        }
        Box("Field", {20, -0.5f, 100}, {20, 1, 200}, false);
        for (int i = 0; i < 250; ++i) {
            GameObject& box = Box("EnvCube", {12.0f + 2.0f * (i % 8), 0.5f, 2.0f + 3.0f * (i / 8)}, {1, 1, 1}, false);
            box.AddComponent<engine::Rigidbody>();
        }
        for (float x : {1.5f, -1.5f}) cars.push_back(&Car(x));
        wheel = cars[0]->GetGameObject().GetTransform().GetChild(0)->GetGameObject().GetComponent<engine::WheelCollider>();
        spareWheel = &GameObject::Create("Spare", &cars[0]->GetTransform());
        spareWheel->GetTransform().SetLocalPosition(wheel->GetTransform().LocalPosition());
        auto& spare = spareWheel->AddComponent<engine::WheelCollider>();
        spare.SetRadius(0.55f);
        spare.SetSuspensionDistance(0.3f);
        spare.SetMotorTorque(150);
        spareWheel->SetActive(false);
        obstacle = &Box("Obstacle", {-3, 0.5f, 60}, {1, 1, 1}, false);
        for (int i = 0; i < 50; ++i) Physics().Step(kStep);  // build and settle
    }

    engine::PhysicsSystem& Physics() { return engine::PhysicsSystem::Get(); }

    void ResetCars() {
        for (size_t i = 0; i < cars.size(); ++i) {
            cars[i]->MovePosition({i == 0 ? 1.5f : -1.5f, 0.7f, 0});
            cars[i]->MoveRotation(engine::Quaternion::identity);
            cars[i]->SetVelocity(Vector3::zero);
            cars[i]->SetAngularVelocity(Vector3::zero);
        }
        Physics().Step(kStep);
    }
};

// One change (timed) and the step after it; `undo` runs outside the clock
// (and once before the first change when `undoFirst`). Two counters, in µs:
// `change` is the change and the sync that applies it, `overStep` the change
// with its step minus a plain step taken right after, in the same world.
// A plain sync costs about as much as `change` in BM_LevelStep: that part
// is paid by every step anyway.
// Thread CPU time: the machine is shared, and other work preempting this
// thread would otherwise land in the differences.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

template <class Change, class Undo>
void ChangeAndStep(benchmark::State& state, Change change, Undo undo, bool undoFirst = false) {
    LevelWorld world;
    engine::PhysicsSystem& physics = world.Physics();
    int n = 0;
    if (undoFirst) undo(world, n);
    double changeSeconds = 0, overSeconds = 0;
    for (auto _ : state) {
        if (++n % kResetEvery == 0) {
            state.PauseTiming();
            world.ResetCars();
            state.ResumeTiming();
        }
        double t0 = ThreadSeconds();
        change(world, n);
        physics.Sync();
        double t1 = ThreadSeconds();
        physics.Step(kStep);
        double t2 = ThreadSeconds();
        state.PauseTiming();
        undo(world, n);
        double t3 = ThreadSeconds();
        physics.Step(kStep);
        double t4 = ThreadSeconds();
        state.ResumeTiming();
        changeSeconds += t1 - t0;
        overSeconds += (t2 - t0) - (t4 - t3);
    }
    double iterations = static_cast<double>(state.iterations());
    state.counters["change_us"] = changeSeconds / iterations * 1e6;
    state.counters["overStep_us"] = overSeconds / iterations * 1e6;
    state.counters["rebuilds"] = physics.RebuildCount();
    state.counters["meshShapes"] = physics.MeshShapeCount();
}

void Nothing(LevelWorld&, int) {}

void BM_LevelStep(benchmark::State& state) { ChangeAndStep(state, Nothing, Nothing); }
BENCHMARK(BM_LevelStep);

// What a behaviour listening to solid contacts costs: every one of the 250
// boxes has one, counting its Stays (about 250 pairs with the field and
// each other), against BM_LevelStep where nobody listens and the pass is
// skipped.
struct ContactCounter : engine::Behaviour {
    int stays = 0;
    void OnCollisionStay(const engine::Collision& c) override { stays += static_cast<int>(c.contacts.size()); }
};

void BM_LevelStepContactListeners(benchmark::State& state) {
    LevelWorld world;
    for (engine::Rigidbody* rb : engine::FindObjectsOfType<engine::Rigidbody>())
        if (rb->Name() == "EnvCube") rb->GetGameObject().AddComponent<ContactCounter>();
    engine::PhysicsSystem& physics = world.Physics();
    physics.Step(kStep);
    int n = 0;
    for (auto _ : state) {
        if (++n % kResetEvery == 0) {
            state.PauseTiming();
            world.ResetCars();
            state.ResumeTiming();
        }
        physics.Step(kStep);
    }
    state.counters["contactPairs"] = physics.ContactPairCount();
}
BENCHMARK(BM_LevelStepContactListeners);

void BM_LevelWheelRadius(benchmark::State& state) {
    ChangeAndStep(state, [](LevelWorld& w, int n) { w.wheel->SetRadius(n % 2 ? 0.58f : 0.6f); }, Nothing);
}
BENCHMARK(BM_LevelWheelRadius);

// The game's wheel-set swap: one wheel object off, another at its mount on.
void BM_LevelWheelSwap(benchmark::State& state) {
    ChangeAndStep(
        state,
        [](LevelWorld& w, int n) {
            w.wheel->GetGameObject().SetActive(n % 2 == 0);
            w.spareWheel->SetActive(n % 2 == 1);
        },
        Nothing);
}
BENCHMARK(BM_LevelWheelSwap);

GameObject* g_added = nullptr;

void BM_LevelBodyAdded(benchmark::State& state) {
    ChangeAndStep(
        state,
        [](LevelWorld&, int n) {
            g_added = &Box("Pickup", {-4, 0.5f, 10.0f + static_cast<float>(n % 100)}, {0.5f, 0.5f, 0.5f}, false);
            g_added->AddComponent<engine::Rigidbody>();
        },
        [](LevelWorld& w, int) {
            g_added->SetActive(false);
            w.Physics().Step(kStep);
        });
}
BENCHMARK(BM_LevelBodyAdded);

void BM_LevelBodyRemoved(benchmark::State& state) {
    auto add = [](LevelWorld& w, int n) {
        g_added = &Box("Pickup", {-4, 0.5f, 10.0f + static_cast<float>(n % 100)}, {0.5f, 0.5f, 0.5f}, false);
        g_added->AddComponent<engine::Rigidbody>();
        w.Physics().Step(kStep);
    };
    ChangeAndStep(
        state, [](LevelWorld&, int) { g_added->SetActive(false); }, add, true);
}
BENCHMARK(BM_LevelBodyRemoved);

void BM_LevelColliderMoved(benchmark::State& state) {
    ChangeAndStep(
        state,
        [](LevelWorld& w, int n) { w.obstacle->GetTransform().SetPosition({-3, 0.5f, 60.0f + static_cast<float>(n % 2)}); },
        Nothing);
}
BENCHMARK(BM_LevelColliderMoved);

// Keeps the per-iteration times so the ratio and the costs of the changes can
// be printed after the table.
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
