// Structure changes touch only what changed: a car driving beside them runs
// exactly as it would without them.
#include <functional>

#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace physicstest {
namespace {

// What the watched car does in one step: speed and the load on each spring.
struct Sample {
    float speed = 0;
    float y = 0;
    // In wheel order, with -1 for a wheel off the ground, so lost contact differs from a grounded
    // wheel under zero load.
    float force[4] = {0, 0, 0, 0};
    // Compares floats exactly on purpose: the claim is that nothing at all leaks into the player's
    // motion, so a tolerance would hide a small disturbance. A NaN in either sample counts as a
    // difference.
    bool operator==(const Sample& o) const {
        if (speed != o.speed || y != o.y) return false;
        for (int i = 0; i < 4; ++i)
            if (force[i] != o.force[i]) return false;
        return true;
    }
};

// What a change may act on. The player is in here too, but a change must leave it alone, since it
// is the car being compared.
struct Scene {
    Car player, rival;
    std::vector<GameObject*> crates;
};

// The name becomes the test's suffix, so it must be unique and hold only letters, digits and
// underscores.
struct ChangeCase {
    const char* name;
    std::function<void(Scene&)> change;
};

// GoogleTest finds this by argument lookup and prints the name in place of the struct's raw bytes.
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

// A flat square reaching `size` each way from its centre, so Quad(5) is 10 wide. Both triangles
// are wound so that the cross product of their edges points up.
CollisionMesh Quad(float size) {
    CollisionMesh m;
    m.vertices = {{-size, 0, -size}, {size, 0, -size}, {size, 0, size}, {-size, 0, size}};
    m.triangles = {0, 2, 1, 0, 3, 2};
    return m;
}

// The player drives steadily; at step 250 the change hits the rival or the world around.
std::vector<Sample> Drive(const ChangeCase* c) {
    Engine engine;
    HeadlessDriver driver(engine, 0.02);
    MakeRoad(8);
    Scene s;
    s.player = MakeCar("Player", 1.5f);
    s.rival = MakeCar("Car (1)", -1.5f);
    s.rival.drive->factor = 0.5f;
    // The crates stand at x = 8 to 11 while the road ends at x = 5, so they are clear of both
    // cars' lanes.
    for (int i = 0; i < 4; ++i) {
        GameObject& crate = MakeBox("Crate", {8.0f + i, 0.4f, 20.0f}, {0.8f, 0.8f, 0.8f});
        crate.AddComponent<Rigidbody>();
        s.crates.push_back(&crate);
    }
    std::vector<Sample> samples;
    for (int step = 0; step < 300; ++step) {
        // The change lands between two frames, just before step 250 runs, so that step is the
        // first that can show an effect.
        if (c && step == 250) c->change(s);
        driver.RunFrames(1);
        // Keeps steps 245 to 299, 55 samples: five from before the change, which must match in any
        // case, and fifty after it.
        if (step < 245) continue;
        Sample a;
        a.speed = s.player.body->Velocity().z;
        a.y = s.player.body->Position().y;
        for (int i = 0; i < 4; ++i) {
            WheelHit hit;
            a.force[i] = s.player.wheels[i]->GetGroundHit(hit) ? hit.force : -1;
        }
        samples.push_back(a);
    }
    // Guards against an empty pass: two cars that never got going would also match sample for
    // sample.
    EXPECT_GT(samples.back().speed, 10);
    return samples;
}

const ChangeCase kChanges[] = {
    {"RivalWheelRadius", [](Scene& s) { s.rival.wheels[1]->SetRadius(0.45f); }},
    {"RivalWheelSwapped",
     [](Scene& s) {
         // A wheel set swap: the old wheel goes, a new one with another radius comes.
         Transform& old = s.rival.wheels[0]->GetTransform();
         // Read before the old wheel is switched off, so the new one hangs from the same point of
         // the chassis.
         Vector3 mount = old.LocalPosition();
         s.rival.wheels[0]->GetGameObject().SetActive(false);
         GameObject& w = GameObject::Create("New Wheel", &s.rival.root->GetTransform());
         w.GetTransform().SetLocalPosition(mount);
         auto& wheel = w.AddComponent<WheelCollider>();
         wheel.SetRadius(0.5f);
         wheel.SetSuspensionDistance(0.3f);
     }},
    {"RivalGetsAPart",
     [](Scene& s) {
         GameObject& bumper = MakeBox("Bumper", {}, {1.6f, 0.3f, 0.3f}, false, &s.rival.root->GetTransform());
         // MakeBox places in world space even with a parent; the part's place on the car has to be
         // set in local space afterwards.
         bumper.GetTransform().SetLocalPosition({0, 0.8f, 2.2f});
     }},
    {"RivalSensorToggled", [](Scene& s) { MakeSphere("Sensor", {}, 0.8f, true, &s.rival.wheels[2]->GetTransform()); }},
    {"BoxAdded",
     [](Scene& s) {
         MakeBox("Box", {-8, 2, 30}, {1, 1, 1}).AddComponent<Rigidbody>();
         (void)s;
     }},
    {"BoxRemoved", [](Scene& s) { s.crates[1]->SetActive(false); }},
    {"CrateMoved", [](Scene& s) { s.crates[2]->GetTransform().SetPosition({8, 3, 40}); }},
    {"MeshTileAdded",
     [](Scene& s) {
         GameObject& tile = GameObject::Create("MeshTile");
         // The tile spans x = -30 to -10, well away from the road's edge at -5.
         tile.GetTransform().SetPosition({-20, 0, 60});
         tile.AddComponent<MeshCollider>().SetMesh(Quad(10));
         (void)s;
     }},
};

class LocalChangeTest : public ::testing::TestWithParam<ChangeCase> {};

// Drives the same scene twice, once untouched and once with the change, and demands equal samples.
// This rests on the simulation repeating exactly from run to run; if that broke, these cases would
// fail too.
TEST_P(LocalChangeTest, ADrivingCarKeepsItsSpeedAndSuspension) {
    std::vector<Sample> plain = Drive(nullptr);
    std::vector<Sample> changed = Drive(&GetParam());
    ASSERT_EQ(plain.size(), changed.size());
    for (size_t i = 0; i < plain.size(); ++i) {
        // Sample i belongs to step 245 + i. The message prints speed and the first wheel's load
        // only, so a mismatch with equal numbers there lies in the height or another wheel.
        EXPECT_TRUE(plain[i] == changed[i]) << "step " << 245 + i << ": speed " << plain[i].speed << " vs "
                                            << changed[i].speed << ", load " << plain[i].force[0] << " vs "
                                            << changed[i].force[0];
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, LocalChangeTest, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

using MeshShareTest = PhysicsScene;

// Five tiles make three distinct pairs of mesh and scale: (5, 1) three times, (5, 2) and (7, 1).
// Each tile builds its own Quad, so sharing has to go by the mesh's content and not by the object
// passed in.
TEST_F(MeshShareTest, TilesShareOneShapePerMeshAndScale) {
    struct Tile {
        float size, scale;
        Vector3 at;
    };
    const Tile tiles[] = {{5, 1, {0, 0, 0}}, {5, 1, {20, 1, 0}}, {5, 1, {40, 2, 0}},
                          {5, 2, {60, 3, 0}}, {7, 1, {80, 4, 0}}};
    for (const Tile& t : tiles) {
        GameObject& go = GameObject::Create("Tile");
        go.GetTransform().SetPosition(t.at);
        go.GetTransform().SetLocalScale({t.scale, t.scale, t.scale});
        go.AddComponent<MeshCollider>().SetMesh(Quad(t.size));
    }
    Steps(1);
    EXPECT_EQ(PhysicsSystem::Get().MeshShapeCount(), 3);
    // Shared shapes still stand where their own object is, at their own size.
    for (const Tile& t : tiles) {
        // A point 0.1 inside the scaled corner: 5 * 2 - 0.1 = 9.9 for the doubled tile. A shape
        // shared with the wrong scale would end at 5 and be missed.
        float edge = t.size * t.scale - 0.1f;
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(t.at + Vector3{edge, 5, edge}, Vector3::down, 10, Physics::kAllLayers, hit));
        EXPECT_NEAR(hit.point.y, t.at.y, 1e-4f);
        EXPECT_FALSE(Physics::Raycast(t.at + Vector3{edge + 0.2f, 5, 0}, Vector3::down, 4.5f));
    }
}

}  // namespace
}  // namespace physicstest
