/*
 * Checks the ray queries of the engine's physics: which collider a ray meets, at what distance,
 * with which normal, rigid body and texture coordinate, and what masks, triggers and bad input do
 * to that. Each test runs in its own fixture, which holds a new engine and a driver, builds a
 * small scene of boxes, spheres or a mesh, and casts along lines whose distances can be worked out
 * by hand. Many tests cast without a step in between, so the query itself must pick up pending
 * changes. Others call Steps first, because what a step leaves behind is part of what they check.
 */
#include <cmath>

#include "engine/log/Log.h"
#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace physicstest {
namespace {

using RaycastTest = PhysicsScene;

// Near spans z 4 to 6 and Far z 9 to 11, so each expected distance is that of a front face.
TEST_F(RaycastTest, ClosestHitReportsPointNormalDistanceAndBody) {
    MakeBox("Near", {0, 0, 5}, {2, 2, 2});
    GameObject& far = MakeBox("Far", {0, 0, 10}, {2, 2, 2});
    auto& rb = far.AddComponent<Rigidbody>();
    rb.SetUseGravity(false);
    RaycastHit hit;
    // The direction has length 2, yet the distance must come out as 4 and not 2: it is measured in
    // world units, not in multiples of the direction.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, 100, Physics::kAllLayers, hit));
    EXPECT_EQ(hit.collider->Name(), "Near");
    EXPECT_NEAR(hit.distance, 4, 1e-3f);
    EXPECT_TRUE(ApproxEqual(hit.point, {0, 0, 4}, 1e-3f));
    EXPECT_TRUE(ApproxEqual(hit.normal, {0, 0, -1}, 1e-4f));
    // Near has no Rigidbody on it or above it, so the hit carries a null one.
    EXPECT_EQ(hit.rigidbody, nullptr);
    // The front face is at 4, so a reach of 3.9 stops just short of it.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 3.9f, Physics::kAllLayers, hit));
    // From between the boxes the body's collider is hit, with its rigid body.
    ASSERT_TRUE(Physics::Raycast({0, 0, 7}, {0, 0, 1}, INFINITY, Physics::kAllLayers, hit));
    EXPECT_EQ(hit.collider->Name(), "Far");
    EXPECT_EQ(hit.rigidbody, &rb);
    // The results are read by index, so this also pins their order: nearest first.
    auto all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider->Name(), "Near");
    EXPECT_EQ(all[1].collider->Name(), "Far");
}

// Four boxes stand in a row along +z, with front faces at 1.5, 3.5, 5.5 and 7.5. The cases take
// away the nearer ones by mask or trigger setting, so the name that comes back tells which filter
// worked.
TEST_F(RaycastTest, LayerMasksAndTriggers) {
    GameObject& water = MakeBox("Water", {0, 0, 2}, {2, 2, 1});
    water.SetLayer(4);
    MakeBox("Sensor", {0, 0, 4}, {2, 2, 1}, true);
    GameObject& ignored = MakeBox("Ignored", {0, 0, 6}, {2, 2, 1});
    ignored.SetLayer(Physics::kIgnoreRaycastLayer);
    MakeBox("Wall", {0, 0, 8}, {2, 2, 1});

    struct Case {
        int mask;
        QueryTriggerInteraction triggers;
        const char* expected;
    };
    // Without layer 4 the ray passes Water; it then stops at Sensor only if triggers collide. The
    // ignore-raycast layer is no special case for an explicit mask: Ignored is hit until
    // kDefaultRaycastLayers leaves its layer out, and then Wall is next.
    const Case cases[] = {
        {Physics::kAllLayers, QueryTriggerInteraction::Ignore, "Water"},
        {~(1 << 4), QueryTriggerInteraction::Ignore, "Ignored"},
        {~(1 << 4), QueryTriggerInteraction::Collide, "Sensor"},
        {Physics::kDefaultRaycastLayers & ~(1 << 4), QueryTriggerInteraction::Ignore, "Wall"},
        {Physics::GetMask({"Water"}), QueryTriggerInteraction::Collide, "Water"},
        {0, QueryTriggerInteraction::Collide, nullptr},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        bool found = Physics::Raycast({0, 0, 0}, Vector3::forward, 50, c.mask, hit, c.triggers);
        // A miss leaves no collider to name, so this case must end before the name is read below.
        if (!c.expected) {
            EXPECT_FALSE(found) << "mask " << c.mask;
            continue;
        }
        ASSERT_TRUE(found) << "mask " << c.mask;
        EXPECT_EQ(hit.collider->Name(), c.expected) << "mask " << c.mask;
    }
}

