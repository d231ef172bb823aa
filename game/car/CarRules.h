#pragma once
// The car's rules as plain functions over plain values: terrain kinds and
// wheel sets, the verdict of a wheel set on a terrain, the torque schedule,
// bumper-level speed, the grading of a swap, the speedometer, the finish
// reward, the rival's decisions and skin, and the wheel geometry per set.
// Behaviours (Player, WheelCol, ...) gather the inputs and apply the results.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace CarRules {

// --- terrain kinds and wheel sets ---

// Terrain kinds 0..5 have an index; stairs gets 6 (the spawner's stairs
// template sits behind the six others).
inline constexpr int kStairs = 6;
inline constexpr int kKinds = 7;

// How the four new wheel models are turned on holders 0..3.
enum class Turn {
    Mirror,  // (0,0,0), (0,0,180), (0,0,0), (0,0,180): mirrored side rolled over
    Pitch,   // (pitch,0,0) on all four
    Zero,    // (0,0,0) on all four
};

struct WheelSet {
    const char* tag;       // terrain tag the set suits ("BlackTile", ...)
    const char* path;      // wheel template's resource path
    bool setsMass;         // mass 1500 on mounting
    Turn turn;
    std::array<bool, 4> inactive;  // copies created inactive, per holder
    int highlight;         // wheel button highlighted; -1 none
};

// By kind index 0..6 (6 stairs).
const WheelSet& Set(int kind);
// Kind index of a terrain tag, in 0..6; nullopt for anything else (none too).
std::optional<int> KindOf(std::string_view tag);
// The wheel templates in the car's list order (differs from the kind order).
const std::array<const char*, 7>& WheelPfsPaths();

inline constexpr float kMountMass = 1500;

// --- driving ---

enum class Verdict { Right, Wrong, Hold };
// Body sensor kind c, wheel set w, wheel sensors 0 and 2. A verdict needs
// both sensors and the body on one kind; an empty kind (no contact yet)
// never gives one.
Verdict WheelVerdict(const std::string& c, const std::string& w, const std::string& s0, const std::string& s2,
                     bool hitFinish);

inline constexpr float kRightFactor = 1.15f;
inline constexpr float kWrongFactor = 0.1f;
inline constexpr float kWrongPush = -25000;  // N along z while a wrong set runs faster than 4
inline constexpr float kTorqueBelow = 13.5f;
// The fastest a car races: graded pushes stack, and the camera, the
// racers' spacing and the finish strip are made for speeds up to here.
inline constexpr float kTopSpeed = 14.5f;

struct Torque {
    bool set = false;         // false: the wheels keep what they had
    float motor = 0;          // N·m per wheel
    bool setBrake = false;    // true: brake torque is set to `brake`
    float brake = 0;
};
// Torque of one racing step on an ordinary level.
Torque DriveTorque(float vz, int isGrounded, int level, bool isPlayer, float motorPower, float rightWheelSpeed);
// The basis for the next step: 5500 below 6 m/s, 700 below 12, else 100.
float NextMotorPower(float vz);
// Above the torque limit the wheels keep their last torque, but never more
// than the top speed band's: a push past the limit from a slower band would
// otherwise leave that band's torque on and the car speeding up for good.
float KeptTorque(float lastMotor, float rightWheelSpeed);
// The wrong set's backward push applies.
bool WrongPushes(float vz, int isGrounded);

// Bumper levels: forward speed imposed, m/s.
float BumperSpeed(int isGrounded, bool hitOb, bool rightBumper, float current);
inline constexpr int kBumperKinds = 3;
// Obstacle group name a bumper kind suits ("WoodParent", "MudParent", "Cement").
const char* BumperTypeOf(int kind);
// Bumper kind the rival's hint (1 wood, 2 metal, 3 rock) asks for; -1 other.
int BumperForHint(int hint);

// The grade of a swap; its value is the index of the car's feedback label.
enum class Grade { None = 0, Early = 1, Crossing = 2, Late = 3, Wrong = 4 };
inline constexpr int kMarkLabels = 5;
Grade MarkLabel(const std::string& wheelType, const std::string& tileCheck, const std::string& s0,
                const std::string& s2);
