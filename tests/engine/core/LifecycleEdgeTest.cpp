// Hooks that change the world while the engine is walking it: switching the
// object they are enabled on, adding parts to objects that are going away,
// builders that fail half way.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

using namespace engine;

namespace {

std::vector<std::string> g_calls;

class Probe : public Behaviour {
public:
    void Awake() override { g_calls.push_back(Name() + ".Awake"); }
    void Update() override { ++updates; }
    void OnDestroy() override { g_calls.push_back(Name() + ".OnDestroy"); }
    int updates = 0;
};

// Once armed, switches its own object off the next time it is enabled.
class SwitchOffOnEnable : public Behaviour {
public:
    void OnEnable() override {
        if (!armed) return;
        armed = false;
        GetGameObject().SetActive(false);
    }
    bool armed = false;
};

// Once armed, switches its own object back on the next time it is disabled.
class SwitchOnOnDisable : public Behaviour {
public:
    void OnDisable() override {
        if (!armed) return;
        armed = false;
        GetGameObject().SetActive(true);
    }
    bool armed = false;
};

// Leaves debris under its own object as it goes, like an effect parented to
// what exploded.
class DebrisOnDestroy : public Behaviour {
public:
    void OnDestroy() override { debris = GameObject::Create("debris", &GetTransform()); }
    Ref<GameObject> debris;
};

// A child that hands its parent one more part while both are going.
class GiftToParentOnDestroy : public Behaviour {
public:
    void OnDestroy() override { GetTransform().Parent()->GetGameObject().AddComponent<Probe>(); }
};

struct LifecycleEdgeTest : ::testing::Test {
    void SetUp() override {
        g_calls.clear();
        Log::SetDefaultOutput(false);
    }
    void TearDown() override {
        Resources::Clear();
        Log::SetDefaultOutput(true);
    }
    Engine engine;
    HeadlessDriver driver{engine};
};

}  // namespace

TEST_F(LifecycleEdgeTest, SwitchingOffInsideOnEnableLeavesLaterComponentsOff) {
    GameObject& go = GameObject::Create("go");
    auto& switcher = go.AddComponent<SwitchOffOnEnable>();
    Probe& probe = go.AddComponent<Probe>();  // awake already, so only its enabling is at stake
    go.SetActive(false);
    switcher.armed = true;
    go.SetActive(true);
    EXPECT_FALSE(go.ActiveSelf());
    EXPECT_FALSE(probe.IsActiveAndEnabled());
    driver.RunFrames(2);
    EXPECT_EQ(probe.updates, 0);
}

TEST_F(LifecycleEdgeTest, SwitchingOnInsideOnDisableLeavesLaterComponentsOn) {
    GameObject& go = GameObject::Create("go");
    go.AddComponent<SwitchOnOnDisable>().armed = true;
    Probe& probe = go.AddComponent<Probe>();
    go.SetActive(false);
    EXPECT_TRUE(go.ActiveSelf());
    EXPECT_TRUE(probe.IsActiveAndEnabled());
    driver.RunFrames(2);
    EXPECT_EQ(probe.updates, 2);
}

TEST_F(LifecycleEdgeTest, ChildMadeInOnDestroyGoesWithItsParent) {
    GameObject& go = GameObject::Create("go");
    auto& d = go.AddComponent<DebrisOnDestroy>();
    Ref<DebrisOnDestroy> ref(&d);
    Object::Destroy(&go);
    driver.RunFrames(1);
    EXPECT_FALSE(ref);
    // The debris must not outlive the parent it points at.
    EXPECT_EQ(GameObject::Find("debris"), nullptr);
    for (auto& obj : engine.GetWorld().Objects()) EXPECT_NE(obj->Name(), "debris");
    driver.RunFrames(1);
}

TEST_F(LifecycleEdgeTest, PartAddedToADyingObjectIsDestroyedWithIt) {
    GameObject& parent = GameObject::Create("parent");
    GameObject::Create("child", &parent.GetTransform()).AddComponent<GiftToParentOnDestroy>();
    GameObject& keeper = GameObject::Create("keeper");
    Probe& kept = keeper.AddComponent<Probe>();
    // The parent is done before its child's OnDestroy hands it the gift.
    Object::Destroy(&parent);
    driver.RunFrames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"keeper.Awake", "parent.Awake", "parent.OnDestroy"}));
    driver.RunFrames(1);  // the gift must not be updated after its object is gone
    EXPECT_EQ(kept.updates, 2);
}

TEST_F(LifecycleEdgeTest, TemplateThatThrowsLeavesNothingBehind) {
    Resources::Register("Broken", []() -> GameObject& {
        GameObject& root = GameObject::Create("half");
        root.AddComponent<Probe>();
        GameObject::Create("halfChild", &root.GetTransform()).AddComponent<Probe>();
        throw std::runtime_error("missing mesh");
    });
    // Also from inside another builder: the outer copy stays whole.
    Resources::Register("Outer", []() -> GameObject& {
        GameObject& root = GameObject::Create("outer");
        root.AddComponent<Probe>();
        Instantiate(Resources::Load("Broken"), &root.GetTransform());
        return root;
    });
    LogCapture log;
    EXPECT_FALSE(Instantiate(Resources::Load("Broken")));
    Ref<GameObject> outer = Instantiate(Resources::Load("Outer"));
    ASSERT_TRUE(outer);
    EXPECT_EQ(outer->GetTransform().ChildCount(), 0);
    EXPECT_EQ(log.Count(LogKind::Exception), 2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"outer.Awake"}));
    for (auto& obj : engine.GetWorld().Objects()) EXPECT_EQ(obj->Name().rfind("half", 0), std::string::npos);
    driver.RunFrames(1);
}