// Bumper has no Rigidbody of its own and belongs to the body of its parent. The mask must still go
// by the layer of the collider's own object, not by that of the body's.
TEST_F(RaycastTest, ChildCollidersOfABodyAreHitByTheirOwnLayer) {
    GameObject& car = MakeBox("Car", {0, 0, 0}, {1, 1, 1});
    car.AddComponent<Rigidbody>().SetUseGravity(false);
    GameObject& bumper = MakeBox("Bumper", {0, 0, 2}, {1, 1, 1}, false, &car.GetTransform());
    bumper.SetLayer(9);
    RaycastHit hit;
    // The ray comes from z = 10 towards -z, so it meets Bumper's face at 2.5 before Car's at 0.5.
    ASSERT_TRUE(Physics::Raycast({0, 0, 10}, Vector3::back, 20, Physics::kAllLayers, hit));
    EXPECT_EQ(hit.collider->Name(), "Bumper");
    EXPECT_EQ(hit.rigidbody, car.GetComponent<Rigidbody>());
    // With layer 9 masked out the ray goes through Bumper and on to Car, though both belong to one
    // body.
    ASSERT_TRUE(Physics::Raycast({0, 0, 10}, Vector3::back, 20, ~(1 << 9), hit));
    EXPECT_EQ(hit.collider->Name(), "Car");
}

// The quad is 4 by 4 and moved to x = 10, so a hit at world (11, 0, 3) is local (1, 0, 3). Its uv
// runs from 0 to 1 along each side, which gives 1/4 and 3/4.
TEST_F(RaycastTest, MeshHitGivesTheTextureCoordinate) {
    GameObject& go = GameObject::Create("Ground");
    go.GetTransform().SetPosition({10, 0, 0});
    auto& mesh = go.AddComponent<MeshCollider>();
    CollisionMesh quad;
    quad.vertices = {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}};
    // Both triangles are wound so that the cross product of their edges points to +y, the normal
    // expected below. The hit lies in the second one, where local z is greater than x.
    quad.triangles = {0, 2, 1, 0, 3, 2};
    quad.uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    ASSERT_TRUE(mesh.SetMesh(quad));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({11, 5, 3}, Vector3::down, 10, Physics::kAllLayers, hit));
    EXPECT_EQ(hit.collider, &mesh);
    EXPECT_NEAR(hit.distance, 5, 1e-3f);
    EXPECT_NEAR(hit.textureCoord.x, 0.25f, 1e-3f);
    EXPECT_NEAR(hit.textureCoord.y, 0.75f, 1e-3f);
    EXPECT_TRUE(ApproxEqual(hit.normal, Vector3::up, 1e-4f));
}

// Apart from its one bad value, each ray starts at z = -5 and would reach the box at distance 4,
// so a miss comes from the bad value and not from the scene.
TEST_F(RaycastTest, BadRaysHitNothing) {
    // The errors are provoked on purpose: they are kept off the default output and counted through
    // the capture instead.
    Log::SetDefaultOutput(false);
    LogCapture log;
    MakeBox("Box", {0, 0, 0}, {2, 2, 2});
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, Vector3::zero, 10, Physics::kAllLayers, hit));
    EXPECT_FALSE(Physics::Raycast({std::nanf(""), 0, -5}, Vector3::forward, 10, Physics::kAllLayers, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, Vector3::forward, std::nanf(""), Physics::kAllLayers, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, Vector3::forward, 0, Physics::kAllLayers, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, Vector3::forward, -1, Physics::kAllLayers, hit));
    EXPECT_TRUE(Physics::RaycastAll({0, 0, -5}, Vector3::zero, 10).empty());
    // Six calls were refused but only four errors are expected, so some refusals are silent. A
    // change to what gets logged shows here.
    EXPECT_EQ(log.Count(LogKind::Error), 4);
    auto& mesh = GameObject::Create("Mesh").AddComponent<MeshCollider>();
    // Three broken meshes: one with no vertices, one whose index 7 points past its three vertices,
    // and one with a single uv for three vertices.
    EXPECT_FALSE(mesh.SetMesh({}));
    EXPECT_FALSE(mesh.SetMesh({{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7}, {}}));
    EXPECT_FALSE(mesh.SetMesh({{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2}, {{0, 0}}}));
    Steps(2);
    // One more error for each mesh makes 4 + 3 = 7. The two steps before this line show that a
    // collider left without a mesh adds no errors when the world steps.
    EXPECT_EQ(log.Count(LogKind::Error), 7);
    // The setting is switched back for whatever runs later. The checks above are all EXPECTs,
    // which do not leave the test on failure, so this line is still reached.
    Log::SetDefaultOutput(true);
}

