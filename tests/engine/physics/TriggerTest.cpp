/*
 * Runs small physics scenes step by step and checks which enter, stay and exit callbacks the
 * objects hear, and in which step and order. Recorder logs each callback, and the tests read its
 * log back as counts, first steps or a string of kinds. Mover and Teleporter place kinematic
 * bodies from FixedUpdate, so the contact steps can be worked out by hand. The parameterised tests
 * break up a pair from outside or from its own enter handler and expect the pair count to reach
 * zero.
 */
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace physicstest {
namespace {

struct Event {
    int64_t step;
    char kind;  // 'E', 'S', 'X'
    std::string other;
    bool operator==(const Event&) const = default;
};

struct Recorder : Behaviour {
    std::vector<Event> events;
    void OnTriggerEnter(Collider& other) override { events.push_back({Time::FixedStepCount(), 'E', other.Name()}); }
    void OnTriggerStay(Collider& other) override { events.push_back({Time::FixedStepCount(), 'S', other.Name()}); }
    void OnTriggerExit(Collider& other) override { events.push_back({Time::FixedStepCount(), 'X', other.Name()}); }
    // With an empty name the kind is counted whatever the other collider is.
    int Count(char kind, const std::string& other = "") const {
        int n = 0;
        for (auto& e : events) n += e.kind == kind && (other.empty() || e.other == other) ? 1 : 0;
        return n;
    }
    int64_t FirstStep(char kind, const std::string& other) const {
        for (auto& e : events)
            if (e.kind == kind && e.other == other) return e.step;
        return -1;
    }
};

// Moves its kinematic body by a fixed step along z in FixedUpdate.
struct Mover : Behaviour {
    float start = 0, speed = 0;
    void FixedUpdate() override {
        auto& t = GetTransform();
        Vector3 p = t.Position();
        // The place is worked out from the step count, not added to the last position, so rounding
        // does not build up: with start -2 and speed 0.1, step 8 gives z = -1.2.
        t.SetPosition({p.x, p.y, start + speed * static_cast<float>(Time::FixedStepCount())});
    }
};

using TriggerTest = PhysicsScene;

TEST_F(TriggerTest, SphereCrossingTheJointOfTwoBoxes) {
    // Boxes A [-1, 1] and B [1, 3] along z; a sphere of radius 0.25 moves 0.1 per step from z = -2.
    GameObject& a = MakeBox("A", {0, 0, 0}, {2, 2, 2}, true);
    GameObject& b = MakeBox("B", {0, 0, 2}, {2, 2, 2}, true);
    auto& recA = a.AddComponent<Recorder>();
    GameObject& ball = MakeSphere("Ball", {0, 0, -2}, 0.25f);
    ball.AddComponent<Rigidbody>().SetKinematic(true);
    auto& mover = ball.AddComponent<Mover>();
    mover.start = -2;
    mover.speed = 0.1f;
    auto& recBall = ball.AddComponent<Recorder>();
    int maxPairs = 0;
    (void)b;
    std::vector<int> pairsPerStep;
    // 45 steps leave the sphere at z = 2.5, still inside B, which is why no exit from B is
    // expected below.
    for (int i = 0; i < 45; ++i) {
        Steps(1);
        pairsPerStep.push_back(PhysicsSystem::Get().TriggerPairCount());
        maxPairs = std::max(maxPairs, pairsPerStep.back());
    }
    // Touching when the sphere's centre is within 0.25 of a face: A from z = -1.2 (step 8)
    // to z = 1.2 (step 32), B from z = 0.8 (step 28) to 3.2 (step 52).
    EXPECT_EQ(recBall.FirstStep('E', "A"), 8);
    EXPECT_EQ(recBall.FirstStep('X', "A"), 33);
    EXPECT_EQ(recBall.FirstStep('E', "B"), 28);
    // The entering and leaving steps give no Stay, so only steps 9 to 32 count, 24 of them.
    EXPECT_EQ(recBall.Count('S', "A"), 33 - 8 - 1);
    EXPECT_EQ(recBall.Count('E', "A"), 1);
    EXPECT_EQ(recBall.Count('X', "A"), 1);
    EXPECT_EQ(recBall.Count('X', "B"), 0);
    EXPECT_EQ(maxPairs, 2);
    // pairsPerStep[0] holds step 1, hence the index step - 1. In these five steps the sphere
    // touches both boxes at once.
    for (int step = 28; step <= 32; ++step) EXPECT_EQ(pairsPerStep[step - 1], 2) << "step " << step;
    // The box reports the same contacts from its side.
    EXPECT_EQ(recA.Count('E', "Ball"), 1);
    EXPECT_EQ(recA.Count('S', "Ball"), 33 - 8 - 1);
    EXPECT_EQ(recA.Count('X', "Ball"), 1);
}

// Physics calls only the hooks a behaviour overrides, however it overrides them.
struct EnterOnly : Behaviour {
    int enters = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
};
struct InheritsRecorder : Recorder {};
// The override is private here, but virtual dispatch through the base class still reaches it.
class PrivateStay : public Behaviour {
public:
    int stays = 0;

private:
    void OnTriggerStay(Collider&) override { ++stays; }
};

TEST_F(TriggerTest, EveryWayOfOverridingAHookIsHeard) {
    MakeBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
    GameObject& ball = MakeSphere("Ball", {0, 0, 0}, 0.25f);
    ball.AddComponent<Rigidbody>().SetKinematic(true);
    auto& enter = ball.AddComponent<EnterOnly>();
    auto& inherited = ball.AddComponent<InheritsRecorder>();
    auto& stay = ball.AddComponent<PrivateStay>();
    Steps(5);
    EXPECT_EQ(enter.enters, 1);
    EXPECT_EQ(inherited.Count('E', "Zone"), 1);
    EXPECT_EQ(inherited.Count('S', "Zone"), 4);
    EXPECT_EQ(stay.stays, 4);
}

TEST_F(TriggerTest, StaticPairsNeverReport) {
    GameObject& a = MakeBox("A", {0, 0, 0}, {2, 2, 2}, true);
    auto& rec = a.AddComponent<Recorder>();
    // Overlaps A from z = -0.5 to 1, but neither object has a Rigidbody, so the overlap must give
    // no event.
    MakeBox("Wall", {0, 0, 0.5f}, {2, 2, 2});
    Steps(5);
    EXPECT_TRUE(rec.events.empty());
}

TEST_F(TriggerTest, ChildTriggerOfARigidBodyReportsToBothObjects) {
    GameObject& car = MakeBox("Car", {0, 0, -3}, {1, 1, 1});
    auto& rb = car.AddComponent<Rigidbody>();
    rb.SetUseGravity(false);
    rb.SetVelocity({0, 0, 2});
    auto& recCar = car.AddComponent<Recorder>();
    GameObject& sensor = MakeSphere("Sensor", {0, 0, -1.5f}, 0.5f, true, &car.GetTransform());
    auto& recSensor = sensor.AddComponent<Recorder>();
    GameObject& zone = MakeBox("Zone", {0, 0, 2}, {2, 2, 1});
    zone.GetTransform().SetPosition({0, 0, 2});
    auto& recZone = zone.AddComponent<Recorder>();
    // Steps are 0.02 s, so the car covers 3.2 units and its own front face goes from z = -2.5 to
    // 0.7, short of the zone's near face at 1.5. The Enter it hears can thus come only through its
    // child sensor.
    Steps(80);
    EXPECT_EQ(recSensor.Count('E', "Zone"), 1);
    EXPECT_EQ(recCar.Count('E', "Zone"), 1);
    // The zone is told of the collider that touched it, the sensor, and not of the body that
    // carries it.
    EXPECT_EQ(recZone.Count('E', "Sensor"), 1);
    EXPECT_EQ(recSensor.FirstStep('E', "Zone"), recCar.FirstStep('E', "Zone"));
    // The sensor never reports its own body.
    EXPECT_EQ(recSensor.Count('E', "Car"), 0);
    EXPECT_EQ(recCar.Count('E', "Car"), 0);
}

enum class Removal { DestroyObject, DestroyCollider, DisableCollider, DeactivateObject };

// stays counts the Stay events of the whole test: steps 2 and 3, before the removal, give two, and
// a destroyed collider gives a third because it is still there for step 4.
struct RemovalCase {
    Removal how;
    int stays;  // destroys take effect at the end of the next frame, after its step
};

class TriggerRemovalTest : public PhysicsScene, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(TriggerRemovalTest, RemovedColliderGivesItsExitOnce) {
    GameObject& zone = MakeBox("Zone", {0, 0, 0}, {4, 4, 4}, true);
    auto& recZone = zone.AddComponent<Recorder>();
    GameObject& ball = MakeSphere("Ball", {0, 0, 0}, 0.5f);
    ball.AddComponent<Rigidbody>().SetUseGravity(false);
    Steps(3);
    ASSERT_EQ(recZone.Count('E', "Ball"), 1);
    switch (GetParam().how) {
        case Removal::DestroyObject: Object::Destroy(&ball); break;
        case Removal::DestroyCollider: Object::Destroy(ball.GetComponent<SphereCollider>()); break;
        case Removal::DisableCollider: ball.GetComponent<SphereCollider>()->SetEnabled(false); break;
        case Removal::DeactivateObject: ball.SetActive(false); break;
    }
    Steps(5);
    EXPECT_EQ(recZone.Count('X', "Ball"), 1);
    EXPECT_EQ(recZone.Count('E', "Ball"), 1);
    EXPECT_EQ(recZone.Count('S', "Ball"), GetParam().stays);
    EXPECT_EQ(PhysicsSystem::Get().TriggerPairCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, TriggerRemovalTest,
                         ::testing::Values(RemovalCase{Removal::DestroyObject, 3},
                                           RemovalCase{Removal::DestroyCollider, 3},
                                           RemovalCase{Removal::DisableCollider, 2},
                                           RemovalCase{Removal::DeactivateObject, 2}));

TEST_F(TriggerTest, ReEnabledColliderEntersAgainAndDisabledBehavioursStillHear) {
    GameObject& zone = MakeBox("Zone", {0, 0, 0}, {4, 4, 4}, true);
    auto& recZone = zone.AddComponent<Recorder>();
    // Switching the behaviour off must not silence its trigger hooks.
    recZone.SetEnabled(false);
    GameObject& ball = MakeSphere("Ball", {0, 0, 0}, 0.5f);
    ball.AddComponent<Rigidbody>().SetUseGravity(false);
    Steps(2);
    auto* sphere = ball.GetComponent<SphereCollider>();
    sphere->SetEnabled(false);
    Steps(2);
    // The pair ended while the collider was off, so it starts again with an Enter and not a Stay.
    sphere->SetEnabled(true);
    Steps(2);
    std::vector<char> kinds;
    for (auto& e : recZone.events) kinds.push_back(e.kind);
    EXPECT_EQ(kinds, (std::vector<char>{'E', 'S', 'X', 'E', 'S'}));
}

// What a zone's OnTriggerEnter does to the pair it just met.
enum class EnterAction { DeactivateSelf, DisableOther, DestroyOther };

struct ActingZone : Recorder {
    EnterAction action = EnterAction::DeactivateSelf;
    void OnTriggerEnter(Collider& other) override {
        // Logged before acting, so the Enter is in the list whatever the action does to either
        // object.
        Recorder::OnTriggerEnter(other);
        switch (action) {
            case EnterAction::DeactivateSelf: GetGameObject().SetActive(false); break;
            case EnterAction::DisableOther: other.SetEnabled(false); break;
            case EnterAction::DestroyOther: Object::Destroy(&other.GetGameObject()); break;
        }
    }
};

std::string Kinds(const Recorder& r) {
    std::string s;
    for (auto& e : r.events) s += e.kind;
    return s;
}

struct EnterActionCase {
    EnterAction action;
    const char* zone;  // kinds each side hears over four steps
    const char* ball;
};

class TriggerHandlerTest : public PhysicsScene, public ::testing::WithParamInterface<EnterActionCase> {};

// Whatever the first handler does, the other side hears the Enter before any Exit.
TEST_P(TriggerHandlerTest, EnterHandlerRemovingThePairKeepsBothSidesInOrder) {
    GameObject& zone = MakeBox("Zone", {0, 0, 0}, {4, 4, 4}, true);
    auto& recZone = zone.AddComponent<ActingZone>();
    recZone.action = GetParam().action;
    GameObject& ball = MakeSphere("Ball", {0, 0, 0}, 0.5f);
    ball.AddComponent<Rigidbody>().SetUseGravity(false);
    // The DestroyOther case deletes the ball and its recorder during the steps, so a plain
    // reference would dangle. The Ref then gives null, which the check below turns into an empty
    // string.
    Ref<Recorder> recBall(&ball.AddComponent<Recorder>());
    Steps(4);
    EXPECT_EQ(Kinds(recZone), GetParam().zone);
    EXPECT_EQ(recBall.Get() ? Kinds(*recBall.Get()) : "", GetParam().ball);
    EXPECT_EQ(PhysicsSystem::Get().TriggerPairCount(), 0);
}

// A zone that deactivates itself hears no Exit, while the ball still gets one. When the action
// removes the other side, the zone stays active and hears both.
INSTANTIATE_TEST_SUITE_P(Actions, TriggerHandlerTest,
                         ::testing::Values(EnterActionCase{EnterAction::DeactivateSelf, "E", "EX"},
                                           EnterActionCase{EnterAction::DisableOther, "EX", "EX"},
                                           // The ball's object is dying: it hears nothing more, then goes.
                                           EnterActionCase{EnterAction::DestroyOther, "EX", ""}));

// Teleports its kinematic body to a position at one step.
struct Teleporter : Behaviour {
    int64_t atStep = 0;
    Vector3 to;
    void FixedUpdate() override {
        // FixedUpdate runs before the step's contacts are reported, so a jump made at step 3
        // already counts in step 3.
        if (Time::FixedStepCount() == atStep) GetTransform().SetPosition(to);
    }
};

TEST_F(TriggerTest, ExitInTheSameStepAsAnEnterThatRemovesTheColliderIsStillHeard) {
    // The ball jumps from B into A; A's Enter comes first and switches the ball off.
    GameObject& a = MakeBox("A", {0, 0, 0}, {2, 2, 2}, true);
    auto& recA = a.AddComponent<ActingZone>();
    recA.action = EnterAction::DisableOther;
    GameObject& b = MakeBox("B", {0, 0, 10}, {2, 2, 2}, true);
    auto& recB = b.AddComponent<Recorder>();
    GameObject& ball = MakeSphere("Ball", {0, 0, 10}, 0.5f);
    ball.AddComponent<Rigidbody>().SetKinematic(true);
    auto& jump = ball.AddComponent<Teleporter>();
    jump.atStep = 3;
    jump.to = {0, 0, 0};
    auto& recBall = ball.AddComponent<Recorder>();
    Steps(5);
    EXPECT_EQ(Kinds(recA), "EX");
    // Step 1 enters B, step 2 stays and step 3 leaves, though A's handler disables the ball's
    // collider in that same step.
    EXPECT_EQ(Kinds(recB), "ESX");
    // Only the ball's collider goes off, not its object, so its recorder hears an Enter and an
    // Exit for B and again for A.
    EXPECT_EQ(recBall.Count('E'), 2);
    EXPECT_EQ(recBall.Count('X'), 2);
}

TEST_F(TriggerTest, BodySwitchedOffAndOnKeepsItsMotionAndEntersAgain) {
    GameObject& zone = MakeBox("Zone", {0, 0, 0}, {4, 4, 4}, true);
    auto& recZone = zone.AddComponent<Recorder>();
    GameObject& ball = MakeSphere("Ball", {0, 0, -1}, 0.5f);
    auto& body = ball.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetVelocity({0, 0, 1});
    Steps(3);
    ball.SetActive(false);
    Steps(3);
    // Three steps of 0.02 s at speed 1 move the ball from -1 to -0.94; the three steps while it is
    // off must add nothing.
    EXPECT_NEAR(ball.GetTransform().Position().z, -0.94f, 1e-5f);
    ball.SetActive(true);
    Steps(1);
    EXPECT_NEAR(body.Position().z, -0.92f, 1e-5f);
    EXPECT_NEAR(body.Velocity().z, 1, 1e-5f);
    EXPECT_EQ(Kinds(recZone), "ESSXE");
}

struct Thrower : Behaviour {
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("handler failed"); }
};

TEST_F(TriggerTest, ThrowingHandlerIsLoggedAndTheStepGoesOn) {
    Log::SetDefaultOutput(false);
    LogCapture log;
    GameObject& zone = MakeBox("Zone", {0, 0, 0}, {4, 4, 4}, true);
    // Shares its object with the recorder, so an exception that cut the callbacks short could
    // leave the recorder without its Enter.
    zone.AddComponent<Thrower>();
    auto& rec = zone.AddComponent<Recorder>();
    GameObject& ball = MakeSphere("Ball", {0, 0, 0}, 0.5f);
    auto& rb = ball.AddComponent<Rigidbody>();
    rb.SetUseGravity(false);
    rb.SetVelocity({0, 0, 1});
    Steps(3);
    EXPECT_TRUE(log.Contains(LogKind::Exception, "handler failed"));
    EXPECT_EQ(rec.Count('E', "Ball"), 1);
    EXPECT_EQ(rec.Count('S', "Ball"), 2);
    EXPECT_NEAR(rb.Position().z, 0.06f, 1e-4f);
    // The setting is static and outlives the test, so it has to be put back for the tests that
    // follow.
    Log::SetDefaultOutput(true);
}

}  // namespace
}  // namespace physicstest
