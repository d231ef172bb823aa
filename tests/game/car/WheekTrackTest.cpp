// A car's surface effects and snow tracks wired in a small scene: a snow
// surface, a car (its driving switched off, its state set by hand) under a
// parent with WheekTrack, PlayerParent and a follower.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/art/SnowArt.h"
#include "content/art/SnowShaders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "game/car/Player.h"
#include "game/car/PlayerParent.h"
#include "game/car/WheekTrack.h"
#include "tests/game/core/GameFixture.h"

using namespace engine;

namespace {

// The pointers stay null until Build runs, so a test calls Build first. Then Drive sets the
// inputs, the driver runs a frame for WheekTrack to react, and Shown or Strokes tells what came of
// it.
struct WheekTrackTest : GameFixture {
    GameObject* surface = nullptr;
    GameObject* holder = nullptr;
    Player* car = nullptr;
    WheekTrack* wt = nullptr;

    // Effects start inactive, so one that shows up later was switched on by the code under test.
    // The odd offset makes writes visible: a height test expects y and z to change from 0.3 and
    // 0.2 while x keeps 0.4.
    Ref<GameObject> Fx(const char* name, Transform& parent) {
        GameObject& go = GameObject::Create(name, &parent);
        go.GetTransform().SetLocalPosition({0.4f, 0.3f, 0.2f});  // x must stay
        go.SetActive(false);
        return Ref<GameObject>(&go);
    }

    // The car at world (x, 0.7, 10) over a surface along z 0..40.
    WheekTrack& Build(float x = 1.5f) {
        content::art::SnowLayer();
        GameObject& ground = GameObject::Create("Tile");
        // Centred on z 20, 8 wide and 40 long, so it covers x -4 to 4 and z 0 to 40. The stroke
        // tests work out their coordinates from these edges.
        surface = &content::art::BuildSnowSurface(ground.GetTransform(), {0, 0, 20}, 8, 40);
        holder = &GameObject::Create("Player Parent");
        GameObject& c = GameObject::Create("Player", &holder->GetTransform());
        c.GetTransform().SetPosition({x, 0.7f, 10});
        car = &c.AddComponent<Player>();
        car->SetEnabled(false);  // its state is set by hand here
        // Must be made after the car: the follower test fetches it as child 1 of the holder.
        GameObject::Create("Follower", &holder->GetTransform());
        holder->AddComponent<PlayerParent>();
        // The fields below are filled in after the component is added but before any frame runs,
        // so the first frame already finds them set.
        wt = &holder->AddComponent<WheekTrack>();
        wt->_terrain = Ref<GameObject>(surface);
        wt->_drawShader = Shader::Find(content::kSnowBrushShader);
        wt->_brushSize = 40;
        wt->_brushStrength = 0.5f;
        Transform& t = c.GetTransform();
        // Left wheel first, then right. With the car at x 1.5 and z 10 they stand at x 0.6 and
        // 2.4, z 8.7, both over the snow, which gives two strokes a frame. At x 30 both are off
        // it.
        for (float wx : {-0.9f, 0.9f}) {
            GameObject& w = GameObject::Create("Wheel", &t);
            w.GetTransform().SetLocalPosition({wx, 0, -1.3f});
            wt->_wheel.emplace_back(&w.GetTransform());
        }
        wt->leftDust = Fx("LeftDust", t);
        wt->rightDust = Fx("RightDust", t);
        wt->WorngDustA = Fx("WorngDustA", t);
        wt->WorngDustB = Fx("WorngDustB", t);
        // The group object comes before its Full and Half variants because they are created as its
        // children. Water and Lava below follow the same pattern.
        wt->PlayerSnow = Fx("PlayerSnow", t);
        wt->FullSnow = Fx("FullSnow", wt->PlayerSnow->GetTransform());
        wt->HalfSnow = Fx("HalfSnow", wt->PlayerSnow->GetTransform());
        wt->Water = Fx("Water", t);
        wt->WaterFull = Fx("WaterFull", wt->Water->GetTransform());
        wt->WAterHalf = Fx("WAterHalf", wt->Water->GetTransform());
        wt->Lava = Fx("Lava", t);
        wt->LavaFull = Fx("LavaFull", wt->Lava->GetTransform());
        wt->LavaHalf = Fx("LavaHalf", wt->Lava->GetTransform());
        GameObject& trails = GameObject::Create("Trails", &t);
        wt->leftTr = Ref<TrailRenderer>(&trails.AddComponent<TrailRenderer>());
        wt->leftTr->SetEnabled(false);
        wt->rightTr = Ref<TrailRenderer>(&GameObject::Create("R", &t).AddComponent<TrailRenderer>());
        return *wt;
    }

