// The house rows: where each building of a row goes, and the rows the Main
// scene gets beside its road.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "../core/GameFixture.h"
#include "content/Content.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/A.h"
#include "game/track/EnvSpawner.h"
#include "game/track/ForwardHouseSpawner.h"

namespace {

using engine::Vector3;

// Depths no row can be packed by: adding NaN would leave the running length NaN for good, and an
// infinite depth has no middle to place a building at.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// One call of HouseRow::Lay. len is the length already laid when the call begins, endLen what it
// must be afterwards. An expected x is half the road plus half the building's width, negative on
// the left; z is startZ plus the length so far plus half the depth.
struct RowCase {
    const char* name;
    int side;
    float roadWidth, startZ, len;
    std::vector<Vector3> sizes;
    std::vector<int> picks;  // what the random pick returns, in turn
    int pickRange;           // the n every pick must be asked with
    std::vector<Vector3> expected;
    float endLen;
};

// In the case that starts at 50 with 70 already laid, the first pick is the building 12 wide and 5
// deep: x is -(15 + 6) = -21 and z is 50 + 70 + 2.5 = 122.5. The length then goes 75, 95, 100.
TEST(HouseRowTest, LaysEachBuildingBehindTheLast) {
    const std::vector<RowCase> cases = {
        {"depth 30 on the left", -1, 30, 0, 0, {{10, 6, 30}}, {0, 0, 0, 0}, 1,
         {{-20, 0, 15}, {-20, 0, 45}, {-20, 0, 75}, {-20, 0, 105}}, 120},
        {"right side mirrors x", +1, 20, 0, 0, {{6, 6, 40}}, {0, 0, 0}, 1,
         {{13, 0, 20}, {13, 0, 60}, {13, 0, 100}}, 120},
        {"starts at startZ + len", -1, 30, 50, 70, {{8, 6, 20}, {12, 6, 5}}, {1, 0, 1}, 2,
         {{-21, 0, 122.5f}, {-19, 0, 135}, {-21, 0, 147.5f}}, 100},  // reaching 100 exactly ends it
        {"a row already 100 long gets nothing", -1, 30, 0, 100, {{10, 6, 30}}, {}, 1, {}, 100},
        {"no templates: nothing, no endless loop", +1, 30, 0, 0, {}, {}, 0, {}, 0},
        {"only unusable depths: nothing", +1, 30, 0, 0, {{4, 5, 0}, {4, 5, -3}, {4, 5, kNaN}, {4, 5, kInf}}, {}, 0,
         {}, 0},
        {"unusable depths are never picked", -1, 30, 0, 0,
         {{4, 5, 0}, {6, 5, kNaN}, {8, 5, 50}, {kNaN, 5, 10}, {2, 2, -kInf}}, {0, 0}, 1,
         {{-19, 0, 25}, {-19, 0, 75}}, 100},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::size_t turn = 0;
        // The range asked for counts usable sizes only: in the last case n is 1 although five
        // sizes are given, and pick 0 means the one 50 deep.
        const auto pick = [&](int n) {
            EXPECT_EQ(n, c.pickRange);
            EXPECT_LT(turn, c.picks.size()) << "more buildings than expected";
            // The check above does not stop the test, so a row that runs too long gets 0 here
            // instead of reading past the script.
            return turn < c.picks.size() ? c.picks[turn++] : 0;
        };
        // A copy, because Lay advances the length it is given and the table is const.
        float len = c.len;
        const std::vector<HouseRow::Place> row = HouseRow::Lay(c.side, c.roadWidth, c.startZ, len, c.sizes, pick);
        ASSERT_EQ(row.size(), c.expected.size());
        for (std::size_t i = 0; i < row.size(); ++i) {
            EXPECT_FLOAT_EQ(row[i].pos.x, c.expected[i].x) << i;
            EXPECT_FLOAT_EQ(row[i].pos.y, 0) << i;
            EXPECT_FLOAT_EQ(row[i].pos.z, c.expected[i].z) << i;
            // index must point into the full list of sizes, not into the usable ones that pick
            // chose from.
            EXPECT_TRUE(HouseRow::Usable(c.sizes[static_cast<std::size_t>(row[i].index)])) << i;
        }
        EXPECT_FLOAT_EQ(len, c.endLen);
    }
}

class SceneryTest : public GameFixture {
protected:
    // Buildings under the spawner, split by the side of the road.
    struct Rows {
        std::vector<engine::Transform*> left, right;
    };
    // The sign of x is enough to tell the sides apart, as buildings stand clear of the middle of
    // the road. An x of 0 would count as right.
    static Rows RowsOf(ForwardHouseSpawner& fhs) {
        Rows rows;
        for (int i = 0; i < fhs.tf().ChildCount(); ++i) {
            engine::Transform* t = fhs.tf().GetChild(i);
            (t->Position().x < 0 ? rows.left : rows.right).push_back(t);
        }
        return rows;
    }
};

TEST_F(SceneryTest, MainGetsARowOfBuildingsOnEachSide) {
    StartMain();
    driver.RunFrames(2);
    ASSERT_NE(A::ES(), nullptr);
    auto* fhs = A::ES()->go().GetComponent<ForwardHouseSpawner>();
    ASSERT_NE(fhs, nullptr);
    ASSERT_FALSE(fhs->buildings.empty());
    float deepest = 0;
    for (const engine::Template& t : fhs->buildings) {
        SCOPED_TRACE(t.Path());
        const Vector3 s = fhs->GetSize(t);
        EXPECT_TRUE(HouseRow::Usable(s));
        EXPECT_GT(s.x, 0);
        EXPECT_GT(s.y, 0);
        // Kept as the bound on how far a row may overshoot its target length below.
        deepest = std::max(deepest, s.z);
    }
    const Rows rows = RowsOf(*fhs);
    EXPECT_FALSE(rows.left.empty());
    EXPECT_FALSE(rows.right.empty());
    EXPECT_GE(fhs->leftLen, HouseRow::RowLen);
    // A row ends with the first building that brings it to RowLen. Before that one it was still
    // shorter, so it overshoots by less than the deepest template.
    EXPECT_LT(fhs->leftLen, HouseRow::RowLen + deepest);
    EXPECT_GE(fhs->rightLen, HouseRow::RowLen);
    EXPECT_LT(fhs->rightLen, HouseRow::RowLen + deepest);
    for (const auto* side : {&rows.left, &rows.right}) {
        for (engine::Transform* t : *side) {
            auto* box = t->GetGameObject().GetComponent<engine::BoxCollider>();
            ASSERT_NE(box, nullptr);
            // Clear of the road: the near face lies on the road's edge.
            EXPECT_NEAR(std::abs(t->Position().x) - box->Size().x * 0.5f, fhs->roadWidth * 0.5f, 1e-4f);
        }
    }
    // The right row is turned to face the road as well.
    EXPECT_NEAR(rows.right.front()->Forward().z, -1, 1e-4f);
    EXPECT_NEAR(rows.left.front()->Forward().z, 1, 1e-4f);
}

// Rows are packed by GetSize, which must agree with the size a template declares, and a built copy
// must match that declaration too. If they differed, buildings would overlap or leave gaps.
TEST_F(SceneryTest, BuildingsDeclareWhatTheyBuild) {
    StartMain();
    const std::vector<engine::Template> shop = engine::Resources::LoadAll("Shop");
    ASSERT_FALSE(shop.empty());
    engine::GameObject& holder = engine::GameObject::Create("Probe");
    // Switched off before the spawner and the copies go under it, so they have an inactive parent
    // from the start.
    holder.SetActive(false);
    ForwardHouseSpawner& fhs = holder.AddComponent<ForwardHouseSpawner>();
    for (const engine::Template& t : shop) {
        SCOPED_TRACE(t.Path());
        const std::optional<engine::TemplateInfo> info = engine::Resources::Info(t.Path());
        ASSERT_TRUE(info && info->hasBounds);
        EXPECT_EQ(fhs.GetSize(t), info->ScaledSize());
        engine::Ref<engine::GameObject> copy = engine::Instantiate(t, &holder.GetTransform());
        ASSERT_TRUE(copy);
        auto* box = copy->GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        // The collider holds the unscaled bounds; the scale sits on the transform, and ScaledSize
        // joins the two.
        EXPECT_EQ(box->Size(), info->boundsSize);
        EXPECT_EQ(box->Center(), info->boundsCenter);
        EXPECT_EQ(copy->GetTransform().LocalScale(), info->scale);
        EXPECT_EQ(copy->GetTransform().LocalRotation(), info->rotation);
    }
    EXPECT_FALSE(engine::Resources::Info("Shop/NoSuchBuilding"));
}

TEST_F(SceneryTest, TemplatesWithoutADepthAreSkipped) {
    StartMain();
    engine::GameObject& go = engine::GameObject::Create("Houses");
    auto& fhs = go.AddComponent<ForwardHouseSpawner>();
    // "Main/Effect" has no box collider: no footprint to pack by.
    fhs.buildings = {engine::Resources::Load("Main/Effect"), engine::Resources::Load("Shop/HouseCream")};
    const Vector3 house = fhs.GetSize(fhs.buildings[1]);
    EXPECT_FALSE(HouseRow::Usable(fhs.GetSize(fhs.buildings[0])));
    driver.RunFrames(2);
    // Only the house has a usable depth, so both rows consist of it alone. Rounding up counts the
    // last, overshooting building: at a depth of 30, a length of 100 takes ceil(3.33) = 4.
    const int perRow = static_cast<int>(std::ceil(HouseRow::RowLen / house.z));
    EXPECT_EQ(go.GetTransform().ChildCount(), 2 * perRow);
    for (int i = 0; i < go.GetTransform().ChildCount(); ++i)
        EXPECT_NE(go.GetTransform().GetChild(i)->GetGameObject().GetComponent<engine::BoxCollider>(), nullptr);
}

TEST_F(SceneryTest, AnEmptyShopGivesNoBuildings) {
    StartMain();
    // Cleared only after the Main scene has started, so the spawner added below is the one that
    // meets the empty store.
    engine::Resources::Clear();
    engine::GameObject& go = engine::GameObject::Create("Houses");
    auto& fhs = go.AddComponent<ForwardHouseSpawner>();
    driver.RunFrames(2);
    EXPECT_TRUE(fhs.buildings.empty());
    EXPECT_EQ(go.GetTransform().ChildCount(), 0);
    EXPECT_EQ(fhs.leftLen, 0);
    EXPECT_EQ(fhs.rightLen, 0);
    // The templates are shared by the whole process, so they are put back for later tests. The
    // checks above are all EXPECT, so a failed one still reaches this line.
    content::RegisterAll();
}

}  // namespace
