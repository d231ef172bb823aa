/*
 * Keeps hue, saturation, value and alpha as the working state and derives the colour, gradients
 * and knob positions from them. Setup finds the child objects, builds the textures and places the
 * knobs. After that Update calls the current handler through a member pointer: Idle waits for a
 * press and picks an area, and the matching drag handler follows the pointer until release. A hue
 * change must refresh the saturation/value corners before the colour is blended from them.
 */
#include "game/ui/ColorPicker.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Sprite.h"
#include "util/M.h"

namespace {

// Gives null both for a missing object and for one whose transform is not a RectTransform; callers
// treat the two alike, as no area.
engine::RectTransform* RectOf(const engine::GameObject* go) {
    return go ? dynamic_cast<engine::RectTransform*>(&go->GetTransform()) : nullptr;
}

engine::Image* ImageOf(const engine::Ref<engine::GameObject>& go) {
    return go ? go->GetComponent<engine::Image>() : nullptr;
}

// Whether another UI element lies over the area at the pointer (an open
// drop-down list, say): a press there is not meant for the picker.
bool Covered(const engine::GameObject* area, const engine::Vector3& mp) {
    const engine::EventSystem* events = engine::EventSystem::Current();
    const engine::GameObject* top = events ? events->RaycastTop({mp.x, mp.y}) : nullptr;
    if (!top || !area) return false;
    // Walking up the parents lets a hit on a child of the area, such as its knob, count as a hit
    // on the area itself.
    for (const engine::Transform* t = &top->GetTransform(); t; t = t->Parent())
        if (&t->GetGameObject() == area) return false;
    return true;
}

// A share of an area's size; an area without size gives 0 rather than NaN.
float Ratio(float part, float whole) { return whole > 0 ? part / whole : 0; }

std::shared_ptr<engine::Texture2D> GradientTexture(int w, int h) {
    auto tex = std::make_shared<engine::Texture2D>(w, h);
    tex->SetWrap(engine::WrapMode::Clamp);
    tex->SetFilter(engine::FilterMode::Bilinear);
    return tex;
}

}  // namespace

void ColorPicker::Awake() { Setup(engine::Color::red); }

void ColorPicker::Update() { (this->*update)(); }

engine::GameObject* ColorPicker::Go(std::string_view name) const {
    engine::Transform* t = GetTransform().Find(name);
    return t ? &t->GetGameObject() : nullptr;
}

