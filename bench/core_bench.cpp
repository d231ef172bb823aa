// Engine-core costs that game code pays every frame or every spawn: the
// behaviour loop, template copies, scene reloads and the Find lookups.
// Each benchmark makes its own Engine, as only one may exist at a time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

constexpr double kFrameSeconds = 1.0 / 60.0;

// --- behaviours doing the kind of small work game scripts do ---

// Drives back and forth along x: velocity set in the physics step, position
// moved each frame. Turns round at +-50 m so long runs stay in range.
class Mover : public engine::Behaviour {
public:
    void FixedUpdate() override {
        float x = GetTransform().LocalPosition().x;
        if (x > 50.0f) speed_ = -std::abs(speed_);
        if (x < -50.0f) speed_ = std::abs(speed_);
    }
    void Update() override { GetTransform().Translate(Vector3(speed_ * engine::Time::DeltaTime(), 0, 0)); }

private:
    float speed_ = 12.0f;
};

// Spins its object about its own up axis, like a wheel or a pickup.
class Spinner : public engine::Behaviour {
public:
    void FixedUpdate() override { angularSpeed_ = 90.0f + 10.0f * std::sin(engine::Time::FixedTime()); }
    void Update() override { GetTransform().Rotate(Vector3::up, angularSpeed_ * engine::Time::DeltaTime()); }

private:
    float angularSpeed_ = 90.0f;
};

// Reads its world position and keeps a running distance, like a lap counter.
class Tracker : public engine::Behaviour {
public:
    void FixedUpdate() override { ++steps_; }
    void Update() override {
        Vector3 p = GetTransform().Position();
        distance_ += std::abs(p.x - last_.x) + std::abs(p.z - last_.z);
        last_ = p;
    }

private:
    Vector3 last_{0, 0, 0};
    float distance_ = 0;
    int steps_ = 0;
};

// --- test worlds ---

// 100 cars of 3 objects each (a root "Car i" with children "Body i" and
// "Wheel i"): 300 objects. Roots carry 4 behaviours, children 3: 1,000 in all.
constexpr int kCars = 100;
constexpr int kObjects = kCars * 3;
constexpr int kBehaviours = kCars * 4 + kCars * 2 * 3;

void BuildCars() {
    for (int i = 0; i < kCars; ++i) {
        std::string n = std::to_string(i);
        GameObject& car = GameObject::Create("Car " + n);
        car.GetTransform().SetPosition(Vector3(static_cast<float>(i % 10) * 4.0f, 0, static_cast<float>(i / 10) * 6.0f));
        car.AddComponent<Mover>();
        car.AddComponent<Tracker>();
        car.AddComponent<Spinner>();
        car.AddComponent<Tracker>();
        for (const char* part : {"Body ", "Wheel "}) {
            GameObject& child = GameObject::Create(part + n, &car.GetTransform());
            child.GetTransform().SetLocalPosition(Vector3(0, 0.5f, 1.0f));
            child.AddComponent<Spinner>();
            child.AddComponent<Tracker>();
            child.AddComponent<Mover>();
        }
    }
}

// A 20-object car template: root, 4 level-1 parts, 15 level-2 parts spread
// over them; 6 behaviours (2 on the root, a Spinner on each part group).
constexpr int kTemplateObjects = 20;
const char* const kTemplatePath = "Bench/Car";

GameObject& BuildCarTemplate() {
    GameObject& root = GameObject::Create("Car");
    root.AddComponent<Mover>();
    root.AddComponent<Tracker>();
    std::vector<engine::Transform*> groups;
    for (int g = 0; g < 4; ++g) {
        GameObject& group = GameObject::Create("Group " + std::to_string(g), &root.GetTransform());
        group.GetTransform().SetLocalPosition(Vector3(g % 2 ? 0.8f : -0.8f, 0.3f, g < 2 ? 1.2f : -1.2f));
        group.AddComponent<Spinner>();
        groups.push_back(&group.GetTransform());
    }
    for (int p = 0; p < kTemplateObjects - 5; ++p) {
        GameObject& part = GameObject::Create("Part " + std::to_string(p), groups[p % 4]);
        part.GetTransform().SetLocalPosition(Vector3(0, 0.1f * static_cast<float>(p), 0));
    }
    return root;
}

// Runs a few frames so every Start has run and the loop is in its steady state.
void Settle(engine::Engine& engine) {
    for (int i = 0; i < 6; ++i) engine.Frame(kFrameSeconds);
}

