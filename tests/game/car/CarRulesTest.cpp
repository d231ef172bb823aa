// The car's rules, without a scene.
#include <gtest/gtest.h>

#include "game/car/CarRules.h"

using namespace CarRules;

namespace {

const std::string B = "BlackTile", D = "DirtTile", I = "IceTile", S = "SnowTile", L = "LavaTile", W = "WaterTile",
                  ST = "StairTile", N = "";

}  // namespace

// The body's tile and both sensors must name the same tile before anything is judged; then it is
// compared with the mounted set. Any disagreement holds the last verdict, so a car crossing a
// boundary does not flicker between right and wrong. After the finish a right set still counts as
// right, but a wrong one is held.
TEST(CarRulesTest, VerdictNeedsBodyAndBothWheelSensorsOnOneKind) {
    struct Case {
        std::string c, w, s0, s2;
        bool finish;
        Verdict want;
    } cases[] = {
        {B, B, B, B, false, Verdict::Right},
        {D, B, D, D, false, Verdict::Wrong},
        {D, B, D, D, true, Verdict::Hold},   // after the finish a wrong set is not judged
        {D, D, D, D, true, Verdict::Right},
        {D, B, B, D, false, Verdict::Hold},  // boundary between the sensors
        {D, B, B, B, false, Verdict::Hold},  // body already on the next tile
        {D, D, B, B, false, Verdict::Hold},
        {N, B, N, N, false, Verdict::Hold},  // no contact yet
        {N, N, N, N, false, Verdict::Hold},
    };
    for (const Case& k : cases)
        EXPECT_EQ(WheelVerdict(k.c, k.w, k.s0, k.s2, k.finish), k.want) << k.c << " " << k.w << " " << k.s0 << " "
                                                                        << k.s2;
}

// Torque is power x factor, set with at least four wheels grounded and the speed under 13.5: 5500
// x 1.15 = 6325. On level 2 the rival gets half of that, 3162.5, while on level 4 it gets the full
// amount. The brake is released along with the torque on level 2 but left alone on levels 4 and 7.
TEST(CarRulesTest, TorqueScheduleBySpeedLevelAndRole) {
    struct Case {
        float vz;
        int grounded, level;
        bool player;
        float power, factor;
        bool set;
        float motor;
        bool setBrake;
    } cases[] = {
        {5, 4, 7, true, 5500, kRightFactor, true, 5500 * 1.15f, false},
        {13.6f, 4, 7, true, 5500, kRightFactor, false, 0, false},  // too fast: last torque stays
        {13.4f, 4, 7, false, 100, kRightFactor, true, 100 * 1.15f, false},
        {10, 4, 7, true, 700, kWrongFactor, true, 700 * 0.1f, false},
        {5, 3, 7, true, 5500, kRightFactor, false, 0, false},      // a wheel in the air
        {5, 6, 2, true, 5500, kRightFactor, true, 5500 * 1.15f, true},
        {5, 4, 2, false, 5500, kRightFactor, true, 5500 * 1.15f * 0.5f, true},  // easy rival on early levels
        {5, 4, 4, false, 5500, kRightFactor, true, 5500 * 1.15f, false},
    };
    for (const Case& k : cases) {
        Torque t = DriveTorque(k.vz, k.grounded, k.level, k.player, k.power, k.factor);
        EXPECT_EQ(t.set, k.set) << k.vz << " level " << k.level;
        // When no torque is set the other fields carry no meaning, so they are not compared.
        if (!k.set) continue;
        EXPECT_FLOAT_EQ(t.motor, k.motor) << k.vz << " level " << k.level;
        EXPECT_EQ(t.setBrake, k.setBrake);
        EXPECT_EQ(t.brake, 0);
    }
    // The power falls in steps as the car speeds up, and a limit belongs to the slower band's
    // successor: 5.99 still gets 5500, 6 gets 700 and 12 gets 100.
    const float powers[][2] = {{0, 5500}, {5.99f, 5500}, {6, 700}, {11.9f, 700}, {12, 100}, {30, 100}};
    for (auto& p : powers) EXPECT_EQ(NextMotorPower(p[0]), p[1]) << p[0];
    // Above the limit the last torque stays, cut to the top band's: a push
    // from a slower band past 13.5 must not leave 805 N·m on for good.
    const float kept[][3] = {{100 * 1.15f, kRightFactor, 100 * 1.15f},
                             {700 * 1.15f, kRightFactor, 100 * 1.15f},
                             {5500 * 1.15f, kRightFactor, 100 * 1.15f},
                             {700 * 0.1f, kWrongFactor, 100 * 0.1f},
                             {0, kRightFactor, 0}};
    // The cap is 100 x the current factor, so 805 drops to 115 with a right set and 70 drops to 10
    // with a wrong one. A torque already at or below the cap, such as 115 or 0, is unchanged.
    for (auto& k : kept) EXPECT_FLOAT_EQ(KeptTorque(k[0], k[1]), k[2]) << k[0];
}