    // State is static and outlives a single car, while the rest is written to this car. Grounded
    // is a number, not a flag: the cases use 4 for a car on the ground and 3 for one in the air.
    void Drive(GameState state, int grounded, const std::string& terrain, bool right, const std::string& set) {
        GameController::State = state;
        car->isGrounded = grounded;
        car->TileType = terrain;
        car->isRightWheel = right;
        car->WheelType = set;
    }

    // Lists names in the fixed order of the table, not the order they were switched on, so the
    // expected strings must keep that order. It reads ActiveSelf, so a child left on under a
    // hidden group would still be listed, and a group left on without a variant shows by itself.
    std::string Shown() const {
        std::string out;
        const std::pair<const char*, const Ref<GameObject>*> all[] = {
            {"LeftDust", &wt->leftDust},     {"RightDust", &wt->rightDust}, {"WorngDustA", &wt->WorngDustA},
            {"WorngDustB", &wt->WorngDustB}, {"PlayerSnow", &wt->PlayerSnow}, {"FullSnow", &wt->FullSnow},
            {"HalfSnow", &wt->HalfSnow},     {"Water", &wt->Water},         {"WaterFull", &wt->WaterFull},
            {"WAterHalf", &wt->WAterHalf},   {"Lava", &wt->Lava},           {"LavaFull", &wt->LavaFull},
            {"LavaHalf", &wt->LavaHalf}};
        if (wt->leftTr->Enabled()) out += "Trails";
        for (const auto& [name, ref] : all)
            if ((*ref)->ActiveSelf()) out += std::string(out.empty() ? "" : " ") + name;
        return out;
    }
};

// The scene is built once and the rows run in order, so a row also checks what is cleared from the
// one before. The lava row shows "Water" because the water row switched that group on; run alone
// it would start with the group off. The dirt row still expects 2 strokes, since the wheels remain
// over the snow surface whatever terrain name the car carries.
TEST_F(WheekTrackTest, EffectsAndStrokesFollowStateAndTerrain) {
    struct Case {
        GameState state;
        int grounded;
        const char* terrain;
        bool right;
        const char* set;
        const char* shown;
        int strokes;  // per frame: one per wheel over the snow
    } cases[] = {
        {GameState::Playing, 4, "SnowTile", false, "BlackTile", "PlayerSnow HalfSnow", 2},
        {GameState::Playing, 4, "SnowTile", true, "SnowTile", "PlayerSnow FullSnow", 2},
        {GameState::Playing, 4, "DirtTile", false, "StairTile", "Trails WorngDustA WorngDustB", 2},
        {GameState::Playing, 4, "WaterTile", true, "WaterTile", "Water WaterFull", 2},
        {GameState::Playing, 4, "LavaTile", false, "DirtTile", "Water Lava LavaHalf", 2},  // water group kept
        {GameState::Pause, 4, "SnowTile", true, "SnowTile", "", 0},
        {GameState::Playing, 3, "SnowTile", true, "SnowTile", "", 0},  // airborne
    };
    Build();
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.terrain) + " " + k.set + " grounded " + std::to_string(k.grounded));
        Drive(k.state, k.grounded, k.terrain, k.right, k.set);
        // The counters keep running from row to row, so only the differences are compared. Two
        // strokes must add four skipped blits, and a paused or airborne row none.
        const int before = wt->Strokes();
        const GraphicsStats stats = Graphics::Stats();
        driver.RunFrames(1);
        EXPECT_EQ(Shown(), k.shown);
        EXPECT_EQ(wt->Strokes() - before, k.strokes);
        // Headless, the map lives on a GPU that is not there: each stroke's
        // copy and brush blits are skipped, not run over 16 MB in memory.
        EXPECT_EQ(Graphics::Stats().skippedBlits - stats.skippedBlits, 2 * k.strokes);
        EXPECT_EQ(Graphics::Stats().cpuBlits, stats.cpuBlits);
    }
}

// Fx placed HalfSnow at z 0.2, so reading 0 proves the position was written. The second case
// reuses the scene, so y has to move from 0 to -0.5 when the set changes.
TEST_F(WheekTrackTest, TheWrongSetOnSnowSpraysAtItsHeight) {
    struct Case {
        const char* set;
        float y;
    } cases[] = {{"BlackTile", 0}, {"StairTile", -0.5f}};
    Build();
    for (const Case& k : cases) {
        Drive(GameState::Playing, 4, "SnowTile", false, k.set);
        driver.RunFrames(1);
        const Vector3 p = wt->HalfSnow->GetTransform().LocalPosition();
        EXPECT_FLOAT_EQ(p.y, k.y) << k.set;
        EXPECT_FLOAT_EQ(p.x, 0.4f) << k.set;
        EXPECT_FLOAT_EQ(p.z, 0) << k.set;
    }
}

