/*
 * Tests the collision callbacks by letting bodies fall, rest or vanish and comparing what
 * listeners heard. A Listener appends each Enter, Stay and Exit to a list with its step number,
 * and the tests run a number of steps and then query that list. Several tests also read the number
 * of tracked contact pairs, which should cover only pairs that have a listener and drop to zero
 * once contact ends. Grounds built as boxes are 1 high and centred at y = -0.5, so their top lies
 * at y = 0.
 */
#include "engine/physics/Collision.h"

#include "engine/core/World.h"
#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace physicstest {
namespace {

struct Heard {
    // The fixed step in which the call came; the tests derive the expected number of Stay calls
    // from it.
    int64_t step;
    char kind;  // 'E', 'S', 'X'
    std::string other;
    std::string mine;
    // A copy, so that contacts and velocities can be examined after the handler has returned.
    Collision record;
};

struct Listener : Behaviour {
    std::vector<Heard> heard;
    void Note(char kind, const Collision& c) {
        // Names are stored as text at the time of the call, so they remain readable after the
        // object is destroyed. A missing object or collider is recorded as an empty name.
        heard.push_back({Time::FixedStepCount(), kind, c.gameObject ? c.gameObject->Name() : "",
                         c.thisCollider ? c.thisCollider->Name() : "", c});
    }
    void OnCollisionEnter(const Collision& c) override { Note('E', c); }
    void OnCollisionStay(const Collision& c) override { Note('S', c); }
    void OnCollisionExit(const Collision& c) override { Note('X', c); }
    // An empty name matches any other party, so Count('X') counts the Exits from all of them.
    int Count(char kind, const std::string& other = "") const {
        int n = 0;
        for (auto& h : heard) n += h.kind == kind && (other.empty() || h.other == other) ? 1 : 0;
        return n;
    }
    // The pointer leads into heard and is null if nothing matches. Further steps can grow the list
    // and invalidate it, so finish with the result before stepping again.
    const Heard* First(char kind) const {
        for (auto& h : heard)
            if (h.kind == kind) return &h;
        return nullptr;
    }
};

// Overrides only the Enter call, out of public reach: it listens all the same.
class HiddenListener : public Behaviour {
public:
    int enters = 0;

private:
    void OnCollisionEnter(const Collision&) override { ++enters; }
};

// Has a physics hook, but not one for collisions, so it must not count as a collision listener.
struct TriggerOnly : Behaviour {
    void OnTriggerEnter(Collider&) override {}
};

// Overrides nothing itself: an override inherited from a base class has to count too.
struct FromListener : Listener {};

TEST(CollisionHooks, OnlyOverridesListen) {
    Engine engine;
    GameObject& go = GameObject::Create("Go");
    EXPECT_TRUE(go.AddComponent<Listener>().ListensForCollisions());
    EXPECT_TRUE(go.AddComponent<HiddenListener>().ListensForCollisions());
    EXPECT_TRUE(go.AddComponent<FromListener>().ListensForCollisions());
    EXPECT_FALSE(go.AddComponent<TriggerOnly>().ListensForCollisions());
}

using CollisionTest = PhysicsScene;

// Gravity stays on, so the box falls from the given centre; its underside starts 0.5 below that.
GameObject& DropBox(const std::string& name, const Vector3& at) {
    GameObject& box = MakeBox(name, at, {1, 1, 1});
    box.AddComponent<Rigidbody>().SetMass(10);
    return box;
}

TEST_F(CollisionTest, LandingBoxEntersStaysAndLeaves) {
    GameObject& ground = MakeBox("Ground", {0, -0.5f, 0}, {10, 1, 10});
    auto& onGround = ground.AddComponent<Listener>();
    GameObject& box = DropBox("Box", {0, 1.5f, 0});
    auto& onBox = box.AddComponent<Listener>();
    Steps(80);
    ASSERT_EQ(onBox.Count('E', "Ground"), 1);
    ASSERT_EQ(onGround.Count('E', "Box"), 1);
    EXPECT_EQ(onBox.Count('X'), 0);
    // Stays every step after the landing, on both sides.
    const Heard& enter = *onBox.First('E');
    // The step of the Enter has no Stay, and each later step has one: an Enter at step 30 would
    // leave 50 Stays out of 80 steps.
    EXPECT_EQ(onBox.Count('S', "Ground"), 80 - enter.step);
    EXPECT_EQ(onGround.Count('S', "Box"), 80 - enter.step);

    // The landing record: the ground's collider, no body, points on the ground
    // plane with normals up (away from the ground), the ground rising toward
    // the falling box, and an upward push.
    const Collision& c = enter.record;
    EXPECT_EQ(enter.mine, "Box");
    EXPECT_TRUE(c.collider == ground.GetComponent<BoxCollider>());
    EXPECT_FALSE(c.rigidbody);
    ASSERT_FALSE(c.contacts.empty());
    for (const ContactPoint& p : c.contacts) {
        EXPECT_NEAR(p.normal.y, 1, 1e-3);
        EXPECT_NEAR(p.point.y, 0, 0.05);
        // Contacts may be reported while a small gap remains, so a separation slightly above zero
        // is accepted.
        EXPECT_LE(p.separation, 0.01f);
    }
    // The velocity is the other side's relative to the listener. The ground is at rest and the box
    // falls, so the box hears a positive y and the ground a negative one.
    EXPECT_GT(c.relativeVelocity.y, 1);
    EXPECT_GT(c.impulse.y, 0);
    // The ground hears the same contact the other way round.
    const Collision& g = onGround.First('E')->record;
    EXPECT_TRUE(g.rigidbody == box.GetComponent<Rigidbody>());
    ASSERT_EQ(g.contacts.size(), c.contacts.size());
    EXPECT_NEAR(g.contacts[0].normal.y, -1, 1e-3);
    EXPECT_LT(g.relativeVelocity.y, -1);
    EXPECT_LT(g.impulse.y, 0);

    // Lifted clear: one Exit each, with no contact points.
    auto& rb = *box.GetComponent<Rigidbody>();
    // Without gravity or leftover speed the box stays where it is put, so nothing can bring it
    // back into contact.
    rb.SetUseGravity(false);
    rb.SetVelocity({0, 0, 0});
    box.GetTransform().SetPosition({0, 5, 0});
    Steps(3);
    EXPECT_EQ(onBox.Count('X', "Ground"), 1);
    EXPECT_EQ(onGround.Count('X', "Box"), 1);
    EXPECT_TRUE(onBox.heard.back().record.contacts.empty());
    EXPECT_EQ(PhysicsSystem::Get().ContactPairCount(), 0);
}

struct RestCase {
    // Also becomes the suffix of the generated test name, so it must be unique and free of spaces
    // or punctuation.
    const char* name;
    bool sphere;     // what rests: a sphere, or a box
    bool meshFloor;  // on what: a triangle mesh, or a box
};

class CollisionRestTest : public PhysicsScene, public ::testing::WithParamInterface<RestCase> {};

// Resting contact never flickers: one Enter, a Stay every step, no Exit.
TEST_P(CollisionRestTest, RestingIsOneLongTouch) {
    const RestCase& c = GetParam();
    if (c.meshFloor) {
        GameObject& floor = GameObject::Create("Floor");
        CollisionMesh m;
        // The two triangles share the diagonal from (-5, -5) to (5, 5), which passes right under
        // the resting object. Touching both must still count as one contact with one collider.
        m.vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
        // Both triangles are wound so that the cross product of their edges points up: for 0, 2, 1
        // it is (10, 0, 10) x (10, 0, 0) = (0, 100, 0).
        m.triangles = {0, 2, 1, 0, 3, 2};
        floor.AddComponent<MeshCollider>().SetMesh(m);
    } else {
        MakeBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    }
    // Either shape reaches 0.5 below its centre, so it starts 0.1 above the floor and has to land
    // before the Enter.
    GameObject& rest = c.sphere ? MakeSphere("Rest", {0, 0.6f, 0}, 0.5f) : MakeBox("Rest", {0, 0.6f, 0}, {1, 1, 1});
    rest.AddComponent<Rigidbody>().SetMass(5);
    auto& heard = rest.AddComponent<Listener>();
    Steps(300);
    EXPECT_EQ(heard.Count('E', "Floor"), 1);
    EXPECT_EQ(heard.Count('X'), 0);
    ASSERT_NE(heard.First('E'), nullptr);
    EXPECT_EQ(heard.Count('S', "Floor"), 300 - heard.First('E')->step);
}

INSTANTIATE_TEST_SUITE_P(Shapes, CollisionRestTest,
                         ::testing::Values(RestCase{"BoxOnBox", false, false}, RestCase{"SphereOnBox", true, false},
                                           RestCase{"BoxOnMesh", false, true}, RestCase{"SphereOnMesh", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CollisionTest, NothingIsTrackedWithoutAListener) {
    MakeBox("Ground", {0, -0.5f, 0}, {10, 1, 10}).AddComponent<TriggerOnly>();
    DropBox("Box", {0, 0.6f, 0});
    Steps(20);
    EXPECT_EQ(PhysicsSystem::Get().ContactPairCount(), 0);
    // Placed 3 to the side, it stands on the same ground without touching the first box. The count
    // of 1 below is therefore its own pair, and the unheard pair stays untracked.
    GameObject& other = DropBox("Listened", {3, 0.6f, 0});
    auto& hidden = other.AddComponent<HiddenListener>();
    Steps(20);
    EXPECT_EQ(hidden.enters, 1);
    EXPECT_EQ(PhysicsSystem::Get().ContactPairCount(), 1);
}

TEST_F(CollisionTest, ChildColliderReportsToItsObjectAndItsBody) {
    MakeBox("Ground", {0, -0.5f, 0}, {10, 1, 10});
    // The car has a body but no collider of its own, so what it hears can come only through the
    // bumper. Both listeners must get the Enter in the same step.
    GameObject& car = GameObject::Create("Car");
    car.GetTransform().SetPosition({0, 1, 0});
    car.AddComponent<Rigidbody>().SetMass(100);
    auto& onCar = car.AddComponent<Listener>();
    GameObject& bumper = MakeBox("Bumper", {0, 1, 0}, {1, 0.5f, 1}, false, &car.GetTransform());
    auto& onBumper = bumper.AddComponent<Listener>();
    Steps(60);
    EXPECT_EQ(onCar.Count('E', "Ground"), 1);
    EXPECT_EQ(onBumper.Count('E', "Ground"), 1);
    ASSERT_NE(onCar.First('E'), nullptr);
    EXPECT_EQ(onCar.First('E')->mine, "Bumper");
    EXPECT_EQ(onCar.First('E')->step, onBumper.First('E')->step);
}

// What hits a body's child collider meets the body: the party is its object.
TEST_F(CollisionTest, TheOtherPartyIsItsBody) {
    GameObject& ground = MakeBox("Ground", {0, -0.5f, 0}, {10, 1, 10});
    auto& onGround = ground.AddComponent<Listener>();
    GameObject& car = GameObject::Create("Car");
    car.GetTransform().SetPosition({0, 1, 0});
    auto& body = car.AddComponent<Rigidbody>();
    GameObject& bumper = MakeBox("Bumper", {0, 1, 0}, {1, 0.5f, 1}, false, &car.GetTransform());
    Steps(60);
    const Heard* enter = onGround.First('E');
    ASSERT_NE(enter, nullptr);
    // The party named is the object that carries the body, while the collider in the record is
    // still the exact one that was touched.
    EXPECT_EQ(enter->other, "Car");
    EXPECT_TRUE(enter->record.collider == bumper.GetComponent<BoxCollider>());
    EXPECT_TRUE(enter->record.rigidbody == &body);
}

TEST_F(CollisionTest, PairsAreDeliveredInCreationOrder) {
    GameObject& ground = MakeBox("Ground", {0, -0.5f, 0}, {20, 1, 10});
    auto& onGround = ground.AddComponent<Listener>();
    // The names are deliberately not alphabetical, so sorting by name would fail the check.
    const char* names[] = {"C", "A", "B"};
    // The centres lie at x = -4, 0 and 4, too far apart for the unit boxes to touch each other.
    for (int i = 0; i < 3; ++i) DropBox(names[i], {-4.0f + 4.0f * i, 0.6f, 0});
    Steps(30);
    std::vector<std::string> lastStep;
    for (const Heard& h : onGround.heard)
        if (h.step == 30) lastStep.push_back(h.other);
    EXPECT_EQ(lastStep, (std::vector<std::string>{"C", "A", "B"}));
}

enum class Removal { DestroyObject, DisableCollider, DeactivateObject };

class CollisionRemovalTest : public PhysicsScene, public ::testing::WithParamInterface<Removal> {};

TEST_P(CollisionRemovalTest, RemovedSideGivesOneExit) {
    GameObject& ground = MakeBox("Ground", {0, -0.5f, 0}, {10, 1, 10});
    auto& onGround = ground.AddComponent<Listener>();
    // The underside starts 0.05 above the ground, so contact is established well within the ten
    // steps before the removal.
    GameObject& box = DropBox("Box", {0, 0.55f, 0});
    Steps(10);
    ASSERT_EQ(onGround.Count('E', "Box"), 1);
    switch (GetParam()) {
        // After this case the box reference must not be used again, so the checks below ask only
        // the ground's listener.
        case Removal::DestroyObject: Object::Destroy(&box); break;
        case Removal::DisableCollider: box.GetComponent<BoxCollider>()->SetEnabled(false); break;
        case Removal::DeactivateObject: box.SetActive(false); break;
    }
    Steps(5);
    EXPECT_EQ(onGround.Count('X', "Box"), 1);
    EXPECT_EQ(onGround.Count('E', "Box"), 1);
    EXPECT_EQ(PhysicsSystem::Get().ContactPairCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, CollisionRemovalTest,
                         ::testing::Values(Removal::DestroyObject, Removal::DisableCollider,
                                           Removal::DeactivateObject));

// A handler that switches its own collider off while hearing the Enter: the
// other side still hears the Enter first, then both hear one Exit.
struct SwitchOffOnEnter : Listener {
    void OnCollisionEnter(const Collision& c) override {
        // Records the Enter before the collider goes off, so the box's own list shows it as well.
        Listener::OnCollisionEnter(c);
        GetGameObject().GetComponent<BoxCollider>()->SetEnabled(false);
    }
};

TEST_F(CollisionTest, HandlerRemovingItsColliderMidDelivery) {
    GameObject& ground = MakeBox("Ground", {0, -0.5f, 0}, {10, 1, 10});
    auto& onGround = ground.AddComponent<Listener>();
    GameObject& box = DropBox("Box", {0, 0.8f, 0});
    auto& onBox = box.AddComponent<SwitchOffOnEnter>();
    Steps(30);
    EXPECT_EQ(onGround.Count('E', "Box"), 1);
    EXPECT_EQ(onGround.Count('X', "Box"), 1);
    EXPECT_EQ(onBox.Count('E'), 1);
    EXPECT_EQ(onBox.Count('X'), 1);
    ASSERT_GE(onGround.heard.size(), 2u);
    // The ground must hear the Enter before the Exit, even though the pair was already broken
    // during delivery.
    EXPECT_EQ(onGround.heard[0].kind, 'E');
}

}  // namespace
}  // namespace physicstest