// The speed has to be above 4, not equal to it, and all four wheels on the ground. A slow car is
// spared, since a push this strong against the driving direction could send it backwards.
TEST(CarRulesTest, WrongSetIsPushedBackOnlyWhenFastAndGrounded) {
    EXPECT_TRUE(WrongPushes(10, 4));
    EXPECT_FALSE(WrongPushes(3, 4));
    EXPECT_FALSE(WrongPushes(4, 4));
    EXPECT_FALSE(WrongPushes(10, 3));
    EXPECT_EQ(kWrongPush, -25000);
}

// With fewer than four wheels down the current speed is kept, so a car starts from 0 and does not
// change pace in the air. Grounded, it runs at 12, or at 6 inside an obstacle its bumper does not
// match.
TEST(CarRulesTest, BumperLevelSpeed) {
    struct Case {
        int grounded;
        bool hitOb, right;
        float current, want;
    } cases[] = {
        {0, false, false, 0, 0},   // stands until all wheels touch
        {3, true, false, 12, 12},  // keeps its value in the air
        {4, false, false, 0, 12},
        {4, true, true, 12, 12},
        {4, true, false, 12, 6},
        {5, true, false, 6, 6},
    };
    for (const Case& k : cases) EXPECT_EQ(BumperSpeed(k.grounded, k.hitOb, k.right, k.current), k.want);
    EXPECT_STREQ(BumperTypeOf(0), "WoodParent");
    EXPECT_STREQ(BumperTypeOf(1), "MudParent");
    EXPECT_STREQ(BumperTypeOf(2), "Cement");
}

// A set that does not match the tile is wrong wherever the sensors are. A matching one is graded
// by how many of the two sensors are already on the tile: none is early, one is crossing, both is
// late. The earlier the swap, the stronger the push, down to nothing for a late one.
TEST(CarRulesTest, SwapGradesAndTheirPushes) {
    struct Case {
        std::string w, t, s0, s2;
        Grade label;
        float push;
    } cases[] = {
        {D, D, B, B, Grade::Early, 100000},  // wheels still on the old tile
        {D, D, B, D, Grade::Crossing, 50000},
        {D, D, D, B, Grade::Crossing, 50000},
        {D, D, D, D, Grade::Late, 0},
        {B, D, B, B, Grade::Wrong, 0},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(MarkLabel(k.w, k.t, k.s0, k.s2), k.label) << k.w << " " << k.t << " " << k.s0 << " " << k.s2;
        EXPECT_EQ(MarkPush(k.label), k.push);
    }
}

// Each early swap takes 40 off the scale and each crossing swap 20; late and wrong swaps leave it
// alone. A smaller scale makes the same speed fill more of the gauge, and the floor keeps the
// divisor from reaching zero or turning negative.
TEST(CarRulesTest, SpeedometerScaleIsFlooredAndTheGaugeSaturates) {
    float inf = 210;
    for (int i = 0; i < 6; ++i) inf = NextInfluencer(inf, Grade::Early);
    EXPECT_EQ(inf, kMinInfluencer);  // 210 - 6 x 40 would be -30
    EXPECT_EQ(NextInfluencer(210, Grade::Crossing), 190);
    EXPECT_EQ(NextInfluencer(210, Grade::Late), 210);
    EXPECT_EQ(NextInfluencer(210, Grade::Wrong), 210);
    // The fill is speed x 5 / scale: 21 x 5 / 210 = 0.5. The next two lines check the clamping to
    // 1 and to 0.
    EXPECT_FLOAT_EQ(SpeedometerFill(21, 210), 0.5f);
    EXPECT_EQ(SpeedometerFill(13, kMinInfluencer), 1);
    EXPECT_EQ(SpeedometerFill(-3, 210), 0);
    auto n = NeedlePos(1);
    EXPECT_FLOAT_EQ(n[0], -20);
    EXPECT_FLOAT_EQ(n[1], 315);
}

