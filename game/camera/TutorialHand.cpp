/*
 * Samples the control points into a closed path once in Start, then moves the hand along it by
 * distance. Later changes to the points have no effect until Start runs again.
 */
#include "game/camera/TutorialHand.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "util/Crv.h"

void TutorialHand::Start() {
    lis = points.empty() || !(spacing > 0) ? std::vector<engine::Vector3>{}
                                           : Crv::CatmullRomSpline(points, smooth, spacing, true);
}

void TutorialHand::Update() {
    // Nothing to follow: the hand stays where the scene put it.
    if (lis.empty() || !(spacing > 0) || !handTf) return;
    handTf->SetPosition(tf().TransformPoint(GetPoint(dis)));
    dis += DT() * speed;
}

engine::Vector3 TutorialHand::GetPoint(float d) const {
    const long long n = static_cast<long long>(lis.size());
    if (n == 0 || !(spacing > 0) || !std::isfinite(d)) return engine::Vector3::zero;
    const double k = std::floor(static_cast<double>(d) / spacing);
    // The remainder is taken in floating point before the cast, so a huge distance can't overflow
    // the integer.
    long long a = static_cast<long long>(std::fmod(k, static_cast<double>(n)));
    // Negative distances wrap backwards: with 4 samples and spacing 10, -5 gives a=3, b=0 and
    // f=0.5, halfway between the last and first samples.
    if (a < 0) a += n;
    const long long b = (a + 1) % n;
    double m = std::fmod(static_cast<double>(d), static_cast<double>(spacing));
    if (m < 0) m += spacing;
    const float f = engine::Mathf::Clamp01(static_cast<float>(m / spacing));
    return lis[a] + (lis[b] - lis[a]) * f;
}
