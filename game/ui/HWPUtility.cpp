/*
 * Computes marker positions, sizes, angles and texts for HWPManager, with nothing kept between
 * calls except the pulse state inside HWPInfo. For the edge pointer, OffScreenPoint turns a world
 * position into a far aim point, ArrowAngle gives its direction from the centre and GetPivot cuts
 * that line at the screen edge. Labels in view start from OnScreenPoint, and OutOf and ClearOf
 * then move them. GUI coordinates have y growing down, while the camera's viewport has y growing
 * up, so conversions flip y.
 */
#include "game/ui/HWPUtility.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/ui/HWPManager.h"

using engine::Camera;
using engine::Vector2;
using engine::Vector3;

Vector3 HWPUtility::ScreenPosition(const engine::Transform& t) {
    const Camera* cam = Camera::Main();
    if (!cam) return {0.5f, 0.5f, 0.5f};
    const Vector3 s = cam->WorldToScreenPoint(t.Position());
    // The third component is the world z, not a depth, so it cannot tell whether the point is in
    // front; isOnScreen takes the world position for that.
    return {s.x / static_cast<float>(cam->PixelWidth()), s.y / static_cast<float>(cam->PixelHeight()), t.Position().z};
}

bool HWPUtility::isOnScreen(const Vector3& pos, const engine::Transform& t) {
    const Camera* cam = Camera::Main();
    return cam && isOnScreen(pos, t.Position(), *cam);
}

bool HWPUtility::isOnScreen(const Vector3& pos, const Vector3& world, const Camera& cam) {
    if (pos.x < 0.001f || pos.x > 0.999f || pos.y < 0.001f || pos.y > 0.999f) return false;
    const engine::Transform& ct = cam.GetGameObject().GetTransform();
    // A point behind the camera can project inside the screen bounds, so the bounds alone are not
    // enough.
    return Vector3::Dot(ct.Forward(), world - ct.Position()) > 0;
}

namespace {

// The main camera's pixel size; the screen's without a camera.
Vector2 CameraPixels() {
    const Camera* cam = Camera::Main();
    return cam ? Vector2(static_cast<float>(cam->PixelWidth()), static_cast<float>(cam->PixelHeight()))
               : Vector2(static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height()));
}

// Pixel sizes are whole and far below int's range; a bad size halves as 0.
int HalvedWhole(float pixels) {
    // Converting NaN or an out-of-range float to int is undefined, so the value is checked before
    // the cast.
    return std::isfinite(pixels) && std::fabs(pixels) < 1e9f ? static_cast<int>(pixels) / 2 : 0;
}

}  // namespace

Vector2 HWPUtility::GetPivot(float h, float v, float size) {
    const Vector2 px = CameraPixels();
    return GetPivot(h, v, size, px.x, px.y);
}

// Scales the offset from the centre until it meets an edge inset by half the size. On 800 x 600
// with size 30, aiming at (1200, 400) gives offset (800, 100), which is flatter than the slope
// 0.75; the factor is 385 / 800, and the result is about (785, 348).
Vector2 HWPUtility::GetPivot(float h, float v, float size, float cw, float ch) {
    const float hp = h - cw / 2, vp = v - ch / 2, k = HalfSize(size);
    const float slope = GetScreenSlope(cw, ch);
    const float midW = static_cast<float>(MiddleWidth(cw));
    const float midH = static_cast<float>(MidlleHeight(ch));
    // Straight up or down has no slope; treat it as leaving through top or bottom.
    const bool vertical = hp == 0 ? vp != 0 : (vp / hp > slope || vp / hp < -slope);
    if (vertical) {
        const float a = (midH - k) / std::fabs(vp);
        return {midW + hp * a, vp < 0 ? k : ch - k};
    }
    // Only a zero offset on both axes gets here with hp at 0; returning now avoids dividing by
    // zero below.
    if (hp == 0) return {midW, midH};  // the centre itself: no direction
    const float a = (midW - k) / std::fabs(hp);
    return {hp < 0 ? k : cw - k, midH + vp * a};
}