// The boost stops short of its target: at 22 it no longer runs, though the target is 25. Object
// names count as numbers when the whole name is digits and the value is at most 1000, so a sign, a
// letter or a trailing space gives no number instead of a partly read one.
TEST(CarRulesTest, FinishBoostAndNames) {
    EXPECT_TRUE(BoostRuns(20, 10));    // target 25, runs below 22
    EXPECT_FALSE(BoostRuns(22, 10));
    struct Case {
        const char* name;
        std::optional<int> want;
    } names[] = {{"1", 1}, {"10", 10}, {"0", 0}, {"1000", 1000}, {"1001", std::nullopt}, {"", std::nullopt},
                 {"x3", std::nullopt}, {"-1", std::nullopt}, {"3 ", std::nullopt}, {"99999", std::nullopt}};
    for (auto& k : names) EXPECT_EQ(NameNumber(k.name), k.want) << "'" << k.name << "'";
}

TEST(CarRulesTest, WheelSetsAndTheirTemplates) {
    // Tag and kind must convert both ways, because the tiles and the mounted sets are compared by
    // tag while the tables are indexed by kind.
    for (int k = 0; k < kKinds; ++k) EXPECT_EQ(KindOf(Set(k).tag), k);
    EXPECT_EQ(KindOf(""), std::nullopt);
    EXPECT_EQ(KindOf("Finish"), std::nullopt);
    // Mounting one of these two leaves the body's mass as it was; callers cannot count on a swap
    // to reset it.
    EXPECT_FALSE(Set(1).setsMass);
    EXPECT_FALSE(Set(kStairs).setsMass);
    // -1 stands for no button to highlight.
    EXPECT_EQ(Set(kStairs).highlight, -1);
    EXPECT_EQ(Set(4).inactive, (std::array<bool, 4>{false, true, false, true}));
    EXPECT_EQ(Set(5).inactive, (std::array<bool, 4>{false, true, true, true}));
    EXPECT_STREQ(WheelPfsPaths()[1], "Using_Wheels/ShoesWheel");
    // The path table has its own order and must not be indexed by kind: lava is kind 4 but its
    // path stands at 6.
    EXPECT_STREQ(WheelPfsPaths()[6], "Using_Wheels/LavaWheel");
}

// The list is searched in order for the first entry that differs from the given kind: with {0, 3,
// 5}, asking against 0 gives 3 and against 3 gives 0. A list with no other kind, or an empty one,
// gives -1, which callers have to treat as nothing to mount.
TEST(CarRulesTest, WrongWheelPicksTheFirstOtherKind) {
    EXPECT_EQ(WrongWheelPick({0, 3, 5}, 0), 3);
    EXPECT_EQ(WrongWheelPick({0, 3, 5}, 3), 0);
    EXPECT_EQ(WrongWheelPick({2, 2, 2}, 2), -1);
    EXPECT_EQ(WrongWheelPick({}, 0), -1);
}

// Skill is half the level, rounded down and kept within 0 to 50, so level 9 gives 4 and level 250
// gives 50. The skin is worn when the draw is below a limit that grows with the level: 20 at level
// 5, 21 at 6, 25 at 10 and 50 at 40. Level 1 has no skin even for a low draw.
TEST(CarRulesTest, RivalSkillAndSkinThresholds) {
    const int skills[][2] = {{1, 0}, {9, 4}, {10, 5}, {100, 50}, {250, 50}, {-4, 0}};
    for (auto& s : skills) EXPECT_EQ(BotSkill(s[0]), s[1]) << s[0];
    struct Case {
        int level, r;
        bool skin;
    } cases[] = {{1, 1, false}, {2, 19, true}, {5, 20, false}, {6, 20, true}, {6, 21, false},
                 {40, 49, true}, {40, 50, false}, {10, 24, true}, {10, 25, false}};
    for (auto& k : cases) EXPECT_EQ(RivalWearsSkin(k.level, k.r), k.skin) << k.level << " r " << k.r;
    EXPECT_FALSE(RivalSkinDraws(1));
    EXPECT_TRUE(RivalSkinDraws(2));
}

