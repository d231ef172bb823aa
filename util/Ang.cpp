/*
 * Maps angles onto a turn starting at a chosen angle, so the plain linear helpers in M can
 * compare, clamp and move them. Rep serves the overloads that take cw, Dis gives Lerp, Move and
 * IsBet their signed shortest step, and the Look functions finish in OrvaOrReal.
 */
#include "util/Ang.h"

#include "util/M.h"

namespace Ang {
namespace {

float Turn(bool cw) { return cw ? 360.0f : -360.0f; }

}  // namespace

float Rep(float f, float a, bool cw) { return M::Rep(f, a, a + Turn(cw)); }

float Dis(float a, float b) {
    float d = M::Rep(b - a, 360.0f);
    // Exactly 180 stays positive, while Dis(10, 350) wraps to 340 and becomes -20.
    if (d > 180.0f) d -= 360.0f;
    return d;
}

bool IsNear(float a, float b, bool cw) { return M::Abs(a - Rep(b, a, cw)) < 180.0f; }

bool IsBet(float f, float a, float b, bool cw) {
    // Equality flips the answer for a long arc: from 0 to 270 clockwise, 300 is not between, and
    // false == false gives true.
    return IsNear(a, b, cw) == M::IsBet(Rep(f, a, cw), a, Rep(b, a, cw));
}

// Measured as signed steps from a, both along the same shorter arc.
bool IsBet(float f, float a, float b) {
    const float arc = Dis(a, b);
    const float step = Dis(a, f);
    return arc >= 0.0f ? (step >= 0.0f && step <= arc) : (step <= 0.0f && step >= arc);
}

float Clamp(float f, float a, float b) {
    if (IsNear(a, b, true)) return M::Clamp(M::Rep(f, a, a + 360.0f), a, M::Rep(b, a, a + 360.0f));
    return M::Clamp(M::Rep(f, b, b + 360.0f), b, M::Rep(a, b, b + 360.0f));
}

float Lerp(float a, float b, float t) { return a + Dis(a, b) * M::Clamp01(t); }

float Lerp(float a, float b, float t, bool cw) { return M::Lerp(a, Rep(b, a, cw), t); }

float Move(float a, float b, float d) {
    const float delta = Dis(a, b);
    // Returns b itself, not a + delta: Move(350, 10, 30) gives 10, not 370.
    if (-d < delta && delta < d) return b;
    return M::Move(a, a + delta, d);
}

float Move(float a, float b, float d, bool cw) { return M::Move(a, Rep(b, a, cw), d); }

float LookDown(const engine::Vector3& a, const engine::Vector3& b, bool isOrva) {
    return OrvaOrReal(M::Atan2(b.z - a.z, b.x - a.x), isOrva);
}

float LookForward(const engine::Vector3& a, const engine::Vector3& b, bool isOrva) {
    return OrvaOrReal(M::Atan2(b.y - a.y, b.x - a.x), isOrva);
}

float OrvaOrReal(float ang, bool isOrva) {
    if (isOrva) ang = 540.0f - M::Rep(ang + 90.0f, 0.0f, 360.0f);
    return M::Rep(ang, 0.0f, 360.0f);
}

engine::Vector3 V3(float r, float ang) { return {r * M::Cos(ang), 0.0f, r * M::Sin(ang)}; }

}  // namespace Ang
