/*
 * Builds and measures curves as plain point lists. Bezier points come from repeated linear
 * blending, Catmull-Rom points from a cubic polynomial in t. The spline over a whole list slides a
 * four-point window along it, joins the segments and can pass the result on to the equal-spacing
 * resampler. No state is kept between calls, so there is no required call order.
 */
#include "util/Crv.h"

#include "util/M.h"
#include "util/V3.h"

namespace Crv {
namespace {

void Append(std::vector<engine::Vector3>& to, const std::vector<engine::Vector3>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

engine::Vector3 QuadraticCurve(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                               float t) {
    // Blends a-b and b-c at t, then blends the two results. On one axis with a = 0, b = 2, c = 0
    // and t = 0.5 the inner blends give 1 and 1, so the curve reaches 1 and not b.
    return V3::Lerp(V3::Lerp(a, b, t), V3::Lerp(b, c, t), t);
}

engine::Vector3 CubicCurve(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                           const engine::Vector3& d, float t) {
    // The two quadratics overlap in b and c; blending them with the same t raises the degree by
    // one.
    return V3::Lerp(QuadraticCurve(a, b, c, t), QuadraticCurve(b, c, d, t), t);
}

float PntsDis(const std::vector<engine::Vector3>& points) {
    float sum = 0.0f;
    for (size_t i = 1; i < points.size(); ++i) sum += V3::Dis(points[i - 1], points[i]);
    return sum;
}

std::vector<engine::Vector3> PntsSameDisBetPnts(const std::vector<engine::Vector3>& points, float dis) {
    if (points.empty()) return {};
    // Written as a negated comparison so that NaN lands here too; dis <= 0 would let it through.
    if (!(dis > 0.0f)) return points;  // no spacing to walk by
    std::vector<engine::Vector3> out{points[0]};
    engine::Vector3 c = points[0];
    for (size_t i = 1; i < points.size(); ++i) {
        const engine::Vector3& p = points[i];
        float left = V3::Dis(c, p);
        // c is the last emitted point and is kept across vertices, which is what cuts corners. For
        // x = 0, 3, 5 and dis = 2 the walk emits 2, carries the remaining 1 past vertex 3, emits
        // 4, and the end point 5 follows. The strict comparison leaves a point exactly dis away
        // unemitted, so a walk that divides evenly does not double the end.
        while (left > dis) {
            const engine::Vector3 next = V3::Move(c, p, dis);
            const float nextLeft = V3::Dis(next, p);
            // At large coordinates a small step can round back onto c (or
            // away from p); stop walking toward this vertex then.
            if (!(nextLeft < left)) break;
            c = next;
            left = nextLeft;
            out.push_back(c);
        }
    }
    out.push_back(points.back());
    return out;
}

engine::Vector3 GetCatmullRomPosition(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                                      const engine::Vector3& p3, float t) {
    // The coefficients are doubled to avoid halves, and the final 0.5 undoes that. At t = 0 just a
    // remains, giving p1; at t = 1 the four add up to 2 * p2, giving p2.
    const engine::Vector3 a = 2.0f * p1;
    const engine::Vector3 b = p2 - p0;
    const engine::Vector3 c = 2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3;
    const engine::Vector3 d = -p0 + 3.0f * p1 - 3.0f * p2 + p3;
    return 0.5f * (a + b * t + c * (t * t) + d * (t * t * t));
}

std::vector<engine::Vector3> CatmullRomSpline(const engine::Vector3& p0, const engine::Vector3& p1,
                                              const engine::Vector3& p2, const engine::Vector3& p3, int smt,
                                              bool isStaIn, bool isEndIn) {
    std::vector<engine::Vector3> out;
    if (isStaIn) out.push_back(p1);
    // With smt = 4 this gives t = 0.25, 0.5 and 0.75. For smt of 1 or less the loop does not run,
    // so there is no division by zero.
    for (int i = 1; i < smt; ++i)
        out.push_back(GetCatmullRomPosition(p0, p1, p2, p3, static_cast<float>(i) / static_cast<float>(smt)));
    if (isEndIn) out.push_back(p2);
    return out;
}

std::vector<engine::Vector3> CatmullRomSpline(const std::vector<engine::Vector3>& points, int smt, float spc,
                                              bool isLoop) {
    std::vector<engine::Vector3> out;
    const int count = static_cast<int>(points.size());
    if (isLoop) {
        // Wraps k around the list, so -1 means the last point. An index still outside the list
        // falls back to 0.
        auto at = [&](int k) -> const engine::Vector3& {
            const int i = M::RepIdx(k, count);
            return points[static_cast<size_t>(i >= 0 && i < count ? i : 0)];
        };
        // One segment per point: with four points k runs from -1 to 2 and gives 0-1, 1-2, 2-3 and
        // 3-0. Each segment leaves out its start, which the previous one already ended on. An
        // empty list gives no pass, so at() is not called.
        for (int k = -1; k <= count - 2; ++k)
            Append(out, CatmullRomSpline(at(k), at(k + 1), at(k + 2), at(k + 3), smt, false, true));
    } else {
        // The window is i - 3 to i and draws the stretch between its two middle points. Just the
        // first window adds its start, otherwise every joint would appear twice.
        for (int i = 3; i < count; ++i)
            Append(out, CatmullRomSpline(points[i - 3], points[i - 2], points[i - 1], points[i], smt, i == 3, true));
    }
    if (spc > 0.01f) return PntsSameDisBetPnts(out, spc);
    return out;
}

}  // namespace Crv
