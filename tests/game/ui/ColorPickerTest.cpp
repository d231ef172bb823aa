/*
 * Drives a colour picker built from bare rectangles with a scripted pointer and checks its colour,
 * knobs, textures and drag state. Build lays out the areas first and adds the picker last, since
 * its setup looks for them at once. Pointer input is only acted on when a frame runs, so each
 * press, move or release is followed by one. Hue runs from 0 to 6, the other values from 0 to 1,
 * and a knob's place along its area is the value scaled to the area's length.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtility.h"
#include "game/ui/ColorPicker.h"
#include "tests/game/core/GameFixture.h"

using engine::Color;
using engine::Vector2;

namespace {

// Compares with a little slack, as the colours come out of float arithmetic; what names the
// failing check.
void ExpectColorNear(const Color& got, const Color& want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 1e-5f) << what;
    EXPECT_NEAR(got.g, want.g, 1e-5f) << what;
    EXPECT_NEAR(got.b, want.b, 1e-5f) << what;
    EXPECT_NEAR(got.a, want.a, 1e-5f) << what;
}

// Areas in screen pixels (the picker sits at the origin without a canvas):
// square 100..300 x 100..300, hue bar 320..360 x 100..400, alpha bar
// 100..300 x 20..60.
class ColorPickerTest : public GameFixture {
protected:
    // The pivot at the lower left makes pos the corner of the area, and makes a knob's local
    // position count from that corner too. Anchors stay at the parent's centre, so a knob placed
    // at 7 in the 40 wide hue bar ends up at 20 + 7 = 27.
    engine::GameObject& Node(const char* name, engine::Transform* parent, Vector2 pos, Vector2 size) {
        engine::GameObject& go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
        // The cast holds because the object was created with a RectTransform as its transform.
        auto& rt = static_cast<engine::RectTransform&>(go.GetTransform());
        rt.SetPivot({0, 0});
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(pos);
        go.AddComponent<engine::Image>();
        return go;
    }

    // With complete false, the alpha bar and its knob are left out and alpha stays null, so
    // KnobOf(alpha) must not be called then.
    ColorPicker& Build(bool complete = true) {
        engine::GameObject& root = engine::GameObject::CreateWith<engine::RectTransform>("Picker");
        engine::Transform* r = &root.GetTransform();
        sv = &Node("SaturationValue", r, {100, 100}, {200, 200});
        hue = &Node("Hue", r, {320, 100}, {40, 300});
        if (complete) alpha = &Node("Alpha", r, {100, 20}, {200, 40});
        engine::GameObject& res = Node("Result", r, {400, 100}, {50, 50});
        // The inner Result is the swatch that shows the colour, reached as "Result/Result".
        Node("Result", &res.GetTransform(), {0, 0}, {50, 50});
        Node("Knob", &sv->GetTransform(), {0, 0}, {10, 10});
        Node("Knob", &hue->GetTransform(), {7, 0}, {10, 10});
        if (complete) Node("Knob", &alpha->GetTransform(), {0, 3}, {10, 10});
        // Comes last: the picker's setup runs inside this call and reports the children it cannot
        // find.
        return root.AddComponent<ColorPicker>();
    }

    static engine::Vector3 KnobOf(engine::GameObject* area) {
        return area->GetTransform().Find("Knob")->LocalPosition();
    }

    // Down at `from`, one frame to pick the area, moves to `to`, releases there.
    void Drag(Vector2 from, Vector2 to) {
        engine::ScriptedInput::Press(from);
        // Without this frame the press and the move would fall together, and a drag to (900, 700)
        // could look as if it had begun outside every area.
        driver.RunFrames(1);
        engine::InputFeed::PointerMove(to);
        driver.RunFrames(1);
        engine::ScriptedInput::Release(to);
        driver.RunFrames(1);
    }

    engine::GameObject* sv = nullptr;
    engine::GameObject* hue = nullptr;
    engine::GameObject* alpha = nullptr;
};

}  // namespace

// Hue counts sixths of the wheel: red 0, yellow 1, green 2, cyan 3, blue 4, magenta 5. For (1, 0,
// 0.5) red leads, so the hue is (0 - 0.5) / 1 = -0.5, and adding 6 gives 5.5. Greys have no spread
// between channels and get hue 0, and black gets saturation 0 where the formula would divide by 0.
TEST(ColorPickerHsvTest, RgbToHsv) {
    const struct {
        Color c;
        float h, s, v;
    } cases[] = {
        {{1, 0, 0, 1}, 0, 1, 1},       {{0, 0, 1, 1}, 4, 1, 1},       {{1, 0, 1, 1}, 5, 1, 1},
        {{0.5f, 0.5f, 0.5f, 1}, 0, 0, 0.5f}, {{0, 0, 0, 1}, 0, 0, 0},  {{0, 1, 0, 1}, 2, 1, 1},
        {{0, 1, 1, 1}, 3, 1, 1},       {{1, 1, 0, 1}, 1, 1, 1},
        // Red ahead with blue over green: the negative hue wraps to the top.
        {{1, 0, 0.5f, 1}, 5.5f, 1, 1}, {{0.5f, 0.25f, 0, 1}, 0.5f, 1, 0.5f},
    };
    for (auto& c : cases) {
        // Starting at -1, outside every valid range, shows up an output that is never written.
        float h = -1, s = -1, v = -1;
        ColorPicker::RGBToHSV(c.c, h, s, v);
        EXPECT_FLOAT_EQ(h, c.h) << c.c.r << " " << c.c.g << " " << c.c.b;
        EXPECT_FLOAT_EQ(s, c.s) << c.c.r << " " << c.c.g << " " << c.c.b;
        EXPECT_FLOAT_EQ(v, c.v) << c.c.r << " " << c.c.g << " " << c.c.b;
    }
}

// The hue bar's corner is at (320, 100), so the local point is the screen point minus that. The
// far edges still count as inside: (360, 400) is, one pixel further is not.
TEST_F(ColorPickerTest, ScreenPointToRectLocalPoint) {
    Build();
    auto& rt = static_cast<engine::RectTransform&>(hue->GetTransform());
    const struct {
        Vector2 screen, local;
        bool inside;
    } cases[] = {
        {{320, 100}, {0, 0}, true}, {{360, 400}, {40, 300}, true}, {{340, 250}, {20, 150}, true},
        {{319, 250}, {-1, 150}, false}, {{340, 401}, {20, 301}, false},
    };
    for (auto& c : cases) {
        const Vector2 p = engine::ScreenPointToLocalPointInRectangle(rt, c.screen);
        EXPECT_FLOAT_EQ(p.x, c.local.x) << c.screen.x << "," << c.screen.y;
        EXPECT_FLOAT_EQ(p.y, c.local.y) << c.screen.x << "," << c.screen.y;
        EXPECT_EQ(engine::RectangleContainsScreenPoint(rt, c.screen), c.inside) << c.screen.x << "," << c.screen.y;
    }
}

// No frame has run and no colour was set, so this is what setup alone leaves: hue 0, saturation,
// value and alpha 1.
TEST_F(ColorPickerTest, SetupWithRedPlacesKnobsAndBuildsTextures) {
    ColorPicker& p = Build();
    ExpectColorNear(p.Color(), Color::red, "colour");
    EXPECT_EQ(p.State(), ColorPicker::DragState::Idle);
    const engine::Vector3 svKnob = KnobOf(sv), hueKnob = KnobOf(hue), aKnob = KnobOf(alpha);
    EXPECT_FLOAT_EQ(svKnob.x, 200);
    EXPECT_FLOAT_EQ(svKnob.y, 200);
    EXPECT_FLOAT_EQ(hueKnob.x, 27);  // its own x (centre anchor + 7) is kept
    EXPECT_FLOAT_EQ(hueKnob.y, 0);
    EXPECT_FLOAT_EQ(aKnob.x, 200);
    EXPECT_FLOAT_EQ(aKnob.y, 23);

    ASSERT_TRUE(p.hueTex && p.alphaTex && p.satvalTex);
    // Six steps of hue need seven rows, as red stands at both ends.
    EXPECT_EQ(p.hueTex->Height(), 7);
    const Color wheel[] = {Color{1, 0, 0, 1}, {1, 1, 0, 1}, {0, 1, 0, 1}, {0, 1, 1, 1},
                           {0, 0, 1, 1},      {1, 0, 1, 1}, {1, 0, 0, 1}};
    for (int k = 0; k < 7; ++k) ExpectColorNear(p.hueTex->GetPixel(0, k), wheel[k], "hue row");
    ExpectColorNear(p.alphaTex->GetPixel(0, 0), {1, 1, 1, 0}, "alpha left");
    ExpectColorNear(p.alphaTex->GetPixel(1, 0), {1, 1, 1, 1}, "alpha right");
    // The square is a 2 x 2 texture whose corners blend across it: value rises upwards from black,
    // saturation rises to the right from white to the pure hue.
    ExpectColorNear(p.satvalTex->GetPixel(0, 0), Color::black, "square bottom left");
    ExpectColorNear(p.satvalTex->GetPixel(1, 0), Color::black, "square bottom right");
    ExpectColorNear(p.satvalTex->GetPixel(0, 1), Color::white, "square top left");
    ExpectColorNear(p.satvalTex->GetPixel(1, 1), Color::red, "square top right");
    // Pixel centre to pixel centre: red at both ends, no half pixel of edge.
    const engine::Rect cut = hue->GetComponent<engine::Image>()->GetSprite()->PixelRect();
    // The cut runs from 0.5 to 6.5, so each step of hue covers one row: hue 3, half way up, falls
    // on 0.5 + 3 = 3.5, the centre of the cyan row.
    EXPECT_FLOAT_EQ(cut.y, 0.5f);
    EXPECT_FLOAT_EQ(cut.height, 6);
}

// Blue is hue 4, so the hue knob stands at 4 / 6 x 300 = 200, and alpha 0.5 puts its knob at 0.5 x
// 200 = 100.
TEST_F(ColorPickerTest, WritingColorRebuildsForIt) {
    ColorPicker& p = Build();
    p.SetColor({0, 0, 1, 0.5f});
    EXPECT_FLOAT_EQ(p.hue, 4);
    ExpectColorNear(p.Color(), {0, 0, 1, 0.5f}, "colour");
    ExpectColorNear(p.satvalTex->GetPixel(1, 1), Color::blue, "pure hue");
    EXPECT_FLOAT_EQ(KnobOf(hue).y, 200);
    EXPECT_FLOAT_EQ(KnobOf(alpha).x, 100);
}

TEST_F(ColorPickerTest, PressPicksTheAreaUnderThePointer) {
    using S = ColorPicker::DragState;
    // (300, 300) is the far corner of the square and still belongs to it. (310, 200) lies in the
    // gap between the square, which ends at 300, and the hue bar, which begins at 320.
    const struct {
        Vector2 at;
        S state;
    } cases[] = {
        {{340, 250}, S::Hue},  {{200, 200}, S::SatVal}, {{300, 300}, S::SatVal},
        {{150, 40}, S::Alpha}, {{10, 10}, S::Idle},     {{310, 200}, S::Idle},
    };
    ColorPicker& p = Build();
    for (auto& c : cases) {
        engine::ScriptedInput::Press(c.at);
        driver.RunFrames(1);
        EXPECT_EQ(p.State(), c.state) << c.at.x << "," << c.at.y;
        engine::ScriptedInput::Release(c.at);
        driver.RunFrames(2);
        EXPECT_EQ(p.State(), S::Idle) << "released " << c.at.x << "," << c.at.y;
    }
}

// Hue is (y - 100) / 300 x 6, held to 0..6. At y 175 that is 1.5, half way from yellow to green,
// hence (0.5, 1, 0). x plays no part once the drag has begun in the bar.
TEST_F(ColorPickerTest, HueDragFollowsThePointerClamped) {
    const struct {
        float toX, toY;
        float hue;
        Color pure;
        float knobY;
    } cases[] = {
        {340, 100, 0, Color::red, 0},
        {340, 250, 3, Color::cyan, 150},
        {340, 175, 1.5f, {0.5f, 1, 0, 1}, 75},
        // At the top (or dragged past it, or off to the side) the hue is 6: red again.
        {340, 400, 6, Color::red, 300},
        {900, 700, 6, Color::red, 300},
        {0, -50, 0, Color::red, 0},
    };
    for (auto& c : cases) {
        ColorPicker& p = Build();
        p.SetColor({1, 1, 1, 1});  // white: the colour follows the hue only through saturation
        // White has saturation 0, at which every hue would give white again.
        p.saturation = 1;
        Drag({340, 250}, {c.toX, c.toY});
        EXPECT_EQ(p.State(), ColorPicker::DragState::Idle);
        EXPECT_FLOAT_EQ(p.hue, c.hue) << c.toX << "," << c.toY;
        ExpectColorNear(p.satvalColors[3], c.pure, "pure hue");
        ExpectColorNear(p.Color(), c.pure, "colour at full saturation and value");
        EXPECT_FLOAT_EQ(KnobOf(hue).y, c.knobY);
        EXPECT_FLOAT_EQ(KnobOf(hue).x, 27);
        // The next case builds its picker over the same screen area, so this one must not remain
        // to answer the same pointer.
        engine::Object::Destroy(&p.GetGameObject());
    }
}

// s is (150 - 100) / 200 and v is (250 - 100) / 200. Red and blue come to 0.75 x 0.75 = 0.5625,
// green to 0.75 x (0.75 + 0.25) = 0.75.
TEST_F(ColorPickerTest, SquareAndAlphaDrags) {
    ColorPicker& p = Build();
    p.SetColor({0, 1, 0, 1});  // pure green
    Drag({200, 200}, {150, 250});  // s 0.25, v 0.75
    EXPECT_FLOAT_EQ(p.saturation, 0.25f);
    EXPECT_FLOAT_EQ(p.value, 0.75f);
    ExpectColorNear(p.Color(), {0.5625f, 0.75f, 0.5625f, 1}, "v x ((1 - s) white + s green)");
    ExpectColorNear(p.Go("Result/Result")->GetComponent<engine::Image>()->GetColor(), p.Color(), "swatch");
    EXPECT_FLOAT_EQ(KnobOf(sv).x, 50);
    EXPECT_FLOAT_EQ(KnobOf(sv).y, 150);

    // (50 - 100) / 200 is -0.25, which is held at 0. The bar moves its knob along x only, so y
    // stays at 20 + 3 = 23.
    Drag({250, 40}, {50, 40});  // past the left end: alpha 0
    ExpectColorNear(p.Color(), {0.5625f, 0.75f, 0.5625f, 0}, "alpha to 0, rgb kept");
    EXPECT_FLOAT_EQ(KnobOf(alpha).x, 0);
    EXPECT_FLOAT_EQ(KnobOf(alpha).y, 23);
}

// The listener must be in place before Build, because setup reports during it, and is removed
// before the captured errors list goes away. Both absent paths share a single message.
TEST_F(ColorPickerTest, MissingChildrenAreReportedNotFollowed) {
    std::vector<std::string> errors;
    const int id = engine::Log::AddListener([&](const engine::LogEntry& e) {
        if (e.kind == engine::LogKind::Error) errors.push_back(e.message);
    });
    ColorPicker& p = Build(false);
    engine::Log::RemoveListener(id);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Alpha, Alpha/Knob"), std::string::npos) << errors[0];
    ExpectColorNear(p.Color(), Color::red, "colour");
    // A point where the alpha bar would have been: with the bar absent, the press must pick
    // nothing.
    engine::ScriptedInput::Press({150, 40});
    driver.RunFrames(2);
    EXPECT_EQ(p.State(), ColorPicker::DragState::Idle);
}
