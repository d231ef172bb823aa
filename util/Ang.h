#pragma once
// Angle arithmetic on plain floats in degrees, wrapping at 360 in a chosen
// direction: cw true travels toward larger angles (s = +1), false toward
// smaller ones (s = -1). W_a(f) below is f wrapped into the turn that starts
// at a and runs in direction s.
#include "engine/math/Vector3.h"

namespace Ang {

// f wrapped into [a, a + 360] (cw) or [a - 360, a] (not cw): Rep(370, 0, true) = 10.
float Rep(float f, float a, bool cw);
// Shortest signed difference from a to b, in [-180, 180]: Dis(350, 10) = 20.
float Dis(float a, float b);
// b lies less than half a turn from a in direction s.
bool IsNear(float a, float b, bool cw);
// f lies on the arc from a to b in direction s when that arc is shorter than
// half a turn (ends included), else on the other arc (ends excluded).
bool IsBet(float f, float a, float b, bool cw);
// f lies on the shorter arc between a and b, ends included; for a and b half
// a turn apart, on the arc from a toward larger angles.
bool IsBet(float f, float a, float b);
// f clamped to the shorter arc between a and b; the result lies in [lo, lo + 360]
// for the arc's start lo, so Clamp(0, 350, 10) = 360.
float Clamp(float f, float a, float b);
// a..b the shorter way, t clamped to [0, 1].
float Lerp(float a, float b, float t);
// a..b travelling in direction s, t clamped to [0, 1].
float Lerp(float a, float b, float t, bool cw);
// a turned toward b the shorter way by at most d degrees.
float Move(float a, float b, float d);
// a turned toward b in direction s by at most d degrees.
float Move(float a, float b, float d, bool cw);
// Direction from a to b seen from above (x-z plane), through OrvaOrReal.
float LookDown(const engine::Vector3& a, const engine::Vector3& b, bool isOrva);
// Direction from a to b in the x-y plane, through OrvaOrReal.
float LookForward(const engine::Vector3& a, const engine::Vector3& b, bool isOrva);
// A mathematical angle (counter-clockwise from +x) as the scene's heading
// (yaw from +z toward +x) when isOrva, wrapped into [0, 360): 0 gives 90.
float OrvaOrReal(float ang, bool isOrva);
// (r cos ang, 0, r sin ang): a point on a horizontal circle of radius r.
engine::Vector3 V3(float r, float ang);

}  // namespace Ang
