/*
 * Drives the object world through its public calls: templates registered under a path, scene
 * loads, lookups by path and component type, field access by name, and change counting on watched
 * transforms. The fixture gives each test its own Engine and a driver bound to it. A scene load
 * takes effect in the next frame, so the tests run a frame before they check one, and they do the
 * same after a destroy. Most checks compare pointers or exact counts, so an object left over from
 * an earlier step makes them fail.
 */
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/core/Field.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

using namespace engine;

namespace {

// Serves both as a probe for when Awake runs and as a plain component type for the lookup tests to
// count.
class Marker : public Behaviour {
public:
    void Awake() override {
        // Awake of a template copy sees the finished hierarchy.
        childCountAtAwake = GetTransform().ChildCount();
    }
    // No real child count is -1, so an Awake that never ran differs from one that saw no children.
    int childCountAtAwake = -1;
};

class EngineTest : public ::testing::Test {
protected:
    // Empties the template registry, so that a path such as Cars/Box does not carry over into the
    // next test. GoogleTest calls this before it destroys the fixture, so the engine still exists
    // here.
    void TearDown() override { Resources::Clear(); }
    // Must stay above the driver, which is constructed from it. Members are built in this order
    // and destroyed in reverse, so the engine outlives the driver.
    Engine engine;
    HeadlessDriver driver{engine};
};

void RegisterCar() {
    Resources::Register("Cars/Box", [] () -> GameObject& {
        GameObject& root = GameObject::Create("Box");
        // Added before the children exist. An Awake run at this point would count 0, so the 2
        // expected by the test shows that it waits for the whole hierarchy.
        root.AddComponent<Marker>();
        GameObject::Create("Wheel", &root.GetTransform()).GetTransform().SetLocalPosition({1, 0, 2});
        GameObject::Create("Body", &root.GetTransform());
        return root;
    });
}

}  // namespace

TEST_F(EngineTest, TemplateBuildsAFreshIndependentHierarchyEachTime) {
    RegisterCar();
    Template tpl = Resources::Load("Cars/Box");
    ASSERT_TRUE(tpl);
    EXPECT_EQ(tpl.Name(), "Box");
    Ref<GameObject> a = Instantiate(tpl, {10, 0, 0}, Quaternion::Euler(0, 90, 0));
    Ref<GameObject> b = Instantiate(tpl, {0, 0, 0}, Quaternion::identity);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.Get(), b.Get());
    EXPECT_EQ(a->GetComponent<Marker>()->childCountAtAwake, 2);

    Transform* wheelA = a->GetTransform().Find("Wheel");
    Transform* wheelB = b->GetTransform().Find("Wheel");
    ASSERT_TRUE(wheelA && wheelB);
    EXPECT_NE(wheelA, wheelB);
    // Yaw 90 turns the local (1, 0, 2) offset into (2, 0, -1).
    Vector3 p = wheelA->Position();
    // The instance stands at x 10 and the turned offset adds 2, which gives 12; for z it is 0 plus
    // -1.
    EXPECT_NEAR(p.x, 12, 1e-4);
    EXPECT_NEAR(p.z, -1, 1e-4);
    // Changes one copy only. The other wheel must keep the registered x of 1, which shows that the
    // copies share no transform.
    wheelB->SetLocalPosition({5, 5, 5});
    EXPECT_NEAR(wheelA->LocalPosition().x, 1, 1e-6);
}

TEST_F(EngineTest, UnknownPathsLogAnErrorAndGiveEmptyResults) {
    // Has to exist before the calls whose messages it collects. The scene error is looked for
    // after a frame, so it may be logged by the call or by the load itself.
    LogCapture log;
    EXPECT_FALSE(Resources::Load("Tiles/Nope"));
    // A failed load can be passed straight on: the empty template gives an empty Ref.
    EXPECT_FALSE(Instantiate(Resources::Load("Tiles/Nope")));
    SceneManager::LoadScene("Nowhere");
    driver.RunFrames(1);
    EXPECT_TRUE(log.Contains(LogKind::Error, "Tiles/Nope"));
    EXPECT_TRUE(log.Contains(LogKind::Error, "Nowhere"));
}

TEST_F(EngineTest, LoadAllFindsEveryTemplateUnderAFolder) {
    auto empty = [] () -> GameObject& { return GameObject::Create("x"); };
    Resources::Register("Shop/Red", empty);
    Resources::Register("Shop/Blue", empty);
    // Starts with the same letters but lies in another folder. A bare prefix match on "Shop" would
    // return three templates instead of two.
    Resources::Register("Shopping/Not", empty);
    Resources::Register("Tiles/Finish", empty);
    auto shop = Resources::LoadAll("Shop");
    ASSERT_EQ(shop.size(), 2u);
    // The order is that of registration; sorting by name would put Shop/Blue first.
    EXPECT_EQ(shop[0].Path(), "Shop/Red");
    EXPECT_EQ(shop[1].Path(), "Shop/Blue");
}