// Far ahead means a lead of more than 35: 56 against 20 is 36, while 55 against 20 is exactly 35
// and still in the random zone. Behind, the rival picks the matching set whatever its skill; far
// ahead it gives ground with another set; in between skill decides. Stairs are the exception in
// the random zone, where even an unskilled rival mounts them.
TEST(CarRulesTest, RivalDecisionTable) {
    EXPECT_EQ(Zone(10, 20), BotZone::Behind);
    EXPECT_EQ(Zone(56, 20), BotZone::FarAhead);
    EXPECT_EQ(Zone(55, 20), BotZone::Random);
    struct Case {
        int kind;
        BotZone zone;
        bool skilled;
        int level;
        WheelOp want;
    } cases[] = {
        {0, BotZone::Behind, false, 9, WheelOp::Black},
        {0, BotZone::FarAhead, true, 2, WheelOp::Dirt},
        {0, BotZone::FarAhead, true, 3, WheelOp::WrongZero},
        {0, BotZone::Random, true, 9, WheelOp::Black},
        {0, BotZone::Random, false, 1, WheelOp::Dirt},
        {kStairs, BotZone::FarAhead, false, 9, WheelOp::Black},
        {kStairs, BotZone::Random, false, 9, WheelOp::Stairs},
        {1, BotZone::FarAhead, false, 2, WheelOp::Black},  // far ahead on level 2: asphalt again
        {1, BotZone::Random, false, 5, WheelOp::WrongZero},
        {1, BotZone::Random, true, 5, WheelOp::Dirt},
        {3, BotZone::Behind, false, 9, WheelOp::Snow},
        {2, BotZone::Random, false, 1, WheelOp::WrongZero},
        {2, BotZone::Random, true, 1, WheelOp::Ice},
        {5, BotZone::FarAhead, true, 9, WheelOp::WrongZero},
        {4, BotZone::Random, true, 9, WheelOp::Lava},
    };
    for (auto& k : cases)
        EXPECT_EQ(BotPick(k.kind, k.zone, k.skilled, k.level), k.want) << "kind " << k.kind << " level " << k.level;
    // The mounted set comes first and the tile second. No kind is returned when the two already
    // match or when there is no tile, so no decision is due.
    EXPECT_EQ(BotKind(D, I), 2);
    EXPECT_EQ(BotKind(I, I), std::nullopt);
    EXPECT_EQ(BotKind(B, ST), kStairs);
    EXPECT_EQ(BotKind(B, N), std::nullopt);
}

// The timer gains one 0.02 step on level terms and comes due at 1.5, where it restarts from 0:
// 1.49 + 0.02 wraps, 1.0 becomes 1.02. Behind by 10, two rules add a step, giving 0.04, and a
// change is asked for at once. With a lead of 30 the timer rests and a rival on the right set
// swaps straight to asphalt or dirt, whichever it is not wearing.
TEST(CarRulesTest, RivalTiming) {
    struct Case {
        float zb, zp, timer;
        bool right;
        std::string w;
        float wantTimer;
        bool wantChange;
        WheelOp wantMount;
    } cases[] = {
        {0, 10, 0, true, B, 0.02f * 2, true, WheelOp::None},      // behind by 10: both the first and third rule
        {0, 30, 1.49f, true, B, 0, true, WheelOp::None},           // far behind: timer wraps
        {40, 10, 0.3f, true, D, 0.3f, false, WheelOp::Black},      // 30 ahead with a right set
        {40, 10, 0.3f, true, B, 0.3f, false, WheelOp::Dirt},
        {40, 10, 0.3f, false, B, 0.3f, false, WheelOp::None},
        {10, 10, 1.49f, true, B, 0, true, WheelOp::None},          // level: due after 1.5 s
        {10, 10, 1.0f, true, B, 1.02f, false, WheelOp::None},
    };
    for (auto& k : cases) {
        BotTimer t = BotTiming(k.zb, k.zp, 0.02f, k.timer, false, k.right, k.w);
        EXPECT_NEAR(t.timer, k.wantTimer, 1e-5f) << k.zb << " vs " << k.zp;
        EXPECT_EQ(t.change, k.wantChange) << k.zb << " vs " << k.zp;
        EXPECT_EQ(t.mount, k.wantMount) << k.zb << " vs " << k.zp;
    }
}

// A coin of 1 takes the draw itself as the bumper, where 3 means keep the present one. A coin of 0
// takes the hint less one, as hints count from 1: hint 3 is bumper 2. Hints outside the range,
// like 0 or 7, give -1.
TEST(CarRulesTest, RivalBumperChoice) {
    const int cases[][4] = {  // coin, draw, hint, bumper
        {1, 0, 3, 0}, {1, 1, 3, 1}, {1, 2, 3, 2}, {1, 3, 3, -1}, {0, 0, 3, 2}, {0, 0, 1, 0}, {0, 0, 0, -1}, {0, 0, 7, -1}};
    for (auto& k : cases) EXPECT_EQ(BotBumper(k[0], k[1], k[2]), k[3]) << k[0] << k[1] << k[2];
}

