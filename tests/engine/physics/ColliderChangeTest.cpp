// Colliders whose hierarchy, scale, layer or shape change while the world runs.
#include "engine/log/Log.h"
#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace physicstest {
namespace {

using ColliderChangeTest = PhysicsScene;

// With gravity off, the body keeps its place during the steps, so a test sees only the effect of
// the change it makes.
Rigidbody& FloatingBody(GameObject& go) {
    auto& rb = go.AddComponent<Rigidbody>();
    rb.SetUseGravity(false);
    return rb;
}

TEST_F(ColliderChangeTest, ReparentedCollidersJoinTheirNewBody) {
    GameObject& a = MakeBox("A", {0, 0, 0}, {1, 1, 1});
    Rigidbody& bodyA = FloatingBody(a);
    GameObject& b = MakeBox("B", {10, 0, 0}, {1, 1, 1});
    Rigidbody& bodyB = FloatingBody(b);
    GameObject& part = MakeBox("Part", {0, 0, 3}, {1, 1, 1}, false, &a.GetTransform());
    GameObject& sensor = MakeSphere("Sensor", {0, 0, -3}, 0.5f, true, &a.GetTransform());
    GameObject& loose = MakeBox("Loose", {10, 0, 3}, {1, 1, 1});
    // These steps run before the reparenting so that the world already knows the colliders under
    // their old owners: part and sensor with A, loose with no body.
    Steps(2);
    part.GetTransform().SetParent(&b.GetTransform());
    sensor.GetTransform().SetParent(&b.GetTransform());
    loose.GetTransform().SetParent(&b.GetTransform());
    Steps(1);
    for (GameObject* go : {&part, &sensor, &loose}) {
        EXPECT_EQ(go->GetComponent<Collider>()->AttachedRigidbody(), &bodyB) << go->Name();
        RaycastHit hit;
        Vector3 p = go->GetTransform().Position();
        // The sensor is a trigger, so the query has to ask for triggers explicitly to report it.
        ASSERT_TRUE(Physics::Raycast(p + Vector3{0, 5, 0}, Vector3::down, 10, Physics::kAllLayers, hit,
                                     QueryTriggerInteraction::Collide));
        EXPECT_EQ(hit.rigidbody, &bodyB) << go->Name();
    }
    // A no longer carries the part's mass off its centre.
    EXPECT_NEAR(bodyA.WorldCenterOfMass().z, 0, 1e-5f);
}

struct ScaleCase {
    bool body;
    Vector3 before, after;  // the parent's scale
    // Half of the unit box's height times the size of the parent's y scale: 2 gives 1.0, and a
    // mirrored -2 gives 1.0 as well.
    float top;              // height of the unit box's top face after the change
};

class ColliderScaleTest : public PhysicsScene, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ColliderScaleTest, ScaleChangesReachTheShape) {
    const ScaleCase& c = GetParam();
    GameObject& parent = GameObject::Create("Parent");
    // Set before the box is created, so the collider first meets the world at the old scale, which
    // is zero in two of the cases.
    parent.GetTransform().SetLocalScale(c.before);
    if (c.body) FloatingBody(parent);
    Log::SetDefaultOutput(false);
    MakeBox("Box", {0, 0, 0}, {1, 1, 1}, false, &parent.GetTransform());
    Steps(1);
    parent.GetTransform().SetLocalScale(c.after);
    Steps(1);
    // Turned back on before the assertions: a failing ASSERT_TRUE returns at once and would leave
    // output off for later tests.
    Log::SetDefaultOutput(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down, 20, Physics::kAllLayers, hit));
    EXPECT_NEAR(hit.point.y, c.top, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ColliderScaleTest,
                         ::testing::Values(ScaleCase{false, {0, 0, 0}, {1, 1, 1}, 0.5f},
                                           ScaleCase{true, {0, 0, 0}, {1, 2, 1}, 1.0f},
                                           ScaleCase{true, {1, 1, 1}, {4, 4, 4}, 2.0f},
                                           ScaleCase{true, {4, 4, 4}, {-2, -2, 2}, 1.0f}));

TEST_F(ColliderChangeTest, LayerOfAStillColliderCountsWithoutAMove) {
    GameObject& ground = MakeBox("Ground", {0, 0, 0}, {4, 1, 4});
    Steps(2);
    // The transform stays untouched, so an update that looks only at moved objects would miss this
    // change.
    ground.SetLayer(8);
    Steps(1);
    RaycastHit hit;
    // The mask holds one bit per layer. The bit for layer 0 must no longer find the ground, while
    // 1 << 8 must.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::down, 10, 1 << 0, hit));
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down, 10, 1 << 8, hit));
}

TEST_F(ColliderChangeTest, EveryColliderOfAMovedObjectMoves) {
    GameObject& zone = MakeBox("Zone", {0, 0, 0}, {1, 1, 1}, true);
    auto& sphere = zone.AddComponent<SphereCollider>();
    sphere.SetTrigger(true);
    Steps(2);
    zone.GetTransform().SetPosition({0, 0, 10});
    Steps(1);
    // One hit for the box and one for the sphere on the same object. A count of one would mean
    // that a collider stayed behind at the old place.
    EXPECT_EQ(Physics::RaycastAll({0, 10, 10}, Vector3::down, 20, Physics::kAllLayers,
                                  QueryTriggerInteraction::Collide).size(), 2u);
}

TEST_F(ColliderChangeTest, MeshGivenAfterTheWorldIsBuiltCollides) {
    auto& mesh = GameObject::Create("Ramp").AddComponent<MeshCollider>();
    // The collider goes through these steps without a mesh, so the shape has to be made later,
    // when SetMesh supplies one.
    Steps(2);
    // A flat triangle in the plane y = 0 that contains the origin, where the ray below comes down.
    ASSERT_TRUE(mesh.SetMesh({{{-5, 0, -5}, {5, 0, -5}, {0, 0, 5}}, {0, 1, 2}, {}}));
    Steps(1);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down, 10, Physics::kAllLayers, hit));
}

TEST_F(ColliderChangeTest, CentreOfMassSetRightAfterAColliderJoins) {
    GameObject& a = MakeBox("A", {0, 0, 0}, {1, 1, 1});
    Rigidbody& body = FloatingBody(a);
    Steps(2);
    MakeBox("Part", {0, 0, 2}, {1, 1, 1}, false, &a.GetTransform());
    // No step runs between adding the part and this call, so the new collider and the explicit
    // centre reach the simulation together. Neither may shift the object, and the centre given
    // here has to hold.
    body.SetCenterOfMass({0, 0, 1});
    Steps(2);
    EXPECT_TRUE(ApproxEqual(a.GetTransform().Position(), Vector3::zero, 1e-5f));
    EXPECT_NEAR(body.WorldCenterOfMass().z, 1, 1e-5f);
}

}  // namespace
}  // namespace physicstest
