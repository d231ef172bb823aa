/*
 * Turns draws from the engine's global random source into numbers, indices, directions, rotations
 * and colours. Since that source is shared, adding, removing or reordering a draw shifts every
 * later value of a seeded run. Multi-part results therefore draw one component per statement, and
 * the shorter ColHSV forms pass through the eight-argument one.
 */
#include "util/Rnd.h"

#include <climits>
#include <cmath>

#include "util/Col.h"
#include "util/M.h"

namespace Rnd {

using engine::Random;

float Val() { return Random::Value(); }
int ValI() { return Random::Range(0, 2); }
float Val1() { return Random::Range(-1.0f, 1.0f); }
int Val1I() { return Random::Range(-1, 2); }
int Sign() { return Random::Value() < 0.5f ? -1 : 1; }
bool Bool() { return Random::Value() < 0.5f; }
float Ang() { return Random::Value() * 360.0f; }

engine::Color Col() {
    const float r = Random::Value();
    const float g = Random::Value();
    const float b = Random::Value();
    return {r, g, b, 1};
}

// Equal alpha bounds still cost a draw, so this takes four draws where Col takes three.
engine::Color ColA() { return ColHSV(0, 1, 0, 1, 0, 1, 1, 1); }
engine::Quaternion Rot() { return Random::Rotation(); }
engine::Quaternion RotUniform() { return Random::RotationUniform(); }
engine::Vector3 OnUnitSphere() { return Random::OnUnitSphere(); }
engine::Vector3 InUnitSphere() { return Random::InsideUnitSphere(); }
engine::Vector2 InUnitCircle() { return Random::InsideUnitCircle(); }

engine::Vector2 OnUnitCircle() {
    const engine::Vector2 p = Random::InsideUnitCircle();
    const float length = p.Magnitude();
    return length > 0.00001f ? p / length : engine::Vector2::zero;
}

float N(float n) { return Random::Value() * n; }
// Value can return exactly 1, so with the strict comparison p = 1 can still give false.
bool P(float p) { return Random::Value() < p; }
float Rng(float a, float b) { return Random::Range(a, b); }
int Rng(int a, int b) { return Random::Range(a, b); }

int RngIn(int a, int b) {
    // Integer Range leaves out its upper bound, hence b + 1: RngIn(3, 5) asks for Range(3, 6).
    if (b < INT_MAX) return Random::Range(a, b + 1);
    // b + 1 would overflow: shift the range down by one and back up, one draw as before.
    if (a > INT_MIN) return Random::Range(a - 1, b) + 1;
    return static_cast<int>(static_cast<unsigned>(Random::NextBits() >> 32));  // every int
}

int Idx(int n) {
    const int i = Random::Range(0, n);
    // Holds a negative result at 0, so a negative n cannot yield a negative index.
    return i < 0 ? 0 : i;
}

int Idx(int n, int i) {
    // Needed for the loop below to end: with n = 1 and i = 0 the only possible pick would be the
    // excluded one.
    if (n < 2) return 0;
    const int excluded = i >= 0 ? i : n - 1;
    // Redrawing keeps the remaining indices equally likely: for n = 3 and i = 1, a 1 is thrown
    // away and 0 or 2 stands. The number of draws therefore varies, and an i of n or more excludes
    // nothing.
    int pick = Random::Range(0, n);
    while (pick == excluded) pick = Random::Range(0, n);
    return pick;
}

float Select(float a, float b) { return Random::Value() < 0.5f ? a : b; }
float Select(float p, float a, float b) { return Random::Value() < p ? a : b; }

engine::Vector3 Pos(const engine::Vector3& a, const engine::Vector3& b) {
    // Sorting each component separately lets a and b be any two opposite corners: (5, 0, 2) and
    // (1, 3, 2) give x in 1 to 5, y in 0 to 3, and z fixed at 2.
    const engine::Vector3 lo = engine::Vector3::Min(a, b);
    const engine::Vector3 hi = engine::Vector3::Max(a, b);
    const float x = Random::Range(lo.x, hi.x);
    const float y = Random::Range(lo.y, hi.y);
    const float z = Random::Range(lo.z, hi.z);
    return {x, y, z};
}

engine::Color ColHSV(float hMin, float hMax, float sMin, float sMax, float vMin, float vMax, float aMin,
                     float aMax) {
    const float h = M::UncLerp(hMin, hMax, Random::Value());
    const float s = M::UncLerp(sMin, sMax, Random::Value());
    const float v = M::UncLerp(vMin, vMax, Random::Value());
    engine::Color c = ::Col::HsvRgb(h, s, v, true);
    // Alpha is drawn last and set after the conversion, which is given only hue, saturation and
    // value.
    c.a = M::UncLerp(aMin, aMax, Random::Value());
    return c;
}

engine::Color ColHSV(float hMin, float hMax, float sMin, float sMax, float vMin, float vMax) {
    return ColHSV(hMin, hMax, sMin, sMax, vMin, vMax, 1, 1);
}
engine::Color ColHSV(float hMin, float hMax, float sMin, float sMax) { return ColHSV(hMin, hMax, sMin, sMax, 0, 1, 1, 1); }
engine::Color ColHSV(float hMin, float hMax) { return ColHSV(hMin, hMax, 0, 1, 0, 1, 1, 1); }

}  // namespace Rnd