TEST_F(EngineTest, SceneLoadDropsTheOldSceneButKeepsPersistentObjects) {
    int mainBuilds = 0;
    SceneManager::RegisterScene("Boot", [] {
        GameObject::Create("bootOnly");
        GameObject& keeper = GameObject::Create("keeper");
        // Only the parent is marked as persistent below. The child has to survive as part of its
        // hierarchy.
        GameObject::Create("keeperChild", &keeper.GetTransform());
        DontDestroyOnLoad(keeper);
    });
    // Captures the counter by reference, so each build of the scene shows in the test, the reload
    // included.
    SceneManager::RegisterScene("Main", [&] {
        ++mainBuilds;
        GameObject::Create("mainOnly");
    });
    SceneManager::LoadScene("Boot");
    EXPECT_EQ(GameObject::Find("bootOnly"), nullptr);  // takes effect next frame
    driver.RunFrames(1);
    // Taken while the object is alive. The same Ref must turn false once the next scene has
    // replaced this one, without being reset by hand.
    Ref<GameObject> bootOnly(GameObject::Find("bootOnly"));
    ASSERT_TRUE(bootOnly);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Boot");

    SceneManager::LoadScene("Main");
    driver.RunFrames(1);
    EXPECT_FALSE(bootOnly);
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    EXPECT_NE(GameObject::Find("keeper/keeperChild"), nullptr);
    EXPECT_NE(GameObject::Find("mainOnly"), nullptr);
    EXPECT_EQ(GameObject::Find("keeper")->GetScene().name, "DontDestroyOnLoad");

    SceneManager::LoadScene("Main");  // reload builds a new copy
    driver.RunFrames(1);
    EXPECT_EQ(mainBuilds, 2);
    // One Transform each for keeper, keeperChild and the new mainOnly. A fourth would mean that
    // the first mainOnly survived the reload.
    EXPECT_EQ(FindObjectsOfType<Transform>().size(), 3u);
}

TEST_F(EngineTest, LookupsByTypeNameAndPath) {
    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B", &a.GetTransform());
    GameObject& c = GameObject::Create("C", &b.GetTransform());
    Marker& m1 = a.AddComponent<Marker>();
    Marker& m2 = c.AddComponent<Marker>();
    EXPECT_EQ(FindObjectsOfType<Marker>(), (std::vector<Marker*>{&m1, &m2}));
    EXPECT_EQ(GameObject::Find("A/B/C"), &c);
    EXPECT_EQ(a.GetTransform().FindDeep("C"), &c.GetTransform());
    EXPECT_EQ(c.GetComponentInParent<Marker>(), &m2);
    // B has no Marker of its own, so the search goes on to A. From C it stops at once, because the
    // object itself is looked at first.
    EXPECT_EQ(b.GetComponentInParent<Marker>(), &m1);
    // Switching off B also takes C out of the active world, so m2 is found only when inactive
    // objects are asked for.
    b.SetActive(false);
    EXPECT_EQ(FindObjectsOfType<Marker>(), (std::vector<Marker*>{&m1}));
    EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 2u);
    EXPECT_EQ(a.GetComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(a.GetComponentsInChildren<Marker>(true).size(), 2u);
    EXPECT_EQ(GameObject::Find("C"), nullptr);
}

namespace {

class Tuned : public Behaviour {
public:
    float speed = 3.5f;
    std::string label = "x";
    static int Shared;

    // Static, so that a derived class can chain to this table without an instance. The local
    // static is built on the first call and keeps its address, which lets GetFieldTable hand out a
    // pointer to it.
    static const FieldTable& Table() {
        static const FieldTable t = FieldTable::Of<Tuned>().Add("speed", &Tuned::speed).Add("label", &Tuned::label)
                                        .AddStatic("Shared", &Tuned::Shared);
        return t;
    }
    const FieldTable* GetFieldTable() const override { return &Table(); }
};
int Tuned::Shared = 7;

class MoreTuned : public Tuned {
public:
    bool flag = false;
    // Lists only the new field and names Tuned's table as its base, through which "speed" and
    // "Shared" are still found. Without this override the inherited one would answer, and "flag"
    // would be unknown.
    const FieldTable* GetFieldTable() const override {
        static const FieldTable t = FieldTable::Of<MoreTuned>(&Tuned::Table()).Add("flag", &MoreTuned::flag);
        return &t;
    }
};

}  // namespace

