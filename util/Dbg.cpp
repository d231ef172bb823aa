/*
 * Breaks shapes down into straight segments for the engine's debug line list. All drawing ends in
 * Line, which alone hands segments to the engine and replaces the unset colour, so the shapes pass
 * colours on untouched. Round shapes share one circle helper that is given a function from angle
 * to point.
 */
#include "util/Dbg.h"

#include "engine/render/DebugLines.h"
#include "util/M.h"

using engine::Vector3;

namespace Dbg {
namespace {

// The default arguments pass all zeros, alpha included, so that value is read as "not given" and
// gets alpha 1. A caller therefore cannot ask for fully transparent black.
engine::Color Shown(const engine::Color& col) {
    return col == engine::Color(0, 0, 0, 0) ? engine::Color(0, 0, 0, 1) : col;
}

// A circle of 10 segments of 36 degrees; `at(angle)` gives its points.
template <class F>
void Circle(F at, const engine::Color& col, float dur) {
    // Angles are in degrees. The last segment ends at 360, which closes the circle.
    for (int i = 0; i < 10; ++i) Line(at(36.0f * static_cast<float>(i)), at(36.0f * static_cast<float>(i + 1)), col, dur);
}

}  // namespace

void Line(const Vector3& a, const Vector3& b, const engine::Color& col, float dur) {
    engine::DebugLines::Add(a, b, Shown(col), dur);
}

void Ray(const Vector3& a, const Vector3& dir, const engine::Color& col, float dur) { Line(a, a + dir, col, dur); }

void Curve(const std::vector<Vector3>& pnts, const engine::Color& col, float dur, bool isShowPnt, float r,
           const engine::Color& col2) {
    for (size_t i = 1; i < pnts.size(); ++i) Line(pnts[i - 1], pnts[i], col, dur);
    if (isShowPnt)
        for (const Vector3& p : pnts) Sphere(p, r, col2, dur);
}

void Sphere(const Vector3& pos, float r, const engine::Color& col, float dur) {
    Circle([&](float a) { return pos + Vector3(0, M::Cos(a) * r, M::Sin(a) * r); }, col, dur);  // plane x = pos.x
    Circle([&](float a) { return pos + Vector3(M::Cos(a) * r, M::Sin(a) * r, 0); }, col, dur);  // plane z = pos.z
    Circle([&](float a) { return pos + Vector3(M::Cos(a) * r, 0, M::Sin(a) * r); }, col, dur);  // plane y = pos.y
}

void Cylinder(const Vector3& pos, float r, float h, const engine::Color& col, float dur) {
    // Half the height on each side makes pos the centre: h = 4 puts the circles at pos.y + 2 and
    // pos.y - 2.
    const Vector3 up(0, h / 2, 0);
    auto rim = [&](float a) { return Vector3(M::Cos(a) * r, 0, M::Sin(a) * r); };
    Circle([&](float a) { return pos + up + rim(a); }, col, dur);
    Circle([&](float a) { return pos - up + rim(a); }, col, dur);
    for (int i = 0; i < 10; ++i) {
        // The same 36 degree steps as in Circle, so the upright lines meet the corners of both
        // circles.
        const Vector3 p = pos + rim(36.0f * static_cast<float>(i));
        Line(p - up, p + up, col, dur);
    }
}

void Cube(const Vector3& pos, const Vector3& size, const engine::Color& col, float dur) {
    const Vector3 h = size * 0.5f;
    // Bits 1, 2 and 4 of i pick the positive side in x, y and z: corner 5 is (+h.x, -h.y, +h.z).
    // Below, an edge is drawn just from the corner where its bit is clear, so each is drawn once:
    // 8 * 3 / 2 = 12.
    auto corner = [&](int i) {
        return pos + Vector3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
    };
    // Corners that differ in exactly one bit share an edge.
    for (int i = 0; i < 8; ++i)
        for (int bit = 1; bit < 8; bit <<= 1)
            if (!(i & bit)) Line(corner(i), corner(i | bit), col, dur);
}

}  // namespace Dbg