float MarkPush(Grade label);  // N along z, added once
// The speedometer scale after a graded swap; floored at 10 so the gauge
// saturates instead of reading empty.
float NextInfluencer(float influencer, Grade label);
inline constexpr float kMinInfluencer = 10;
// Speedometer fill in [0, 1].
float SpeedometerFill(float vz, float influencer);
// Needle position for a fill.
std::array<float, 2> NeedlePos(float fill);

// Finish boost: target speed and whether the boost still runs.
inline constexpr float kBoostFactor = 2.5f;
inline constexpr float kBoostStep = 0.15f;  // m/s per frame
inline constexpr int kMaxBoosts = 50;        // live boost sequences per car
bool BoostRuns(float vz, float minusForce);
// Seconds between the rival crossing the line first and the lost result.
inline constexpr float kLostBeat = 1.0f;
// A car below this height has left the road (off the end of the strip):
// its finish is over where it stands.
inline constexpr float kOffRoadY = -3.0f;
// Brake torque the finish gives: the physics layer's full brake.
inline constexpr float kFullBrake = 1e6f;

// A trigger object's name read as a number ("1" ... "10"): decimal digits
// only, 0..1000; nullopt otherwise.
std::optional<int> NameNumber(std::string_view name);

// --- wheel sets by index, rival ---

// The first of abc differing from m; -1 when all equal m (or abc is short).
int WrongWheelPick(const std::vector<int>& abc, int m);

// Rival skill from the persisted level: level / 2 kept whole, within [0, 50].
float BotSkill(int level);
// Chance threshold of a rival skin: the skin shows when the draw r (1..100)
// passes; level <= 1 draws nothing and never shows one.
bool RivalSkinDraws(int level);
bool RivalWearsSkin(int level, int r);

enum class BotZone { Behind, FarAhead, Random };
BotZone Zone(float zb, float zp);

// Wheel operations the rival can choose.
enum class WheelOp { None, Black, Stairs, Dirt, Snow, Ice, Water, Lava, WrongZero };
// The kind under the rival that its set does not suit, searched in the
// order black, stairs, dirt, snow, ice, water, lava; nullopt if none.
std::optional<int> BotKind(const std::string& wheelType, const std::string& tileCheck);
// The decision table: kind under the rival, its zone, skilled (skill >= r)
// and the persisted level.
WheelOp BotPick(int kind, BotZone zone, bool skilled, int level);
// The set that suits kind k.
WheelOp OpOfKind(int kind);

// Timing of the rival's decisions on a wheel level.
struct BotTimer {
    float timer = 0;
    bool change = false;
    WheelOp mount = WheelOp::None;  // far ahead with a right set: a wrong one
};
BotTimer BotTiming(float zb, float zp, float dt, float timer, bool change, bool isRightWheel,
                   const std::string& wheelType);

// Bumper choice after 1.5 s: coin = RngIn(0, 1); draw = RngIn(0, 3), only
// drawn when coin != 0. Bumper kind, or -1 for no change.
int BotBumper(int coin, int draw, int hint);

// --- wheel geometry ---

struct Geometry {
    bool copyPose = false;    // holders take the wheel pose (asphalt, dirt, ice, none)
    bool lowerPose = false;   // holders take the position 0.2 lower (tank)
    float radius = -1;        // below 0: the wheels keep their radius (no set yet)
    bool setCenter = false;   // water: centre y and z replaced
    float centerY = 0;        // else centre y = 0
    float centerZ = 0;
    bool treadStop = false, glowStop = false, legSpin = false, climb = false, floats = false, rescale = false,
         lavaPlace = false;
    bool spinAfter = false;   // finish column: leg spin after the radius
    bool floatAfter = false;  // finish column: float after the radius
};
bool Soft(const std::string& tileCheck);
Geometry WheelGeometry(const std::string& wheelType, const std::string& tileCheck, bool hitFinish, bool settled,
                       bool isRightWheel);

}  // namespace CarRules