TEST_F(RaycastTest, TinyDirectionsCountAndAZeroMaskHitsNothing) {
    MakeBox("Box", {0, 0, 0}, {2, 2, 2});
    RaycastHit hit;
    // 1e-30 squares to zero in single floats; it is still a direction.
    ASSERT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1e-30f}, 10, Physics::kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 4, 1e-4f);
    // The opposite end of the range: the square of 3e38 overflows a float to infinity, so a plain
    // length would spoil the direction.
    ASSERT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 3e38f}, 10, Physics::kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 4, 1e-4f);
    // The same ray hits at distance 4 with all layers, so only the zero mask can cause the miss.
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, Vector3::forward, 10, 0, hit));
    EXPECT_TRUE(Physics::RaycastAll({0, 0, -5}, Vector3::forward, 10, 0).empty());
    // From inside a collider the ray does not see it, nor do rays starting far out.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::up, 10, Physics::kAllLayers, hit));
    // The start is close to the largest float, about 3.4e38, and the reach is infinite, so sums
    // along this ray can overflow; the answer must still be a plain miss.
    EXPECT_FALSE(Physics::Raycast({3e38f, 0, 0}, Vector3::right, INFINITY, Physics::kAllLayers, hit));
}

// Queries between steps sync only when a collider or body changed since the
// last sync, and then see every such change at once.
TEST_F(RaycastTest, QueriesSeeEachChangeSinceTheLastSyncAndSyncOnlyThen) {
    GameObject& holder = GameObject::Create("Holder");
    GameObject& wall = MakeBox("Wall", {0, 0, 5}, {2, 2, 1}, false, &holder.GetTransform());
    GameObject& mover = GameObject::Create("Mover");  // no collider: not the physics' business
    GameObject& gate = MakeBox("Gate", {5, 0, 5}, {1, 1, 1});
    auto& gateBody = gate.AddComponent<Rigidbody>();
    gateBody.SetKinematic(true);
    // Held by reference, so later reads show the live count; the baseline below is copied by
    // value.
    const PhysicsCounters& counters = PhysicsSystem::Get().Counters();
    // Returns -1 for a miss, a value no hit distance can have, so hits and misses can be compared
    // alike.
    auto distance = [](const Vector3& from, int mask = Physics::kAllLayers) {
        RaycastHit hit;
        return Physics::Raycast(from, Vector3::forward, 50, mask, hit) ? hit.distance : -1.0f;
    };
    EXPECT_NEAR(distance({0, 0, 0}), 4.5f, 1e-4f);
    // The baseline is taken after the first query, which has already brought in the newly built
    // scene. The next two queries must not add to it, even though Mover moves between them.
    const int64_t syncs = counters.querySyncs;
    EXPECT_NEAR(distance({0, 0, 0}), 4.5f, 1e-4f);
    mover.GetTransform().SetPosition({1, 2, 3});
    EXPECT_NEAR(distance({0, 0, 1}), 3.5f, 1e-4f);
    EXPECT_EQ(counters.querySyncs, syncs);

    wall.GetTransform().SetPosition({0, 0, 8});  // a teleport
    EXPECT_NEAR(distance({0, 0, 0}), 7.5f, 1e-4f);
    // The wall keeps its local place, so it goes from z = 8 to 6 and its front face from 7.5 to
    // 5.5.
    holder.GetTransform().SetPosition({0, 0, -2});  // a parent's move
    EXPECT_NEAR(distance({0, 0, 0}), 5.5f, 1e-4f);
    wall.SetLayer(9);
    EXPECT_FLOAT_EQ(distance({0, 0, 0}, ~(1 << 9)), -1);
    wall.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FLOAT_EQ(distance({0, 0, 0}), -1);
    wall.GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_NEAR(distance({0, 0, 0}), 5.5f, 1e-4f);
    // Nothing has changed since the query above, so this one adds no sync; it fixes where the gate
    // is before its move.
    EXPECT_NEAR(distance({5, 0, 0}), 4.5f, 1e-4f);
    // No step runs before the next query, which must already find the kinematic gate at its
    // target: front face at 10 - 0.5 = 9.5.
    gateBody.MovePosition({5, 0, 10});
    EXPECT_NEAR(distance({5, 0, 0}), 9.5f, 1e-4f);
    // Five syncs for the teleport, the parent, the layer, the collider back on
    // and the move; a collider switched off left the world at once.
    EXPECT_EQ(counters.querySyncs, syncs + 5);
}

