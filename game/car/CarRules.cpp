/*
 * Answers questions about the car and its rival from tables and thresholds, each result resting on
 * the arguments alone. KindOf turns a terrain tag into a kind index, which leads to a wheel set
 * through Set and to a wheel operation through OpOfKind and BotPick. Running values such as the
 * timer, the torque and the influencer come in as arguments and go back as results, so the caller
 * has to carry them from one step to the next.
 */
#include "game/car/CarRules.h"

#include <algorithm>

namespace CarRules {

namespace {

// The row number is the kind index that Set takes and KindOf returns, so moving a row renumbers
// the kinds for both.
const std::array<WheelSet, kKinds> kSets = {{
    {"BlackTile", "Using_Wheels/NewTire_Using", true, Turn::Mirror, {false, false, false, false}, 0},
    {"DirtTile", "Using_Wheels/DirtTire", false, Turn::Mirror, {false, false, false, false}, 1},
    {"IceTile", "Using_Wheels/ICEWheel", true, Turn::Mirror, {false, false, false, false}, 2},
    {"SnowTile", "Using_Wheels/TankWheelTest1", true, Turn::Pitch, {false, false, false, false}, 3},
    // One wide lava roller per side and one float under the car: the other copies stay hidden.
    {"LavaTile", "Using_Wheels/LavaWheel", true, Turn::Pitch, {false, true, false, true}, 4},
    {"WaterTile", "Using_Wheels/WaterTire", true, Turn::Pitch, {false, true, true, true}, 5},
    {"StairTile", "Using_Wheels/ShoesWheel", false, Turn::Zero, {false, false, false, false}, -1},
}};

// Holds the same seven paths as kSets, so a renamed template has to change in both tables.
const std::array<const char*, 7> kPfs = {
    "Using_Wheels/NewTire_Using", "Using_Wheels/ShoesWheel",  "Using_Wheels/DirtTire", "Using_Wheels/ICEWheel",
    "Using_Wheels/TankWheelTest1", "Using_Wheels/WaterTire", "Using_Wheels/LavaWheel",
};

}  // namespace

// A kind outside 0..6 throws std::out_of_range; -1 does too, as the cast makes it a huge index.
const WheelSet& Set(int kind) { return kSets.at(static_cast<size_t>(kind)); }

std::optional<int> KindOf(std::string_view tag) {
    if (tag.empty()) return std::nullopt;
    for (int k = 0; k < kKinds; ++k)
        if (tag == kSets[static_cast<size_t>(k)].tag) return k;
    return std::nullopt;
}

const std::array<const char*, 7>& WheelPfsPaths() { return kPfs; }

Verdict WheelVerdict(const std::string& c, const std::string& w, const std::string& s0, const std::string& s2,
                     bool hitFinish) {
    if (c.empty() || c != s2 || s0 != s2) return Verdict::Hold;
    if (c == w) return Verdict::Right;
    // After the finish a mismatched set is no longer judged wrong, while a matching one still
    // counts as right.
    return hitFinish ? Verdict::Hold : Verdict::Wrong;
}

Torque DriveTorque(float vz, int isGrounded, int level, bool isPlayer, float motorPower, float rightWheelSpeed) {
    Torque t;
    // Written as a negation so that a NaN speed also leaves the torque unset.
    if (!(vz < kTorqueBelow) || isGrounded < 4) return t;
    t.set = true;
    t.motor = motorPower * rightWheelSpeed;
    // Below level 4 the brake is released as well; from level 4 on setBrake stays false and the
    // brake keeps its value.
    if (level < 4) {
        // The first levels hand the player an easy rival.
        if (!isPlayer) t.motor *= 0.5f;
        t.setBrake = true;
        t.brake = 0;
    }
    return t;
}

float NextMotorPower(float vz) {
    if (vz < 6) return 5500;
    if (vz < 12) return 700;
    return 100;
}

float KeptTorque(float lastMotor, float rightWheelSpeed) {
    // NextMotorPower gives 100 at the limit, so with a rightWheelSpeed of 1.15 the cap is 115: a
    // last torque of 6325 drops to 115, one of 50 stays.
    return std::min(lastMotor, NextMotorPower(kTorqueBelow) * rightWheelSpeed);
}

bool WrongPushes(float vz, int isGrounded) { return vz > 4 && isGrounded >= 4; }

float BumperSpeed(int isGrounded, bool hitOb, bool rightBumper, float current) {
    // With a wheel off the ground the car keeps its speed instead of having one imposed.
    if (isGrounded < 4) return current;
    if (hitOb) return rightBumper ? 12.0f : 6.0f;
    return 12.0f;
}

const char* BumperTypeOf(int kind) {
    switch (kind) {
        case 0: return "WoodParent";
        case 1: return "MudParent";
        case 2: return "Cement";
        default: return "";
    }
}

int BumperForHint(int hint) { return hint >= 1 && hint <= 3 ? hint - 1 : -1; }

Grade MarkLabel(const std::string& wheelType, const std::string& tileCheck, const std::string& s0,
                const std::string& s2) {
    if (wheelType != tileCheck) return Grade::Wrong;
    // The mismatch is ruled out above, so tileCheck is the new set's kind here. Both sensors on
    // BlackTile with body and set on DirtTile is Early, differing sensors are Crossing, and all on
    // DirtTile is Late.
    if (s0 == s2 && s0 != tileCheck) return Grade::Early;
    if (s0 != s2) return Grade::Crossing;
    return Grade::Late;
}

float MarkPush(Grade label) {
    switch (label) {
        case Grade::Early: return 100000;
        case Grade::Crossing: return 50000;
        default: return 0;
    }
}

float NextInfluencer(float influencer, Grade label) {
    float down = label == Grade::Early ? 40.0f : label == Grade::Crossing ? 20.0f : 0.0f;
    if (down == 0) return influencer;
    // From 45 an Early swap gives 10, not 5.
    return std::max(kMinInfluencer, influencer - down);
}

float SpeedometerFill(float vz, float influencer) {
    // Keeps a zero, negative or NaN influencer out of the division below.
    if (!(influencer > 0)) return vz > 0 ? 1.0f : 0.0f;
    return std::clamp(5 * vz / influencer, 0.0f, 1.0f);
}

std::array<float, 2> NeedlePos(float fill) { return {fill * 35 - 55, fill * 325 - 10}; }

bool BoostRuns(float vz, float minusForce) { return vz < minusForce * kBoostFactor - 3; }

std::optional<int> NameNumber(std::string_view name) {
    // Four digits at most keep v within 9999, so the sum cannot overflow; "1000" passes and "1001"
    // does not.
    if (name.empty() || name.size() > 4) return std::nullopt;
    int v = 0;
    for (char ch : name) {
        if (ch < '0' || ch > '9') return std::nullopt;
        v = v * 10 + (ch - '0');
    }
    if (v > 1000) return std::nullopt;
    return v;
}

int WrongWheelPick(const std::vector<int>& abc, int m) {
    for (size_t i = 0; i < abc.size() && i < 3; ++i)
        if (abc[i] != m) return abc[i];
    return -1;
}

// The division is on whole numbers: level 7 gives 3, and level 100 or more gives 50.
float BotSkill(int level) { return static_cast<float>(std::clamp(level / 2, 0, 50)); }

bool RivalSkinDraws(int level) { return level >= 2; }

bool RivalWearsSkin(int level, int r) {
    if (level <= 1) return false;
    if (level <= 5) return r <= 19;
    int e = std::clamp(level + 15, 20, 50);
    // The bound is exclusive: level 6 gives e = 21, so draws 1..20 pass; from level 35 on e stays
    // at 50.
    return r < e;
}

BotZone Zone(float zb, float zp) {
    // Both bounds are strict: level with the player, or exactly 35 ahead, is still Random.
    if (zb < zp) return BotZone::Behind;
    if (zb > zp + 35) return BotZone::FarAhead;
    return BotZone::Random;
}

std::optional<int> BotKind(const std::string& wheelType, const std::string& tileCheck) {
    if (tileCheck == wheelType) return std::nullopt;
    return KindOf(tileCheck);
}

WheelOp OpOfKind(int kind) {
    switch (kind) {
        case 0: return WheelOp::Black;
        case 1: return WheelOp::Dirt;
        case 2: return WheelOp::Ice;
        case 3: return WheelOp::Snow;
        case 4: return WheelOp::Lava;
        case 5: return WheelOp::Water;
        case kStairs: return WheelOp::Stairs;
        default: return WheelOp::None;
    }
}

WheelOp BotPick(int kind, BotZone zone, bool skilled, int level) {
    WheelOp right = OpOfKind(kind);
    // Skill counts only in the Random zone: a rival behind gets the right set and one far ahead a
    // wrong one, whatever the draw.
    bool wrong = zone == BotZone::FarAhead || (zone == BotZone::Random && !skilled);
    if (!wrong) return right;
    switch (kind) {
        case 0: return level <= 2 ? WheelOp::Dirt : WheelOp::WrongZero;
        case 1: return level <= 2 ? WheelOp::Black : WheelOp::WrongZero;
        // In the Random zone even an unskilled rival gets the stairs set, which is the right one.
        case kStairs: return zone == BotZone::FarAhead ? WheelOp::Black : WheelOp::Stairs;
        default: return right == WheelOp::None ? WheelOp::None : WheelOp::WrongZero;
    }
}

BotTimer BotTiming(float zb, float zp, float dt, float timer, bool change, bool isRightWheel,
                   const std::string& wheelType) {
    BotTimer t{timer, change, WheelOp::None};
    // More than 5 behind, change is set on each call without waiting for the timer.
    if (zb < zp - 5) {
        t.timer = t.timer + dt > 1.5f ? 0 : t.timer + dt;
        t.change = true;
    }
    if (zb > zp + 25) {
        // The set picked always differs from the one worn, and as that one is right, the new one
        // is wrong for the ground. The timer stands still in this branch.
        if (isRightWheel) t.mount = wheelType != "BlackTile" ? WheelOp::Black : WheelOp::Dirt;
    } else if (zb > zp - 15) {
        t.timer += dt;
        if (t.timer > 1.5f) {
            t.change = true;
            t.timer = 0;
        }
    }
    return t;
}

int BotBumper(int coin, int draw, int hint) {
    // A coin of 0 follows the hint; otherwise the draw decides, and a 3 leaves the bumper as it
    // is.
    if (coin != 0) {
        switch (draw) {
            case 0: return 0;
            case 1: return 1;
            case 2: return 2;
            default: return -1;
        }
    }
    return BumperForHint(hint);
}

bool Soft(const std::string& t) { return t == "SnowTile" || t == "DirtTile" || t == "WaterTile"; }

Geometry WheelGeometry(const std::string& w, const std::string& t, bool hitFinish, bool settled, bool isRight) {
    Geometry g;
    // An empty wheel tag also copies the pose, and as no row below matches it, its radius stays at
    // -1.
    g.copyPose = w != "StairTile" && w != "SnowTile" && w != "WaterTile" && w != "LavaTile";
    g.lowerPose = w == "SnowTile";
    // The order of tests matters: the finish outranks everything, hard ground ignores settled and
    // isRight, and on soft ground isRight counts only once settled.
    const bool soft = Soft(t);
    // Which column of the table applies.
    enum { Finish, SoftRight, SoftWrong, SoftLoose, Hard } col =
        hitFinish ? Finish : !soft ? Hard : !settled ? SoftLoose : isRight ? SoftRight : SoftWrong;
    g.radius = -1;  // no radius unless a row says so
    if (w == "BlackTile" || w == "IceTile") {
        g.radius = (col == SoftRight || col == SoftWrong) ? 0.15f : 0.6f;
    } else if (w == "DirtTile") {
        // Unlike the asphalt and ice sets, this one keeps its full radius on soft ground when it
        // is the right set.
        g.radius = col == SoftWrong ? 0.15f : 0.6f;
    } else if (w == "SnowTile") {
        g.radius = col == SoftWrong ? 0.15f : 0.6f;
        g.treadStop = col == Finish;
    } else if (w == "StairTile") {
        g.legSpin = true;
        g.spinAfter = col == Finish;
        g.radius = (col == SoftRight || col == SoftWrong) ? 0.8f : 0.95f;
        // Soft leaves StairTile out, so stairs fall under Hard, the one column where the legs may
        // climb.
        g.climb = col == Hard && isRight;
    } else if (w == "WaterTile") {
        g.floats = true;
        g.floatAfter = col == Finish;
        g.setCenter = true;
        g.centerZ = 0;
        // Settled on soft ground the centre sits at 0.3, and a wrong set also shrinks from 0.7 to
        // 0.3; in the other columns the centre rises to 0.7.
        if (col == SoftRight) {
            g.radius = 0.7f;
            g.centerY = 0.3f;
        } else if (col == SoftWrong) {
            g.radius = 0.3f;
            g.centerY = 0.3f;
        } else {
            g.radius = 0.7f;
            g.centerY = 0.7f;
        }
    } else if (w == "LavaTile") {
        g.rescale = true;
        g.lavaPlace = true;
        g.glowStop = col == Finish;
        g.radius = (col == SoftRight || col == SoftWrong) ? 0.15f : 0.6f;
    }
    return g;
}

}  // namespace CarRules