TEST_F(EngineTest, FieldFindsInstanceStaticAndBaseFieldsAndRefusesUnknownNames) {
    MoreTuned& t = GameObject::Create("t").AddComponent<MoreTuned>();
    FieldRef speed = FindField(t, "speed");
    ASSERT_TRUE(speed);
    ASSERT_NE(speed.As<float>(), nullptr);
    *speed.As<float>() = 9;
    // The write went through the FieldRef and is read from the object: the reference reaches the
    // member itself, not a copy.
    EXPECT_EQ(t.speed, 9);
    EXPECT_EQ(speed.As<int>(), nullptr);  // wrong kind: no access

    FieldRef shared = FindField(t, "Shared");
    ASSERT_TRUE(shared.Is<int>());
    EXPECT_TRUE(shared.IsStatic());
    *shared.As<int>() = 11;
    EXPECT_EQ(Tuned::Shared, 11);

    EXPECT_TRUE(FindField(t, "flag").Is<bool>());
    EXPECT_FALSE(FindField(t, "nope"));
    EXPECT_FALSE(FindField(t.GetGameObject(), "speed"));  // a class without a table
}

TEST_F(EngineTest, TypeLookupsSeeEveryChangeOfTheWorld) {
    GameObject& a = GameObject::Create("a");
    Marker& m = a.AddComponent<Marker>();
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 1u);
    GameObject& b = GameObject::Create("b");
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 1u);
    b.AddComponent<Marker>();
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 2u);
    a.SetActive(false);
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 2u);
    // Switched on again before the destroy. With a still inactive the count below would be 1
    // whether or not m had gone.
    a.SetActive(true);
    Object::Destroy(&m);
    driver.RunFrames(1);
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 1u);
    EXPECT_EQ(FindObjectOfType<Marker>(), b.GetComponent<Marker>());
}

// A move marks the whole hierarchy below, however much of it was marked
// already, and every watched transform below it counts the change.
TEST_F(EngineTest, ChangesReachEveryDescendantAndEveryWatcherBelow) {
    Transform& root = GameObject::Create("Root").GetTransform();
    Transform& part = GameObject::Create("Part", &root).GetTransform();
    Transform& sub = GameObject::Create("Sub", &part).GetTransform();
    Transform& deep = GameObject::Create("Deep", &sub).GetTransform();
    Transform& sensor = GameObject::Create("Sensor", &part).GetTransform();
    Transform& other = GameObject::Create("Other").GetTransform();
    const std::vector<Transform*> all = {&root, &part, &sub, &deep, &sensor};
    sensor.Watch();

    // Moves the transform by 1 along x, so every call sets a new position, and tells whether the
    // global counter changed. It tests for a difference only, not for how much one move adds.
    auto moveCounts = [](Transform& t) {
        const uint64_t before = Transform::WatchedChanges();
        t.SetLocalPosition(t.LocalPosition() + Vector3{1, 0, 0});
        return Transform::WatchedChanges() != before;
    };
    // Nothing was cleared: the parts are marked already, the watcher still hears it.
    EXPECT_TRUE(moveCounts(root));
    EXPECT_TRUE(moveCounts(root));
    // Cleared deep down, or everywhere: marked again from the top.
    deep.SetHasChanged(false);
    EXPECT_TRUE(moveCounts(root));
    EXPECT_TRUE(deep.HasChanged());
    for (Transform* t : all) t->SetHasChanged(false);
    EXPECT_TRUE(moveCounts(root));
    for (Transform* t : all) EXPECT_TRUE(t->HasChanged()) << t->Name();
    // The watcher moved elsewhere takes its watch along.
    sensor.SetParent(&other);
    EXPECT_FALSE(moveCounts(root));
    EXPECT_TRUE(moveCounts(other));
    sensor.SetParent(&deep);
    EXPECT_FALSE(moveCounts(other));
    // The path is now Part, Sub, Deep, Sensor, so the move has to pass through two transforms that
    // are not watched.
    EXPECT_TRUE(moveCounts(part));
    // Destroyed with its watch: nobody above hears moves any more.
    Object::Destroy(&sensor.GetGameObject());
    driver.RunFrames(1);
    EXPECT_FALSE(moveCounts(root));
    // With the sensor gone, Deep is the sole watcher, so the next two results depend on its watch
    // alone.
    deep.Watch();
    EXPECT_TRUE(moveCounts(root));
    deep.Unwatch();
    EXPECT_FALSE(moveCounts(root));
}