// Between steps Bullet's broadphase boxes keep the last step's places; a
// query still finds what was moved since where it is now, and only there.
TEST_F(RaycastTest, AQueryFindsWhatMovedSinceTheStepWhereItIsNowAndOnce) {
    GameObject& post = MakeBox("Post", {0, 0, 5}, {1, 1, 1});
    GameObject& crate = MakeBox("Crate", {20, 0, 5}, {1, 1, 1});
    crate.AddComponent<Rigidbody>().SetUseGravity(false);
    GameObject& cart = MakeBox("Cart", {40, 0, 5}, {1, 1, 1});
    cart.AddComponent<Rigidbody>().SetUseGravity(false);
    MakeSphere("Flag", {40, 2, 5}, 0.5f, true, &cart.GetTransform());
    // The steps give every object a settled place in the world first, so that the moves below
    // leave old places behind to be searched wrongly.
    Steps(2);
    post.GetTransform().SetPosition({5, 0, 5});  // its first move rebuilds it in place
    Steps(2);
    post.GetTransform().SetPosition({10, 0, 5});  // the second is a plain move
    crate.GetTransform().SetPosition({30, 0, 5});
    cart.GetTransform().SetPosition({50, 0, 5});
    // Lists the names of all hits in order, triggers included, so a collider found twice or at its
    // old place changes the string.
    auto names = [](const Vector3& from, const Vector3& dir) {
        std::string out;
        for (const RaycastHit& h : Physics::RaycastAll(from, dir, 100, Physics::kAllLayers,
                                                       QueryTriggerInteraction::Collide))
            out += h.collider->Name() + " ";
        return out;
    };
    EXPECT_EQ(names({10, 0, 0}, Vector3::forward), "Post ");
    EXPECT_EQ(names({30, 0, 0}, Vector3::forward), "Crate ");
    // Flag was never moved itself: it rides on Cart from x = 40 to 50. At height 2 the ray passes
    // over Cart and meets Flag alone.
    EXPECT_EQ(names({50, 2, 0}, Vector3::forward), "Flag ");
    EXPECT_EQ(names({0, 0, 5}, Vector3::right), "Post Crate Cart ");  // old and new places on one ray
    EXPECT_EQ(names({20, 0, 0}, Vector3::forward), "");                // nothing left where the crate was
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({30, 0, 0}, Vector3::forward, 100, Physics::kAllLayers, hit));
    EXPECT_EQ(hit.collider->Name(), "Crate");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    Steps(1);  // the step brings the boxes up to date: the same answers
    EXPECT_EQ(names({10, 0, 0}, Vector3::forward), "Post ");
    EXPECT_EQ(names({50, 2, 0}, Vector3::forward), "Flag ");
}

// A fan of rays searches the world once: each ray still finds what it would
// find alone, also what moved since the step and what only one ray meets.
TEST_F(RaycastTest, AFanHitsWhatEachRayAloneHits) {
    // The ground's top is at y = -0.5, below the origin at 0.2, so level rays clear it and only
    // those that slope down reach it.
    MakeBox("Ground", {0, -1, 0}, {40, 1, 40});
    MakeBox("Wall", {0, 0, 6}, {4, 4, 1});
    MakeBox("Sensor", {0, 0, 3}, {1, 1, 1}, true);
    GameObject& crate = MakeBox("Crate", {6, 0, 0}, {1, 1, 1});
    crate.AddComponent<Rigidbody>().SetUseGravity(false);
    MakeSphere("Flag", {6, 1, 0}, 0.5f, true, &crate.GetTransform());
    GameObject& post = MakeBox("Post", {-10, 0, 0}, {1, 2, 1});
    Steps(2);
    post.GetTransform().SetPosition({-5, 0, 0});  // moved since the step
    Steps(2);
    post.GetTransform().SetPosition({-4, 0, 0});
    const Vector3 origin{0, 0.2f, 0};
    // The zero vector sits in the middle on purpose: it must give an empty entry and not shift the
    // results of the rays after it.
    const Vector3 dirs[] = {Vector3::forward, {0, -1, 1}, Vector3::right, {-1, 0, 0}, {0, 0, 0}, {1, -0.1f, 1},
                            Vector3::down, Vector3::back};
    // Writes each hit as name@distance in rounded thousandths, so 2.5 reads 2500 and tiny float
    // differences do not fail the comparison.
    auto text = [](const std::vector<RaycastHit>& hits) {
        std::string out;
        for (const RaycastHit& h : hits)
            out += h.collider->Name() + "@" + std::to_string(std::lround(h.distance * 1000)) + " ";
        return out;
    };
    for (QueryTriggerInteraction triggers : {QueryTriggerInteraction::Ignore, QueryTriggerInteraction::Collide}) {
        for (int mask : {Physics::kAllLayers, 0}) {
            const auto fan = Physics::RaycastAllFan(origin, dirs, 12, mask, triggers);
            // An ASSERT, because the loop below indexes dirs by the fan's size.
            ASSERT_EQ(fan.size(), std::size(dirs));
            for (size_t i = 0; i < fan.size(); ++i)
                EXPECT_EQ(text(fan[i]), text(Physics::RaycastAll(origin, dirs[i], 12, mask, triggers)))
                    << "ray " << i << " mask " << mask;
        }
    }
    const auto fan = Physics::RaycastAllFan(origin, dirs, 12, Physics::kAllLayers, QueryTriggerInteraction::Collide);
    EXPECT_EQ(text(fan[0]), "Sensor@2500 Wall@5500 ");
    // Flag is missing here although triggers count: its lowest point is y = 0.5 and the ray runs
    // at 0.2.
    EXPECT_EQ(text(fan[2]), "Crate@5500 ");
    EXPECT_EQ(text(fan[3]), "Post@3500 ");
    EXPECT_EQ(text(fan[4]), "");  // no direction: no ray
}

