/*
 * Checks the order in which the engine calls behaviour hooks, and when objects and components come
 * and go. Recorder components append each hook to one global list while a headless driver runs a
 * set number of frames, and the tests compare that list, whole or filtered by object name. Time
 * matters: frames last 1/60 s and fixed steps 0.02 s, so the first frame has no FixedUpdate.
 * Destroyed objects stay until the end of a frame, so tests run one before checking that
 * references are empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

using namespace engine;

namespace {

// One list for all objects, so it also shows how their calls interleave. It outlives each fixture,
// which is why SetUp clears it.
std::vector<std::string> g_calls;

// Records every hook it receives, tagged with its object's name.
class Recorder : public Behaviour {
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    void Note(const char* hook) { g_calls.push_back(Name() + "." + hook); }
};

class Spawner : public Behaviour {
public:
    void Update() override {
        // Creates its object once, in the middle of a frame's Update calls. Without the guard
        // every frame would add another "late" and the counts of its hooks would grow.
        if (spawned) return;
        spawned = true;
        GameObject::Create("late").AddComponent<Recorder>();
    }
    bool spawned = false;
};

class Thrower : public Behaviour {
public:
    // Throws on each call, so the number of logged exceptions equals the number of frames in which
    // it was updated.
    void Update() override { throw std::runtime_error("boom in update"); }
};

class Counter : public Behaviour {
public:
    void Update() override { ++updates; }
    int updates = 0;
};

// Its only per-frame call comes from the class above it.
class LateRecorder : public Recorder {
public:
    // Start is not a per-frame call, so this class declares none of those itself and the engine
    // has to find Recorder's.
    void Start() override {}
};

// Overrides no per-frame call.
class Quiet : public Behaviour {};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    // The driver is built from the engine, so the engine must be declared first. Each test gets a
    // new pair and begins at frame 1.
    Engine engine;
    HeadlessDriver driver{engine};
};

std::vector<std::string> Filter(const std::vector<std::string>& calls, const std::string& prefix) {
    std::vector<std::string> out;
    // Matches only at the start of an entry and keeps the order: "a." picks object a's hooks, not
    // those of "spawna".
    for (auto& c : calls)
        if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
}

}  // namespace

TEST_F(LifecycleTest, OrderFromCreationToDestruction) {
    GameObject& go = GameObject::Create("a");
    go.AddComponent<Recorder>();
    // Awake and OnEnable have run by the time AddComponent returns; Start waits for the first
    // frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));

    driver.RunFrames(2);  // 2 frames of 1/60 s: one fixed step (0.02 s) is due in frame 2
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate",
                                                 "a.FixedUpdate", "a.Update", "a.LateUpdate"}));

    g_calls.clear();
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnDisable", "a.OnEnable"}));

    g_calls.clear();
    Ref<GameObject> ref(go);
    Object::Destroy(&go);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    driver.RunFrames(1);
    EXPECT_FALSE(ref);
    // The prefix "a.O" leaves out the update calls of the last frame and keeps the On... hooks.
    EXPECT_EQ(Filter(g_calls, "a.O"), (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, StartRunsOnceBeforeFirstUpdateAlsoForObjectsMadeMidFrame) {
    GameObject::Create("spawner").AddComponent<Spawner>();
    driver.RunFrames(3);
    auto late = Filter(g_calls, "late.");
    ASSERT_GE(late.size(), 4u);
    EXPECT_EQ(late[0], "late.Awake");
    EXPECT_EQ(late[1], "late.OnEnable");
    EXPECT_EQ(late[2], "late.Start");
    EXPECT_EQ(std::count(late.begin(), late.end(), "late.Start"), 1);
    // No Update of the new object before its Start.
    auto firstUpdate = std::find(late.begin(), late.end(), "late.Update");
    auto start = std::find(late.begin(), late.end(), "late.Start");
    EXPECT_LT(start, firstUpdate);
}

TEST_F(LifecycleTest, ObjectsMadeInactiveWakeWhenFirstActivated) {
    GameObject& parent = GameObject::Create("p");
    // The parent is switched off before the child exists, so the child is never active in the
    // hierarchy and even its Awake is held back.
    parent.SetActive(false);
    GameObject& child = GameObject::Create("c", &parent.GetTransform());
    child.AddComponent<Recorder>();
    driver.RunFrames(1);
    EXPECT_TRUE(g_calls.empty());
    parent.SetActive(true);
    driver.RunFrames(1);
    // Frame 2 is the first with a physics step; Start still comes first.
    EXPECT_EQ(Filter(g_calls, "c."), (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "c.FixedUpdate",
                                                                "c.Update", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyTakesChildrenAndIsHarmlessTwice) {
    GameObject& root = GameObject::Create("root");
    GameObject& child = GameObject::Create("child", &root.GetTransform());
    GameObject& grandchild = GameObject::Create("grandchild", &child.GetTransform());
    Ref<GameObject> c(child), g(grandchild);
    Ref<Recorder> rec(grandchild.AddComponent<Recorder>());
    // Three overlapping requests reach the grandchild, two through the root and one through the
    // child, yet its OnDestroy may run only once.
    Object::Destroy(&root);
    Object::Destroy(&root);
    Object::Destroy(&child);
    driver.RunFrames(1);
    EXPECT_FALSE(c);
    EXPECT_FALSE(g);
    EXPECT_FALSE(rec);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "grandchild.OnDestroy"), 1);
    Object::Destroy(c.Get());  // already gone: a null pointer, nothing happens
    driver.RunFrames(1);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsScaledTime) {
    Ref<GameObject> go(GameObject::Create("timed"));
    Object::Destroy(go.Get(), 0.5f);
    driver.RunFrames(20);  // 0.33 s
    EXPECT_TRUE(go);
    // 40 frames make 0.67 s, past the 0.5 s delay.
    driver.RunFrames(20);
    EXPECT_FALSE(go);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
    GameObject& go = GameObject::Create("a");
    Ref<Recorder> rec(go.AddComponent<Recorder>());
    Object::Destroy(rec.Get());
    Object::Destroy(&go.GetTransform());  // refused with an error
    driver.RunFrames(1);
    EXPECT_FALSE(rec);
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
    EXPECT_NE(go.GetComponent<Transform>(), nullptr);
}

TEST_F(LifecycleTest, AThrowingUpdateIsLoggedAndTheFrameGoesOn) {
    LogCapture log;
    GameObject::Create("bad").AddComponent<Thrower>();
    Counter& counter = GameObject::Create("good").AddComponent<Counter>();
    driver.RunFrames(3);
    // The counter was created after the thrower, so it is updated later in the same frame: three
    // updates show that a throw does not cut the walk short.
    EXPECT_EQ(counter.updates, 3);
    EXPECT_EQ(log.Count(LogKind::Exception), 3);
    EXPECT_TRUE(log.Contains(LogKind::Exception, "boom in update"));
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoUpdatesAndStartsWhenEnabled) {
    GameObject& go = GameObject::Create("a");
    Recorder& r = go.AddComponent<Recorder>();
    // Switched off before any frame has run, so Start is still owed and must come in the first
    // frame after enabling.
    r.SetEnabled(false);
    driver.RunFrames(2);
    EXPECT_EQ(Filter(g_calls, "a.Start").size(), 0u);
    r.SetEnabled(true);
    driver.RunFrames(1);
    EXPECT_EQ(Filter(g_calls, "a.Start").size(), 1u);
}

TEST_F(LifecycleTest, QuitReachesEveryActiveBehaviourOnce) {
    GameObject::Create("a").AddComponent<Recorder>();
    driver.RunFrames(1);
    engine.Quit();
    engine.Quit();
    EXPECT_EQ(Filter(g_calls, "a.Quit").size(), 1u);
}

// The frame loops pass over behaviours that keep the base's empty calls but
// reach every override, inherited ones too, in creation order, and drop the
// destroyed ones however many quiet ones sit between.
TEST_F(LifecycleTest, FrameCallsReachOverridesInCreationOrder) {
    GameObject& quiet = GameObject::Create("quiet");
    quiet.AddComponent<Quiet>();
    GameObject::Create("a").AddComponent<Recorder>();
    GameObject::Create("q2").AddComponent<Quiet>();
    GameObject& b = GameObject::Create("b");
    b.AddComponent<LateRecorder>();
    GameObject::Create("c").AddComponent<Spawner>();
    auto frameCalls = [&] {
        g_calls.clear();
        driver.RunFrames(1);
        std::vector<std::string> out;
        // "Update" also matches FixedUpdate and LateUpdate, while Awake, OnEnable and Start
        // entries are dropped.
        for (const std::string& c : g_calls)
            if (c.find("Update") != std::string::npos) out.push_back(c);
        return out;
    };
    frameCalls();  // starts, and "late" is made
    // This is frame 2, with 0.033 s elapsed, so one fixed step is due. Each kind of call visits
    // all objects before the next kind begins, and "late", made last, comes last.
    EXPECT_EQ(frameCalls(), (std::vector<std::string>{"a.FixedUpdate", "b.FixedUpdate", "late.FixedUpdate", "a.Update",
                                                      "b.Update", "late.Update", "a.LateUpdate", "b.LateUpdate",
                                                      "late.LateUpdate"}));
    // Both leave at the end of the next frame, so that frame's calls are ignored and the one after
    // it is compared.
    Object::Destroy(&quiet);
    Object::Destroy(&b);
    frameCalls();
    EXPECT_EQ(frameCalls(), (std::vector<std::string>{"a.FixedUpdate", "late.FixedUpdate", "a.Update", "late.Update",
                                                      "a.LateUpdate", "late.LateUpdate"}));
}