void ColorPicker::Setup(engine::Color inputColor) {
    satvalGO = Go("SaturationValue");
    satvalKnob = Go("SaturationValue/Knob");
    hueGO = Go("Hue");
    hueKnob = Go("Hue/Knob");
    alphaGO = Go("Alpha");
    alphaKnob = Go("Alpha/Knob");
    result = Go("Result/Result");
    // Absent parts are collected into one error and do not stop the setup: the helpers skip a null
    // area, knob or swatch, so the remaining parts still work.
    std::string missing;
    for (auto [ref, name] : {std::pair{&satvalGO, "SaturationValue"}, {&satvalKnob, "SaturationValue/Knob"},
                             {&hueGO, "Hue"}, {&hueKnob, "Hue/Knob"}, {&alphaGO, "Alpha"},
                             {&alphaKnob, "Alpha/Knob"}, {&result, "Result/Result"}}) {
        if (*ref) continue;
        if (!missing.empty()) missing += ", ";
        missing += name;
    }
    if (!missing.empty()) {
        std::string msg = "ColorPicker ";
        msg += GetGameObject().Name();
        msg += " lacks ";
        msg += missing;
        engine::Log::Error(msg);
    }

    // Red through the wheel and back to red, sampled pixel centre to centre.
    hueTex = GradientTexture(1, 7);
    for (int k = 0; k < 7; ++k) hueTex->SetPixel(0, k, hueColors[static_cast<size_t>(k % 6)]);
    hueTex->Apply();
    // The rect starts half a pixel in and spans 6 of the 7 pixels, so a height on the bar matches
    // the hue exactly: hue 1 samples at 0.5 + 1 = 1.5, the centre of the yellow pixel.
    if (engine::Image* img = ImageOf(hueGO)) img->SetSprite(engine::Sprite::Create(hueTex, {0, 0.5f, 1, 6}));

    alphaTex = GradientTexture(2, 1);
    alphaTex->SetPixel(0, 0, {1, 1, 1, 0});
    alphaTex->SetPixel(1, 0, {1, 1, 1, 1});
    alphaTex->Apply();
    if (engine::Image* img = ImageOf(alphaGO)) img->SetSprite(engine::Sprite::Create(alphaTex, {0.5f, 0, 1, 1}));

    // Corners are indexed 2 * y + x: black along the bottom, white at the upper left, the pure hue
    // at the upper right. Only the last depends on the hue, and ApplyHue replaces it.
    satvalColors = {engine::Color::black, engine::Color::black, engine::Color::white, hueColors[0]};
    satvalTex = GradientTexture(2, 2);
    if (engine::Image* img = ImageOf(satvalGO))
        img->SetSprite(engine::Sprite::Create(satvalTex, {0.5f, 0.5f, 1, 1}, {0.5f, 0.5f}));

    // The drag handlers divide by these sizes, which are measured only here.
    hueSz = GetWidgetSize(hueGO.Get());
    alphaSz = GetWidgetSize(alphaGO.Get());
    satvalSz = GetWidgetSize(satvalGO.Get());

    alpha = inputColor.a;
    RGBToHSV(inputColor, hue, saturation, value);
    // Needs satvalTex to exist, and fills it; the blend in the next call then reads the corner set
    // here.
    ApplyHue();
    ApplySaturationValue();

    const engine::Vector2 sv{saturation * satvalSz.x, value * satvalSz.y};
    SetKnob(satvalKnob.Get(), satvalGO.Get(), &sv, true, true);
    const engine::Vector2 h{0, hue / 6 * hueSz.y};
    SetKnob(hueKnob.Get(), hueGO.Get(), &h, false, true);
    const engine::Vector2 a{alpha * alphaSz.x, 0};
    SetKnob(alphaKnob.Get(), alphaGO.Get(), &a, true, false);

    // A colour set in the middle of a drag also ends that drag.
    Switch(&ColorPicker::Idle, DragState::Idle);
}

void ColorPicker::RGBToHSV(engine::Color c, float& h, float& s, float& v) {
    const float mx = std::max({c.r, c.g, c.b});
    const float mn = std::min({c.r, c.g, c.b});
    const float d = mx - mn;
    // Greys have d = 0 and take hue 0, which avoids dividing by zero below. Otherwise the largest
    // channel picks the base: (0, 1, 0.5) gives (0.5 - 0) / 1 + 2 = 2.5, midway from green to
    // cyan.
    if (d == 0) h = 0;
    else if (c.r == mx) h = M::Rep((c.g - c.b) / d, 6);
    else if (c.g == mx) h = (c.b - c.r) / d + 2;
    else h = (c.r - c.g) / d + 4;
    s = mx == 0 ? 0 : d / mx;
    v = mx;
}

bool ColorPicker::GetLocalMouse(const engine::GameObject* go, engine::Vector2& out) {
    engine::RectTransform* rt = RectOf(go);
    if (!rt) {
        out = {0, 0};
        return false;
    }
    const engine::Vector3 mp = MP();
    const engine::Rect r = rt->Rect();
    const engine::Vector2 local = engine::ScreenPointToLocalPointInRectangle(*rt, {mp.x, mp.y});
    const engine::Vector2 p{local.x - r.xMin(), local.y - r.yMin()};
    // The clamped point lets a drag continue outside the area with the knob held at its edge: on
    // an area 200 wide, a pointer at x 250 gives 200 and the result is false.
    out = {std::clamp(p.x, 0.0f, std::max(r.width, 0.0f)), std::clamp(p.y, 0.0f, std::max(r.height, 0.0f))};
    return p.x >= 0 && p.x <= r.width && p.y >= 0 && p.y <= r.height;
}

engine::Vector2 ColorPicker::GetWidgetSize(const engine::GameObject* go) {
    const engine::RectTransform* rt = RectOf(go);
    return rt ? rt->Size() : engine::Vector2{0, 0};
}

void ColorPicker::ApplyHue() {
    // The top of the bar gives hue 6, which would index past the last pair. Clamped to 5, the
    // blend factor becomes 6 - 5 = 1 and lands on entry (5 + 1) % 6 = 0, red again.
    const int a = std::clamp(static_cast<int>(hue), 0, 5);
    const engine::Color pure = engine::Color::Lerp(hueColors[static_cast<size_t>(a)],
                                                   hueColors[static_cast<size_t>((a + 1) % 6)], hue - a);
    satvalColors[3] = pure;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) satvalTex->SetPixel(x, y, satvalColors[static_cast<size_t>(2 * y + x)]);
    satvalTex->Apply();
}