float HWPUtility::GetScreenSlope() {
    const Vector2 px = CameraPixels();
    return GetScreenSlope(px.x, px.y);
}

float HWPUtility::GetScreenSlope(float cw, float ch) { return ch / cw; }

int HWPUtility::MidlleHeight() { return MidlleHeight(CameraPixels().y); }
int HWPUtility::MidlleHeight(float ch) { return HalvedWhole(ch); }
int HWPUtility::MiddleWidth() { return MiddleWidth(CameraPixels().x); }
int HWPUtility::MiddleWidth(float cw) { return HalvedWhole(cw); }

float HWPUtility::HalfSize(float s) { return s / 2; }

Vector2 HWPUtility::Marge(const Vector2& v, float size) {
    const Vector2 px = CameraPixels();
    return Marge(v, size, px.x, px.y);
}

Vector2 HWPUtility::Marge(const Vector2& v, float size, float cw, float ch) {
    auto axis = [size](float at, int centre) {
        const float c = static_cast<float>(centre);
        const float d = std::fabs(c - at);
        // With the centre at 400 and size 30, 380 gives -20 because 410 passes the centre, while
        // 100 gives 300, cut to 50.
        return std::clamp(at + size > c ? -d : d, -50.0f, 50.0f);
    };
    return {axis(v.x, MiddleWidth(cw)), axis(v.y, MidlleHeight(ch))};
}

float HWPUtility::RetineAspect() {
    HWPManager* m = HWPManager::instance();
    // With AutoScale on, the reference resolution follows the screen, so the scale is simply 1.
    if (!m || m->AutoScale) return 1;
    const float w = std::log2(static_cast<float>(engine::Screen::Width()) / m->m_ReferenceResolution.x);
    const float h = std::log2(static_cast<float>(engine::Screen::Height()) / m->m_ReferenceResolution.y);
    // Blending logarithms makes the mix geometric: match 0 follows the width, 1 the height. A 1600
    // x 600 screen against 800 x 600 at 0.5 gives 2 to the power 0.5, about 1.41.
    return std::pow(2.0f, w + (h - w) * m->m_MatchWidthOrHeight);
}

engine::Rect HWPUtility::ScalerRect(const engine::Rect& r) {
    // Position and size are both scaled, so the rectangle also moves relative to the top-left
    // corner.
    const float k = RetineAspect();
    return {r.x * k, r.y * k, r.width * k, r.height * k};
}

Vector2 HWPUtility::OnScreenPoint(const Camera& cam, const Vector3& world, float sw, float sh) {
    const Vector3 vp = cam.WorldToViewportPoint(world);
    return {vp.x * sw, (1 - vp.y) * sh};
}

Vector2 HWPUtility::OffScreenPoint(const Camera& cam, const Vector3& world) {
    const engine::Transform& ct = cam.GetGameObject().GetTransform();
    // Only the direction counts and its depth is dropped, so targets behind the camera work too. A
    // target directly to the right, at aspect 2 on 800 x 400, has n.x = 0.2 and lands at (2000,
    // 200), well past the edge.
    const Vector3 n = ct.InverseTransformDirection(world - ct.Position()).Normalized() / 5.0f;
    return {(n.x * 20 / cam.Aspect() + 0.5f) * static_cast<float>(cam.PixelWidth()),
            (1 - (n.y * 20 + 0.5f)) * static_cast<float>(cam.PixelHeight())};
}

float HWPUtility::ArrowAngle(float x, float y, float cw, float ch) {
    return GetRotation(static_cast<float>(MiddleWidth(cw)), static_cast<float>(MidlleHeight(ch)), x, y);
}

float HWPUtility::GetRotation(float x1, float y1, float x2, float y2) {
    const float dx = x2 - x1, dy = y2 - y1;
    if (dx == 0) return dy > 0 ? 90.0f : dy < 0 ? -90.0f : 0.0f;  // straight down / up on screen
    float angle = std::atan(dy / dx) * 57.29578f;
    // atan covers only the right half, so leftward directions get half a turn more. For dx = -1,
    // dy = 1 it gives -45, which becomes 135: down and left.
    if (dx < 0) angle += 180;
    return angle;
}

