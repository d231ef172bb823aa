// The terrain sensors on their own: a wheel sphere and a body box moved over
// tagged tile volumes, counting and naming only terrain.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/car/PlayerCollider.h"
#include "game/car/WheelCol.h"
#include "tests/game/core/GameFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Dirt from z 0 to 40, ice from 40 to 80, both volumes 2 high around y 0.
class TerrainSensor : public GameFixture {
protected:
    // The wheel and the body both start at z 10, well inside the dirt (z 0 to 40). The final Step
    // lets physics report that first overlap, so a test begins with GT at 1 and both names at
    // "DirtTile".
    void SetUp() override {
        Volume("DirtTile", {0, 0, 20}, {8, 2, 40});
        Volume("IceTile", {0, 0, 60}, {8, 2, 40});
        GameObject& w = Sensor("Wheel", {0, 0, 10});
        auto& sphere = w.AddComponent<engine::SphereCollider>();
        sphere.SetTrigger(true);
        sphere.SetRadius(0.6f);
        wheel = &w.AddComponent<WheelCol>();
        GameObject& b = Sensor("Body", {0, 0, 10});
        auto& box = b.AddComponent<engine::BoxCollider>();
        box.SetTrigger(true);
        box.SetSize({1.6f, 1, 3});
        body = &b.AddComponent<PlayerCollider>();
        Step();
    }
    // The tag doubles as the object's name. The volume gets no Rigidbody of its own; in a trigger
    // pair the body comes from the sensor.
    static GameObject& Volume(const std::string& tag, const Vector3& at, const Vector3& size) {
        GameObject& go = GameObject::Create(tag);
        go.SetTag(tag);
        go.GetTransform().SetPosition(at);
        auto& box = go.AddComponent<engine::BoxCollider>();
        box.SetTrigger(true);
        box.SetSize(size);
        return go;
    }
    // Kinematic, so gravity does not pull the sensor away from where a test puts it between steps.
    static GameObject& Sensor(const char* name, const Vector3& at) {
        GameObject& go = GameObject::Create(name);
        go.GetTransform().SetPosition(at);
        go.AddComponent<engine::Rigidbody>().SetKinematic(true);
        return go;
    }
    // Jumps straight to the new place, then steps so that the enter and exit events of the move
    // have arrived before anything is checked.
    void MoveWheel(const Vector3& at) {
        wheel->tf().SetPosition(at);
        Step();
    }
    void Step() { driver.RunFrames(3); }  // at least one physics step
    WheelCol* wheel = nullptr;
    PlayerCollider* body = nullptr;
};

// Each row starts from the state the row before left, so the order matters. At z 40 the 0.6 sphere
// spans 39.4 to 40.6 and touches both volumes, hence 2. Arriving from dirt it enters ice last;
// coming back from z 45 it enters dirt last, so the same spot gives another name.
TEST_F(TerrainSensor, AWheelCountsTheTilesItTouchesAndNamesTheLastEntered) {
    const struct {
        const char* where;
        Vector3 at;
        int GT;
        const char* tile;
    } path[] = {
        {"on dirt", {0, 0, 10}, 1, "DirtTile"},
        {"over the joint", {0, 0, 40}, 2, "IceTile"},
        {"past the joint", {0, 0, 45}, 1, "IceTile"},  // leaving dirt keeps the name
        {"back over the joint", {0, 0, 40}, 2, "DirtTile"},
        {"in the air", {0, 5, 40}, 0, "DirtTile"},
        {"landed on ice", {0, 0, 60}, 1, "IceTile"},
        {"off the road's side", {10, 0, 60}, 0, "IceTile"},
    };
    // The first row puts the wheel where it already is, so this count must not rise again there.
    EXPECT_EQ(wheel->GT, 1);
    for (const auto& p : path) {
        MoveWheel(p.at);
        EXPECT_EQ(wheel->GT, p.GT) << p.where;
        EXPECT_EQ(wheel->ColyTile, p.tile) << p.where;
    }
}

// The last two tags differ from real ones by letter case or a trailing space, so matching has to
// be exact.
TEST_F(TerrainSensor, OtherTagsNeverCountOrName) {
    ASSERT_EQ(wheel->GT, 1);
    ASSERT_EQ(wheel->ColyTile, "DirtTile");
    ASSERT_EQ(body->ColTy, "DirtTile");
    const char* const others[] = {"Finish", "FinMulti", "CollideToBrake", "NewTileSign", "BumperHint", "WoodBumper",
                                  "ObstacleParent", "Untagged", "dirttile", "IceTile "};
    for (const char* tag : others) {
        GameObject& v = Volume(tag, {0, 0, 10}, {4, 4, 4});  // over both sensors
        Step();
        EXPECT_EQ(wheel->GT, 1) << tag;
        EXPECT_EQ(wheel->ColyTile, "DirtTile") << tag;
        EXPECT_EQ(body->ColTy, "DirtTile") << tag;
        // Destroying the volume ends the overlap, and that exit must not lower the count the dirt
        // tile holds.
        engine::Object::Destroy(&v);
        Step();
        EXPECT_EQ(wheel->GT, 1) << tag << " left";
    }
    // Airborne, another volume still counts nothing.
    MoveWheel({0, 5, 10});
    // Spans y 3 to 7 around the raised wheel, clear of the tiles, which end at y 1.
    GameObject& sign = Volume("NewTileSign", {0, 5, 10}, {4, 4, 4});
    Step();
    EXPECT_EQ(wheel->GT, 0);
    engine::Object::Destroy(&sign);
    Step();
    EXPECT_EQ(wheel->GT, 0) << "leaving it does not go below zero";
}

// At z 60 the box, 3 long, lies wholly within the ice, so the name must have switched from dirt.
TEST_F(TerrainSensor, TheBodyBoxNamesTheTileItIsIn) {
    EXPECT_EQ(body->ColTy, "DirtTile");
    body->tf().SetPosition({0, 0, 60});
    Step();
    EXPECT_EQ(body->ColTy, "IceTile");
    body->tf().SetPosition({0, 10, 60});  // out of every tile: the last name stays
    Step();
    EXPECT_EQ(body->ColTy, "IceTile");
}

}  // namespace
