#pragma once
// Curves through 3D points: quadratic and cubic Bezier points, polyline
// length, resampling at equal spacing and uniform Catmull-Rom splines.
#include <vector>

#include "engine/math/Vector3.h"

namespace Crv {

// Quadratic Bezier point at t, t clamped to [0, 1]: a at 0, c at 1.
engine::Vector3 QuadraticCurve(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                               float t);
// Cubic Bezier point at t, t clamped to [0, 1]: a at 0, d at 1.
engine::Vector3 CubicCurve(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                           const engine::Vector3& d, float t);
// Sum of the distances between consecutive points; 0 for fewer than two.
float PntsDis(const std::vector<engine::Vector3>& points);
// The polyline resampled so that consecutive points are dis apart (corners
// are cut), ending with the last input point. A spacing of 0 or less (or
// NaN) returns the points as given; a step too small to move a point at
// large coordinates ends the walk toward that vertex.
std::vector<engine::Vector3> PntsSameDisBetPnts(const std::vector<engine::Vector3>& points, float dis);
// Uniform Catmull-Rom point between p1 (t = 0) and p2 (t = 1).
engine::Vector3 GetCatmullRomPosition(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                                      const engine::Vector3& p3, float t);
// One segment: p1 when isStaIn, the smt - 1 inner points at i / smt, then p2 when isEndIn.
std::vector<engine::Vector3> CatmullRomSpline(const engine::Vector3& p0, const engine::Vector3& p1,
                                              const engine::Vector3& p2, const engine::Vector3& p3, int smt,
                                              bool isStaIn, bool isEndIn);
// The spline through the points: open from the second to the second-to-last
// point (fewer than four give none), or closed through every point ending
// with points[0]. Resampled at spacing spc when spc > 0.01.
std::vector<engine::Vector3> CatmullRomSpline(const std::vector<engine::Vector3>& points, int smt, float spc,
                                              bool isLoop);

}  // namespace Crv