TEST_F(WheekTrackTest, NoStrokesOffTheSnow) {
    Build(30);  // beside the surface
    Drive(GameState::Playing, 4, "SnowTile", true, "SnowTile");
    driver.RunFrames(3);
    // The wheels are at x 29.1 and 30.9, far past the edge at x 4. The effect below still shows
    // because it follows the terrain name set by Drive, not what lies under the wheels.
    EXPECT_EQ(wt->Strokes(), 0);
    EXPECT_TRUE(wt->PlayerSnow->ActiveSelf());
}

// The material keeps the values of the latest stroke, and the right wheel was added last, so its
// position is the one read back.
TEST_F(WheekTrackTest, StrokesLandWhereTheWheelsAre) {
    Build(1.5f);
    Drive(GameState::Playing, 4, "SnowTile", true, "SnowTile");
    driver.RunFrames(1);
    // The right rear wheel at world x 2.4, z 8.7 on a surface x -4..4, z 0..40.
    const Vector4 at = wt->_drawMaterial->GetVector("_Coordinate");
    // The coordinate is the distance from the low edge divided by the surface's size: 6.4 / 8
    // gives 0.8 along x, and 8.7 / 40 gives 0.2175 along z.
    EXPECT_NEAR(at.x, (2.4f + 4) / 8, 1e-3f);
    EXPECT_NEAR(at.y, 8.7f / 40, 1e-3f);
    EXPECT_FLOAT_EQ(wt->_drawMaterial->GetFloat("_Size"), 40);
    EXPECT_FLOAT_EQ(wt->_drawMaterial->GetFloat("_Stren"), 0.5f);
}

TEST_F(WheekTrackTest, SplatMapIsSharedByTheCarsAndGoesWithTheLastOne) {
    Build();
    driver.RunFrames(1);
    // A shared pointer on purpose: it keeps the snow material alive so its "_Splat" slot can still
    // be read after both painters are gone.
    std::shared_ptr<Material> snow = wt->_snowMaterial;
    ASSERT_TRUE(snow);
    // Weak pointers, so the test itself does not keep the map or brush alive. For the same reason
    // map.lock() is used within single expressions; a named copy would stop the map from expiring
    // at the end.
    std::weak_ptr<RenderTexture> map = wt->_splatMap;
    std::weak_ptr<Material> brush = wt->_drawMaterial;
    ASSERT_FALSE(map.expired());
    EXPECT_EQ(map.lock()->Width(), 1024);
    EXPECT_EQ(map.lock()->Format(), WheekTrack::kSplatFormat);
    EXPECT_TRUE(map.lock()->OnGpu());
    EXPECT_EQ(snow->GetTexture("_Splat"), map.lock());

    // A second painter of the same surface paints into the same map.
    GameObject& other = GameObject::Create("Car (1) Parent");
    // The second car gets no wheels, so it makes no strokes of its own. Having the component on
    // the same surface is enough to share the map.
    GameObject::Create("Car (1)", &other.GetTransform()).AddComponent<Player>().SetEnabled(false);
    WheekTrack& second = other.AddComponent<WheekTrack>();
    second._terrain = Ref<GameObject>(surface);
    second._drawShader = wt->_drawShader;
    driver.RunFrames(1);
    EXPECT_EQ(second._splatMap, map.lock());

    // The frame after Destroy lets the removal finish before the checks. The brush material
    // belongs to this one car and goes with it, while the map must survive for the second.
    Object::Destroy(holder);
    driver.RunFrames(1);
    EXPECT_TRUE(brush.expired());
    EXPECT_EQ(snow->GetTexture("_Splat"), map.lock()) << "the other car still paints";
    ASSERT_FALSE(map.expired());

    Object::Destroy(&other);
    driver.RunFrames(1);
    // Expiry needs every owner to let go, the material's texture slot included, which is why the
    // slot is checked to be empty too.
    EXPECT_TRUE(map.expired());
    EXPECT_FALSE(snow->GetTexture("_Splat"));
}

// The expected spot is the car's position plus 0.1 up and 0.1 back along the world axes: (2, 3, 4)
// becomes (2, 3.1, 3.9). The car is turned by 20 degrees so that an offset rotated with it would
// miss the tolerance. The rotation itself is copied whole.
TEST_F(WheekTrackTest, TheFollowerKeepsJustAboveAndBehindTheCar) {
    Build();
    car->GetTransform().SetPositionAndRotation({2, 3, 4}, Quaternion::Euler(10, 20, 0));
    driver.RunSeconds(0.1);
    // Child 0 is the car and child 1 the follower, by the order in Build.
    Transform& f = *holder->GetTransform().GetChild(1);
    EXPECT_NEAR(Vector3::Distance(f.Position(), Vector3(2, 3.1f, 3.9f)), 0, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(f.Rotation(), Quaternion::Euler(10, 20, 0)), 0, 0.01f);
}

}  // namespace