void ColorPicker::ApplySaturationValue() {
    const float s = saturation, v = value;
    // Bilinear blend of the four corners, matching the gradient drawn in the square; the weights
    // add up to 1. With a red hue, s = 1 and v = 0.5 give half black and half red, (0.5, 0, 0).
    const engine::Color rgb = (1 - s) * (1 - v) * satvalColors[0] + s * (1 - v) * satvalColors[1] +
                              (1 - s) * v * satvalColors[2] + s * v * satvalColors[3];
    color = rgb.WithAlpha(alpha);
    if (engine::Image* img = ImageOf(result)) img->SetColor(color);
}

// Converts p from the area's lower-left corner to its local space: with xMin -100, p.x = 150 puts
// the knob at 50. The axis not set keeps its position, and p must not be null when either is set.
void ColorPicker::SetKnob(engine::GameObject* knob, engine::GameObject* area, const engine::Vector2* p, bool setX,
                          bool setY) {
    const engine::RectTransform* rt = RectOf(area);
    if (!knob || !rt) return;
    const engine::Rect r = rt->Rect();
    engine::Vector3 pos = knob->GetTransform().LocalPosition();
    if (setX) pos.x = r.xMin() + p->x;
    if (setY) pos.y = r.yMin() + p->y;
    pos.z = 0;
    knob->GetTransform().SetLocalPosition(pos);
}

// Changes handler and reported state together, so State() agrees with what Update runs.
void ColorPicker::Switch(Handler h, DragState s) {
    update = h;
    state_ = s;
}

void ColorPicker::Idle() {
    if (!IsDown()) return;
    engine::Vector2 p;
    // A press on one area finds the other two covered, so the press is dropped only when all three
    // are.
    if (Covered(hueGO.Get(), MP()) && Covered(satvalGO.Get(), MP()) && Covered(alphaGO.Get(), MP())) return;
    // Tested in this order; the drag starts with the next frame.
    if (GetLocalMouse(hueGO.Get(), p)) {
        Switch(&ColorPicker::DragHue, DragState::Hue);
    } else if (GetLocalMouse(satvalGO.Get(), p)) {
        Switch(&ColorPicker::DragSatVal, DragState::SatVal);
    } else if (GetLocalMouse(alphaGO.Get(), p)) {
        Switch(&ColorPicker::DragAlpha, DragState::Alpha);
    }
}

void ColorPicker::DragHue() {
    engine::Vector2 p;
    GetLocalMouse(hueGO.Get(), p);
    hue = Ratio(p.y, hueSz.y) * 6;
    // The hue moves the square's upper right corner, so the picked colour changes too and has to
    // be blended again.
    ApplyHue();
    ApplySaturationValue();
    SetKnob(hueKnob.Get(), hueGO.Get(), &p, false, true);
    // Checked last, so the pointer position of the release frame is still applied.
    if (IsUp()) Switch(&ColorPicker::Idle, DragState::Idle);
}

void ColorPicker::DragSatVal() {
    engine::Vector2 p;
    GetLocalMouse(satvalGO.Get(), p);
    saturation = Ratio(p.x, satvalSz.x);
    value = Ratio(p.y, satvalSz.y);
    ApplySaturationValue();
    SetKnob(satvalKnob.Get(), satvalGO.Get(), &p, true, true);
    if (IsUp()) Switch(&ColorPicker::Idle, DragState::Idle);
}

void ColorPicker::DragAlpha() {
    engine::Vector2 p;
    GetLocalMouse(alphaGO.Get(), p);
    alpha = Ratio(p.x, alphaSz.x);
    // Alpha leaves the blend untouched, so only the alpha channel is replaced; this line keeps the
    // colour current even without a swatch.
    color = color.WithAlpha(alpha);
    if (engine::Image* img = ImageOf(result)) {
        img->SetColor(img->GetColor().WithAlpha(alpha));
        color = img->GetColor();
    }
    SetKnob(alphaKnob.Get(), alphaGO.Get(), &p, true, false);
    if (IsUp()) Switch(&ColorPicker::Idle, DragState::Idle);
}
