/*
 * Edits colours by splitting them into hue, saturation and value with RgbHsv, changing those, and
 * rebuilding with HsvRgb. The single-channel setters and shifters are all thin calls to Hsva,
 * which does that round trip and carries alpha across, since neither conversion does. Nothing is
 * kept between calls.
 */
#include "util/Col.h"

#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "util/M.h"

namespace Col {

using engine::Color;

Color R(Color c, float value) { return {value, c.g, c.b, c.a}; }
Color G(Color c, float value) { return {c.r, value, c.b, c.a}; }
Color B(Color c, float value) { return {c.r, c.g, value, c.a}; }
Color A(Color c, float value) { return {c.r, c.g, c.b, value}; }

Color Rgba(Color c, float r, float g, float b, float a) {
    return {r < 0.0f ? c.r : r, g < 0.0f ? c.g : g, b < 0.0f ? c.b : b, a < 0.0f ? c.a : a};
}

float H(Color c) {
    float h, s, v;
    RgbHsv(c, h, s, v);
    return h;
}
float S(Color c) {
    float h, s, v;
    RgbHsv(c, h, s, v);
    return s;
}
float V(Color c) {
    float h, s, v;
    RgbHsv(c, h, s, v);
    return v;
}

float Hsv(Color c, int hsvIdx) {
    float hsv[3];
    RgbHsv(c, hsv[0], hsv[1], hsv[2]);
    // Checked before the array is read, so a bad index never touches memory outside hsv.
    if (hsvIdx < 0 || hsvIdx > 2) throw std::out_of_range("Col::Hsv index must be 0, 1 or 2");
    return hsv[hsvIdx];
}

// The -1 arguments mean keep, so a negative value passed here also leaves the hue as it was.
Color H(Color c, float value) { return Hsva(c, value, -1, -1, -1, 0, 0, 0, false); }
Color S(Color c, float value) { return Hsva(c, -1, value, -1, -1, 0, 0, 0, false); }
Color V(Color c, float value) { return Hsva(c, -1, -1, value, -1, 0, 0, 0, false); }
Color Dh(Color c, float delta, bool isRep) { return Hsva(c, -1, -1, -1, -1, delta, 0, 0, isRep); }
Color Ds(Color c, float delta, bool isRep) { return Hsva(c, -1, -1, -1, -1, 0, delta, 0, isRep); }
Color Dv(Color c, float delta, bool isRep) { return Hsva(c, -1, -1, -1, -1, 0, 0, delta, isRep); }

namespace {
// A zero delta never wraps: a value of exactly 1 must stay 1, not become 0.
float IntoUnit(float x, float delta, bool isRep) {
    // With a delta of 0.3, 0.9 wraps to 0.2 but clamps to 1.
    return isRep && !M::Apx(delta, 0.0f) ? M::Rep(x, 1.0f) : M::Clamp01(x);
}
}  // namespace

Color Hsva(Color c, float h, float s, float v, float a, float dh, float ds, float dv, bool isRep) {
    float ch, cs, cv;
    RgbHsv(c, ch, cs, cv);
    const float hue = IntoUnit((h >= 0.0f ? h : ch) + dh, dh, isRep);
    const float saturation = IntoUnit((s >= 0.0f ? s : cs) + ds, ds, isRep);
    const float value = IntoUnit((v >= 0.0f ? v : cv) + dv, dv, isRep);
    Color out = HsvRgb(hue, saturation, value, false);
    // HsvRgb returns alpha 1, so the alpha has to be put back here.
    out.a = a >= 0.0f ? a : c.a;
    return out;
}

Color HsvRgb(float h, float s, float v, bool hdr) {
    if (s == 0.0f) return {v, v, v, 1};
    if (v == 0.0f) return {0, 0, 0, 1};
    // Hue 0.5 gives h6 = 3 and f = 0; with s = v = 1 sector 3 yields (0, 1, 1).
    const float h6 = h * 6.0f;
    const float whole = std::floor(h6);
    const float f = h6 - whole;
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    // Any hue outside [0, 1) lands in its sector modulo a full turn.
    const float wrapped = std::fmod(whole, 6.0f);
    // Hue -0.25 floors to -2, becomes sector 4 and matches hue 0.75; hue 1 gives 6, which wraps to
    // sector 0.
    int sector = engine::Mathf::SaturatingToInt(wrapped < 0.0f ? wrapped + 6.0f : wrapped);
    if (sector > 5) sector = 0;
    Color out;
    switch (sector) {
        case 0: out = {v, t, p, 1}; break;
        case 1: out = {q, v, p, 1}; break;
        case 2: out = {p, v, t, 1}; break;
        case 3: out = {p, q, v, 1}; break;
        case 4: out = {t, p, v, 1}; break;
        default: out = {v, p, q, 1}; break;
    }
    if (!hdr) {
        out.r = M::Clamp01(out.r);
        out.g = M::Clamp01(out.g);
        out.b = M::Clamp01(out.b);
    }
    return out;
}

void RgbHsv(Color c, float& h, float& s, float& v) {
    // Dominant channel: blue when it beats both, else green when it beats red, else red.
    float k, d, other;
    // Strict comparisons send ties onward: equal blue and green go to green, equal blue and red to
    // red.
    if (c.b > c.g && c.b > c.r) {
        v = c.b, k = 4.0f, d = c.r - c.g, other = M::Min(c.r, c.g);
    } else if (c.g > c.r) {
        v = c.g, k = 2.0f, d = c.b - c.r, other = M::Min(c.b, c.r);
    } else {
        v = c.r, k = 0.0f, d = c.g - c.b, other = M::Min(c.g, c.b);
    }
    // Black leaves early because s divides by v.
    if (v == 0.0f) {
        h = 0.0f, s = 0.0f;
        return;
    }
    const float m = v - other;
    // Greys leave early because the hue divides by m.
    if (m == 0.0f) {
        h = 0.0f, s = 0.0f;
        return;
    }
    s = m / v;
    h = (k + d / m) / 6.0f;
    // Magenta (1, 0, 1) takes the red branch with d / m = -1, so -1/6 becomes 5/6.
    if (h < 0.0f) h += 1.0f;
}

void Def(Color& c, Color def) {
    if (c.r == 0.0f && c.g == 0.0f && c.b == 0.0f && c.a == 0.0f) c = def;
}

void DefBlack(Color& c) { Def(c, black); }

}  // namespace Col