// A wrong set sinks by shrinking its wheel radius, from 0.6 to 0.15 for most sets, and not before
// both sensors have settled on the tile. The stair set goes from 0.95 to 0.8, and the water set
// also moves its wheel centre. After the finish the sinking is off, so the coasting car keeps its
// height.
TEST(CarRulesTest, WheelGeometryTable) {
    struct Case {
        std::string w, t;
        bool finish, settled, right;
        float radius, centerY;
        bool center;
    } cases[] = {
        {B, D, false, false, false, 0.6f, 0, false},  // boundary between the sensors
        {B, D, false, true, false, 0.15f, 0, false},  // sunk once both are on dirt
        {B, B, false, true, true, 0.6f, 0, false},
        {I, S, false, true, false, 0.15f, 0, false},
        {B, D, true, true, false, 0.6f, 0, false},
        {D, D, false, true, true, 0.6f, 0, false},
        {D, S, false, true, false, 0.15f, 0, false},
        {S, S, false, true, true, 0.6f, 0, false},
        {S, W, false, true, false, 0.15f, 0, false},
        {ST, B, false, true, true, 0.95f, 0, false},
        {ST, D, false, true, false, 0.8f, 0, false},
        {ST, D, false, false, false, 0.95f, 0, false},
        {W, W, false, true, true, 0.7f, 0.3f, true},
        {W, S, false, true, false, 0.3f, 0.3f, true},
        {W, S, false, false, false, 0.7f, 0.7f, true},
        {W, B, false, true, false, 0.7f, 0.7f, true},
        {W, W, true, true, true, 0.7f, 0.7f, true},
        {L, D, false, true, false, 0.15f, 0, false},
        {L, L, false, true, true, 0.6f, 0, false},
        {L, L, true, true, true, 0.6f, 0, false},
        {N, B, false, true, true, -1, 0, false},  // nothing mounted yet
    };
    for (auto& k : cases) {
        Geometry g = WheelGeometry(k.w, k.t, k.finish, k.settled, k.right);
        EXPECT_FLOAT_EQ(g.radius, k.radius) << k.w << " on " << k.t;
        EXPECT_EQ(g.setCenter, k.center) << k.w << " on " << k.t;
        // Without the centre flag the height is unused, so the table's 0 in those rows is a
        // filler.
        if (k.center) {
            EXPECT_FLOAT_EQ(g.centerY, k.centerY) << k.w << " on " << k.t;
        }
    }
    // Named actions.
    EXPECT_TRUE(WheelGeometry(ST, B, false, true, true).climb);
    // Climbing needs a right verdict, suitable ground and a race not yet finished; each of these
    // three lines takes away one of them.
    EXPECT_FALSE(WheelGeometry(ST, B, false, true, false).climb);
    EXPECT_FALSE(WheelGeometry(ST, D, false, true, true).climb);
    EXPECT_FALSE(WheelGeometry(ST, B, true, true, true).climb);
    EXPECT_TRUE(WheelGeometry(ST, B, true, true, true).spinAfter);
    EXPECT_TRUE(WheelGeometry(S, B, true, true, true).treadStop);
    // The same set on the same tile before the finish: the tread stops because of the finish, not
    // because of the ground.
    EXPECT_FALSE(WheelGeometry(S, B, false, true, true).treadStop);
    EXPECT_TRUE(WheelGeometry(L, B, true, true, true).glowStop);
    EXPECT_TRUE(WheelGeometry(L, B, false, true, true).lavaPlace);
    EXPECT_TRUE(WheelGeometry(W, B, true, true, true).floatAfter);
    EXPECT_TRUE(WheelGeometry(B, B, false, true, true).copyPose);
    EXPECT_TRUE(WheelGeometry(N, B, false, true, true).copyPose);
    EXPECT_TRUE(WheelGeometry(S, B, false, true, true).lowerPose);
    // Asphalt wheels, or no set at all, copy the physics wheel's pose. Snow lowers it and lava has
    // a placement of its own, so neither may take the plain copy as well.
    EXPECT_FALSE(WheelGeometry(L, B, false, true, true).copyPose);
}
