#pragma once
// Debug line drawings: lines, rays, point curves, spheres, cylinders and
// boxes, shown for dur seconds by a renderer that draws debug lines (kept as
// a list in headless runs). An unset colour (0, 0, 0, 0) draws black.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Dbg {

void Line(const engine::Vector3& a, const engine::Vector3& b, const engine::Color& col = engine::Color(0, 0, 0, 0),
          float dur = 0);
void Ray(const engine::Vector3& a, const engine::Vector3& dir, const engine::Color& col = engine::Color(0, 0, 0, 0),
         float dur = 0);
// Segments between consecutive points; with isShowPnt a sphere of radius r in col2 at each point.
void Curve(const std::vector<engine::Vector3>& pnts, const engine::Color& col = engine::Color(0, 0, 0, 0),
           float dur = 0, bool isShowPnt = false, float r = 0.1f,
           const engine::Color& col2 = engine::Color(0, 0, 0, 0));
// Three circles of 10 segments, in the planes x, z and y through pos.
void Sphere(const engine::Vector3& pos, float r, const engine::Color& col = engine::Color(0, 0, 0, 0), float dur = 0);
// Two horizontal circles at pos +- h/2 and 10 lines joining them.
void Cylinder(const engine::Vector3& pos, float r, float h, const engine::Color& col = engine::Color(0, 0, 0, 0),
              float dur = 0);
// The 12 edges of the axis-aligned box.
void Cube(const engine::Vector3& pos, const engine::Vector3& size, const engine::Color& col = engine::Color(0, 0, 0, 0),
          float dur = 0);

}  // namespace Dbg
