// The grid road generator.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "engine/math/Random.h"
#include "util/ARoad.h"

namespace {

using engine::Vector3Int;

std::vector<Vector3Int> Cells(const std::vector<RoadData>& datas) {
    std::vector<Vector3Int> out;
    for (const RoadData& d : datas) out.push_back(d.pos);
    return out;
}

TEST(ARoad, StepsFollowTheHeading) {
    EXPECT_EQ(Cells(A::RoadDirs2Datas({RoadDir::F, RoadDir::F, RoadDir::R, RoadDir::F})),
              (std::vector<Vector3Int>{{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {1, 0, 2}}));
    // A level step after a climb keeps climbing: the pitched forward offset rounds up.
    EXPECT_EQ(A::RoadCurPos(RoadDir::F, {0, 0, 0}, {0, 1, 1}), Vector3Int(0, 2, 2));
    EXPECT_EQ(A::RoadDatasPos({}, -3), Vector3Int(0, 0, -3));
}

TEST(ARoad, OverlapsAreFound) {
    const auto datas = A::RoadDirs2Datas({RoadDir::F, RoadDir::F, RoadDir::F});
    // Straight on from (0,0,-2),(0,0,-1) lands on the existing (0,0,0).
    EXPECT_TRUE(A::RoadIsOverlap(RoadDir::F, {0, 0, -2}, {0, 0, -1}, {RoadDir::F}, datas));
    // Off to the side, nothing is hit.
    EXPECT_FALSE(A::RoadIsOverlap(RoadDir::F, {5, 0, -2}, {5, 0, -1}, {RoadDir::F, RoadDir::F}, datas));
    // Climbing right under an existing cell collides with it.
    EXPECT_TRUE(A::RoadIsOverlap(RoadDir::F, {0, -1, -2}, {0, -1, -1}, {RoadDir::FU}, datas));
}

TEST(ARoad, RandomPathsHaveTheirLengthAndNeverCross) {
    engine::Random::SetSeed(7);
    for (int run = 0; run < 20; ++run) {
        const auto datas = A::RoadCreateDatas(10, 2, 2);
        ASSERT_EQ(datas.size(), 10u);
        EXPECT_EQ(datas[0].pos, Vector3Int(0, 0, 0));
        EXPECT_EQ(datas[1].pos, Vector3Int(0, 0, 1));
        EXPECT_EQ(datas[8].dir, RoadDir::F);
        EXPECT_EQ(datas[9].dir, RoadDir::F);
        std::set<std::tuple<int, int, int>> seen;
        for (const RoadData& d : datas) EXPECT_TRUE(seen.insert({d.pos.x, d.pos.y, d.pos.z}).second);
    }
}

TEST(ARoad, AnImpossibleSearchLeavesOnlyTheStraightParts) {
    engine::Random::SetSeed(3);
    // Boxed in: every first step collides with a wall of cells around the start.
    std::vector<RoadData> wall;
    for (int x = -3; x <= 3; ++x)
        for (int y = -3; y <= 3; ++y)
            for (int z = -3; z <= 3; ++z)
                if (std::max({std::abs(x), std::abs(y), std::abs(z)}) >= 2) wall.emplace_back(RoadDir::F, Vector3Int(x, y, z), engine::Quaternion::identity);
    bool done = false;
    const size_t before = wall.size();
    A::RoadCreateData(RoadDir::F, RoadDir::F, {0, 0, -1}, {0, 0, 0}, 0, 50, wall, done);
    EXPECT_FALSE(done);
    EXPECT_EQ(wall.size(), before);
}

// Room for many partial paths but not for the whole one: the search would
// try them all for ages; its call budget ends it with nothing added.
TEST(ARoad, AHopelessSearchStopsAtItsBudget) {
    engine::Random::SetSeed(5);
    std::vector<RoadData> shell;
    for (int x = -4; x <= 4; ++x)
        for (int y = -4; y <= 4; ++y)
            for (int z = -4; z <= 4; ++z)
                if (std::max({std::abs(x), std::abs(y), std::abs(z)}) == 4)
                    shell.emplace_back(RoadDir::F, Vector3Int(x, y, z), engine::Quaternion::identity);
    bool done = false;
    const size_t before = shell.size();
    A::RoadCreateData(RoadDir::F, RoadDir::F, {0, 0, -1}, {0, 0, 0}, 0, 400, shell, done);  // 343 cells inside
    EXPECT_FALSE(done);
    EXPECT_EQ(shell.size(), before);
}

}  // namespace