// A step moves bodies and the colliders riding on them: the next query sees
// them where the step left them (shown as simulated: no interpolation).
TEST_F(RaycastTest, AQueryAfterAStepSeesTheBodiesWhereTheStepLeftThem) {
    // Ball and Halo share a centre. The ray must meet Halo first, at 5 - 1 = 4, where Ball's own
    // surface would be at 4.5.
    GameObject& ball = MakeSphere("Ball", {0, 10, 5}, 0.5f);
    ball.AddComponent<Rigidbody>().SetInterpolation(RigidbodyInterpolation::None);
    MakeSphere("Halo", {0, 10, 5}, 1.0f, true, &ball.GetTransform());
    Steps(50);
    const float y = ball.GetComponent<Rigidbody>()->Position().y;
    // Makes sure the ball really fell during the 50 steps. A Halo left at y = 10 would reach down
    // only to 9, and the ray below would miss it.
    ASSERT_LT(y, 6);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, y, 0}, Vector3::forward, 50, Physics::kAllLayers, hit,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider->Name(), "Halo");
    EXPECT_NEAR(hit.distance, 4, 1e-3f);
}

TEST_F(RaycastTest, LayerNamesAndTheCollisionMatrix) {
    EXPECT_EQ(Physics::LayerToName(0), "Default");
    EXPECT_EQ(Physics::LayerToName(2), "Ignore Raycast");
    EXPECT_EQ(Physics::LayerToName(4), "Water");
    EXPECT_EQ(Physics::LayerToName(5), "UI");
    // Layers run from 0 to 31, so 32 is the first number out of range and gives an empty name.
    EXPECT_EQ(Physics::LayerToName(32), "");
    EXPECT_EQ(Physics::NameToLayer("Water"), 4);
    EXPECT_EQ(Physics::NameToLayer("Nope"), -1);
    Physics::SetLayerName(9, "Ground");
    EXPECT_EQ(Physics::NameToLayer("Ground"), 9);

    // Ghost on layer 8 and Crate on the default layer both start above the ground on layer 9. They
    // stand 4 apart, so they do not disturb each other.
    GameObject& ground = MakeBox("Ground", {0, -0.5f, 0}, {10, 1, 10});
    ground.SetLayer(9);
    GameObject& ghost = MakeBox("Ghost", {2, 1, 0}, {1, 1, 1});
    ghost.SetLayer(8);
    ghost.AddComponent<Rigidbody>();
    GameObject& crate = MakeBox("Crate", {-2, 1, 0}, {1, 1, 1});
    crate.AddComponent<Rigidbody>();
    Physics::IgnoreLayerCollision(8, 9);
    // The pair was set as (8, 9) and is asked for as (9, 8): the matrix must be symmetric.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 9));
    Steps(60);
    // The ground's top is at 0, so a crate of size 1 rests with its centre at 0.5, while Ghost
    // falls through.
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.05f);
    EXPECT_LT(ghost.GetTransform().Position().y, -2);
}

}  // namespace
}  // namespace physicstest
