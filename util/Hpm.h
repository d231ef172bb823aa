#pragma once
// Closed-form projectile motion under the physics world's gravity (only its
// vertical component g, negative for downward gravity): points along a
// flight, and launch velocities that reach a target. Times in seconds,
// angles in degrees. Unreachable targets give NaN through the square roots.
#include <vector>

#include "engine/math/Vector3.h"

namespace Hpm {

// Where a launch from a with velocity v is after time: a + v t + (0, g, 0) t^2 / 2.
engine::Vector3 Pnt(const engine::Vector3& a, const engine::Vector3& v, float time);
// n + 1 points of that flight: a, then Pnt at i * time / n for i = 1 .. n.
std::vector<engine::Vector3> Pnts(const engine::Vector3& a, const engine::Vector3& v, float time, int n);
// Launch velocity from a that peaks h above a and comes down on b; time is the
// flight time and ang the (unsigned) elevation. NaN when b is above the apex.
engine::Vector3 H(const engine::Vector3& a, const engine::Vector3& b, float h, float& time, float& ang);
engine::Vector3 H(const engine::Vector3& a, const engine::Vector3& b, float h);
// Launch velocity from a with elevation ang that lands on b; time is the flight
// time and h the apex height above a. NaN when ang is too shallow to reach b.
engine::Vector3 Ang(const engine::Vector3& a, const engine::Vector3& b, float ang, float& time, float& h);
engine::Vector3 Ang(const engine::Vector3& a, const engine::Vector3& b, float ang);
// Apex height above the launch point of velocity v: v.y^2 / (-2 g).
float V0H(const engine::Vector3& v);
// Signed elevation of v in degrees (negative when v points down).
float V0Ang(const engine::Vector3& v);

}  // namespace Hpm