// Seconds per `perIteration` items, shown next to the time per iteration.
benchmark::Counter CostPer(double perIteration) {
    return benchmark::Counter(perIteration, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// --- 1. the frame loop ---

// One full frame (fixed steps due, Update, LateUpdate, destroys) with 1,000
// behaviours. At 60 fps a fixed step of 0.02 s falls in 5 frames out of 6.
void BM_Frame1000Behaviours(benchmark::State& state) {
    engine::Engine engine;
    BuildCars();
    Settle(engine);
    for (auto _ : state) engine.Frame(kFrameSeconds);
    state.counters["behaviours"] = kBehaviours;
    state.counters["per_behaviour"] = CostPer(kBehaviours);
}
BENCHMARK(BM_Frame1000Behaviours)->Unit(benchmark::kMicrosecond);

// --- 2. template copies ---

// One Instantiate of the 20-object template (build, place, Awake/OnEnable).
// Copies are destroyed in batches with the clock stopped, so the world stays
// at most one batch large.
void BM_Instantiate20ObjectTemplate(benchmark::State& state) {
    engine::Engine engine;
    engine::Resources::Register(kTemplatePath, BuildCarTemplate);
    const engine::Template tpl = engine::Resources::Load(kTemplatePath);
    constexpr int kBatch = 256;
    std::vector<engine::Ref<GameObject>> copies;
    copies.reserve(kBatch);
    float x = 0;
    for (auto _ : state) {
        copies.push_back(engine::Instantiate(tpl, Vector3(x, 0, 0), Quaternion::identity));
        x += 1.0f;
        if (copies.size() == kBatch) {
            state.PauseTiming();
            for (auto& c : copies) engine::Object::Destroy(c.Get());
            copies.clear();
            engine.Frame(kFrameSeconds);  // flushes the destroys
            x = 0;
            state.ResumeTiming();
        }
    }
    if (copies.empty() == false) {
        for (auto& c : copies) engine::Object::Destroy(c.Get());
        engine.Frame(kFrameSeconds);
    }
    state.counters["objects"] = kTemplateObjects;
    state.counters["per_object"] = CostPer(kTemplateObjects);
}
BENCHMARK(BM_Instantiate20ObjectTemplate)->Unit(benchmark::kMicrosecond);

// --- 3. scene reloads ---

// LoadScene of the 300-object scene, then the frame that performs it: the old
// copy is destroyed, the builder runs, Awake/OnEnable/Start and one update.
void BM_SceneReload300Objects(benchmark::State& state) {
    engine::Engine engine;
    engine::SceneManager::RegisterScene("BenchCars", BuildCars);
    engine::SceneManager::LoadScene("BenchCars");
    Settle(engine);
    for (auto _ : state) {
        engine::SceneManager::LoadScene("BenchCars");
        engine.Frame(kFrameSeconds);
    }
    if (engine.GetWorld().Objects().size() != static_cast<size_t>(kObjects)) {
        state.SkipWithError("the reloaded scene does not hold the expected objects");
    }
    state.counters["objects"] = kObjects;
    state.counters["per_object"] = CostPer(kObjects);
}
BENCHMARK(BM_SceneReload300Objects)->Unit(benchmark::kMicrosecond);

// --- 4. lookups game code makes every frame ---

// GameObject::Find by name among 300 objects: the first one made, the last
// one made (a full scan) and a name no object has (a full scan, no match).
void BM_FindByName300Objects(benchmark::State& state) {
    static const char* const kTargets[] = {"Car 0", "Wheel 99", "Nobody"};
    const std::string target = kTargets[state.range(0)];
    engine::Engine engine;
    BuildCars();
    Settle(engine);
    bool expectFound = state.range(0) != 2;
    if ((GameObject::Find(target) != nullptr) != expectFound) {
        state.SkipWithError("Find gave an unexpected result");
        return;
    }
    for (auto _ : state) {
        GameObject* found = GameObject::Find(target);
        benchmark::DoNotOptimize(found);
    }
    state.SetLabel(target);
}
BENCHMARK(BM_FindByName300Objects)->ArgName("target")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kNanosecond);

// FindObjectsOfType among 300 objects: Mover is on all 300, Spinner on 300
// too, and a type on none still visits every component.
class Unused : public engine::Behaviour {};

template <class T>
void BM_FindObjectsOfType300Objects(benchmark::State& state) {
    engine::Engine engine;
    BuildCars();
    Settle(engine);
    size_t count = 0;
    for (auto _ : state) {
        auto found = engine::FindObjectsOfType<T>();
        count = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["found"] = static_cast<double>(count);
}
BENCHMARK(BM_FindObjectsOfType300Objects<Mover>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindObjectsOfType300Objects<Unused>)->Unit(benchmark::kMicrosecond);

// The same after the world changed (one object switched off and on again),
// so every call type-checks every component of every object.
template <class T>
void BM_FindObjectsOfTypeAfterChange300Objects(benchmark::State& state) {
    engine::Engine engine;
    BuildCars();
    Settle(engine);
    GameObject* toggled = GameObject::Find("Car 50");
    size_t count = 0;
    for (auto _ : state) {
        toggled->SetActive(false);
        toggled->SetActive(true);
        auto found = engine::FindObjectsOfType<T>();
        count = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["found"] = static_cast<double>(count);
}
BENCHMARK(BM_FindObjectsOfTypeAfterChange300Objects<Mover>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindObjectsOfTypeAfterChange300Objects<Unused>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindObjectsOfTypeAfterChange300Objects<engine::Behaviour>)->Unit(benchmark::kMicrosecond);

// GetComponent<T> on each of the 300 objects: Spinner (third behaviour on the
// roots, first on children), a type on none (every component visited) and
// the base type Behaviour.
template <class T>
void BM_GetComponent300Objects(benchmark::State& state) {
    engine::Engine engine;
    BuildCars();
    Settle(engine);
    std::vector<GameObject*> objects;
    for (auto& go : engine.GetWorld().Objects()) objects.push_back(go.get());
    for (auto _ : state) {
        for (GameObject* go : objects) {
            T* found = go->GetComponent<T>();
            benchmark::DoNotOptimize(found);
        }
    }
    state.counters["per_object"] = CostPer(static_cast<double>(objects.size()));
}
BENCHMARK(BM_GetComponent300Objects<Spinner>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetComponent300Objects<Unused>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetComponent300Objects<engine::Behaviour>)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