float HWPUtility::SizeFactor(HWPType type, float dist, float maxSize, float iconSize) {
    // Distances past maxSize count as 50. The Decreasing factor runs from 1.9 at distance 0 to 3.7
    // at 50; the Increasing one falls from 1.9 to 0.1.
    const float d = dist > maxSize ? 50.0f : dist;
    switch (type) {
        case HWPType::Decreasing: return (d + 50) / 25 * 0.9f + 0.1f;
        case HWPType::Increasing: return (50 - d) / 25 * 0.9f + 0.1f;
        case HWPType::None: break;
    }
    return iconSize;
}

float HWPUtility::IconSide(float r, float pixels, float maxSize) {
    const float side = r * pixels;
    // Width and height are capped in separate calls, so a texture's proportions can change: at
    // factor 2.8 and a cap of 50, 64 x 16 becomes 50 x 44.8.
    return side >= maxSize ? maxSize : side;
}

std::string HWPUtility::Meters(float dist) {
    if (!std::isfinite(dist)) return "-m";
    const long long n = std::llround(std::fabs(dist));
    std::string digits = std::to_string(n);
    std::string out;
    // The sign depends on the rounded value, so -0.4 gives "0m" and not "-0m".
    if (dist < 0 && n != 0) out += '-';
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits left are a multiple of three: in 1234567 before the
        // 2 and the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    out += 'm';
    return out;
}

std::string HWPUtility::DistanceText(std::string_view text, float dist, bool offScreen) {
    std::string out(text);
    if (!out.empty()) out += offScreen ? "\n " : "\n";
    out += "<color=white>[";
    out += Meters(dist);
    out += "]</color>";
    return out;
}

void HWPUtility::Pulse(HWPInfo& info, float dt) {
    float& a = info.color.a;
    // The ends are tested first because a step can overshoot them; the alpha may lie slightly
    // outside 0..1 for one step before turning. A full fade takes two seconds.
    if (a <= 0) {
        info.tip = false;
        a += 0.5f * dt;
    } else if (a >= 1) {
        info.tip = true;
        a -= 0.5f * dt;
    } else {
        a += info.tip ? -0.5f * dt : 0.5f * dt;
    }
}

engine::Rect HWPUtility::ClearOf(engine::Rect label, const std::vector<engine::Rect>& placed) {
    // Each move clears one placed label, so this ends after at most that many.
    for (size_t moves = 0; moves <= placed.size(); ++moves) {
        const engine::Rect* hit = nullptr;
        for (const engine::Rect& r : placed)
            if (r.Overlaps(label)) hit = &r;
        if (!hit) break;
        // The label goes 2 pixels above the one it hit: 20 high against a label at y 100, it lands
        // at 78. Moving only upward means a cleared label is never hit again.
        label.y = hit->y - label.height - 2;
    }
    return label;
}

engine::Rect HWPUtility::OutOf(engine::Rect label, const engine::Rect& keep, float sw, float sh) {
    if (!label.Overlaps(keep)) return label;
    constexpr float kGap = 8;
    const engine::Vector2 ways[] = {{label.x, keep.y - label.height - kGap},
                                    {label.x, keep.yMax() + kGap},
                                    {keep.x - label.width - kGap, label.y},
                                    {keep.xMax() + kGap, label.y}};
    engine::Rect best = label;
    float bestMove = std::numeric_limits<float>::infinity();
    for (const engine::Vector2& at : ways) {
        // Places that would leave the screen are skipped; if all four are, best is still the
        // original rectangle.
        if (at.x < 0 || at.y < 0 || at.x + label.width > sw || at.y + label.height > sh) continue;
        const float move = std::abs(at.x - label.x) + std::abs(at.y - label.y);
        // The strict comparison settles ties in the order up, down, left, right. A 100 x 20 label
        // at (50, 90) over a 400 x 50 panel at (0, 100) moves up 18 to y 72, since going down
        // would take 68.
        if (move < bestMove) best = {at.x, at.y, label.width, label.height}, bestMove = move;
    }
    return best;
}
