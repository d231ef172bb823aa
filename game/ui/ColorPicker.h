#pragma once
// An HSV colour picker made of UI images: a saturation/value square, a hue
// bar, an alpha bar, a knob on each and a result swatch. It draws its own
// gradient textures; dragging on an area edits that part of the colour.
// Areas measure from their lower-left corner (0 to their size).
#include <array>
#include <memory>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "game/core/MB.h"
#include "util/EnumNames.h"

class ColorPicker : public MB {
public:
    enum class DragState { Idle, Hue, SatVal, Alpha };

    engine::Color color = engine::Color::red;  // the picked colour

    // The picked colour; setting it rebuilds the widget for that colour.
    engine::Color Color() const { return color; }
    void SetColor(const engine::Color& c) { Setup(c); }

    void Awake() override;
    void Update() override;

    void Setup(engine::Color inputColor);
    DragState State() const { return state_; }

    // Hue 0..6 (red 0, yellow 1, ... magenta 5), saturation and value 0..1.
    static void RGBToHSV(engine::Color color, float& h, float& s, float& v);
    // The pointer in the area's lower-left based space, clamped to its size;
    // whether the unclamped point lies on the area. False without an area.
    static bool GetLocalMouse(const engine::GameObject* go, engine::Vector2& result);
    static engine::Vector2 GetWidgetSize(const engine::GameObject* go);
    engine::GameObject* Go(std::string_view name) const;

    // Working state, read by tests and the settings panel.
    float hue = 0, saturation = 1, value = 1, alpha = 1;
    engine::Vector2 hueSz, satvalSz, alphaSz;
    static constexpr std::array<engine::Color, 6> hueColors{
        engine::Color{1, 0, 0, 1}, engine::Color{1, 1, 0, 1}, engine::Color{0, 1, 0, 1},
        engine::Color{0, 1, 1, 1}, engine::Color{0, 0, 1, 1}, engine::Color{1, 0, 1, 1}};
    std::array<engine::Color, 4> satvalColors{};
    std::shared_ptr<engine::Texture2D> hueTex, alphaTex, satvalTex;

private:
    void ApplyHue();
    void ApplySaturationValue();
    void Idle();
    void DragHue();
    void DragSatVal();
    void DragAlpha();
    void SetKnob(engine::GameObject* knob, engine::GameObject* area, const engine::Vector2* p, bool setX, bool setY);

    using Handler = void (ColorPicker::*)();
    void Switch(Handler h, DragState s);
    Handler update = &ColorPicker::Idle;
    DragState state_ = DragState::Idle;

    engine::Ref<engine::GameObject> satvalGO, satvalKnob, hueGO, hueKnob, alphaGO, alphaKnob, result;
};

template <>
struct EnumNames<ColorPicker::DragState> {
    static constexpr std::array names{"Idle", "Hue", "SatVal", "Alpha"};
};
