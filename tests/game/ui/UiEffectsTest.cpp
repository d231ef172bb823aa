/*
 * Checks the UI's motion and recolouring against worked values: a button that sinks, pops in and
 * adds its own shadow layers, blinking text, group opacity, screen fade-ins and palette skins.
 * Tests build their objects in code on the shared game fixture and fill in the fields a scene
 * would carry. They then trigger the effect by waking the object, calling the component or running
 * frames through the driver, and read the colour, position or scale back. Order matters: a
 * component that reads its settings on waking must have them before the object is switched on, and
 * effects that work per frame show only after the driver has run one.
 */
#include <gtest/gtest.h>

#include "engine/time/Time.h"

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Font.h"
#include "engine/render/TextLabel.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/BlinkText.h"
#include "game/ui/FlexibleUIType.h"
#include "game/ui/ShadowButton.h"
#include "game/ui/ScreenFades.h"
#include "game/ui/UIChange.h"
#include "tests/game/core/GameFixture.h"
#include "util/Col.h"

using engine::Color;
using engine::Vector2;

namespace {

class UiEffectsTest : public GameFixture {
protected:
    // Creates the object with a RectTransform in place of the plain Transform; Rt relies on this.
    engine::GameObject& UiNode(const char* name, engine::Transform* parent = nullptr) {
        return engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    }
    // The cast is unchecked, so pass only objects made by UiNode. One from GameObject::Create has
    // no RectTransform behind its transform.
    engine::RectTransform& Rt(engine::GameObject& go) { return static_cast<engine::RectTransform&>(go.GetTransform()); }

    // A button on an image, with the scene's pop-in time set before it wakes.
    ShadowButton& Button(engine::GameObject& go, float sceneSclTime = 0.25f) {
        // Adding a component to an active object would wake it at once, before sclTime could be
        // set. The image goes on first and already coloured, since the button derives its
        // side-face colour from it.
        go.SetActive(false);
        go.AddComponent<engine::Image>().SetColor({0.5f, 0.8f, 1, 1});
        ShadowButton& b = go.AddComponent<ShadowButton>();
        b.sclTime = sceneSclTime;
        go.SetActive(true);
        return b;
    }
};

// Compares channel by channel with a small tolerance, because the expected colours come out of
// float arithmetic; what names the layer or step in a failure.
void ExpectColorNear(const Color& got, const Color& want, const std::string& what) {
    EXPECT_NEAR(got.r, want.r, 1e-5f) << what;
    EXPECT_NEAR(got.g, want.g, 1e-5f) << what;
    EXPECT_NEAR(got.b, want.b, 1e-5f) << what;
    EXPECT_NEAR(got.a, want.a, 1e-5f) << what;
}

}  // namespace

// The scene's pop-in time of 3 does not survive waking: the button reads 0.25 afterwards. Shorter
// times are kept, as the pop-in test shows with 0.125.
TEST_F(UiEffectsTest, ShadowButtonDefaultsAndLayers) {
    engine::GameObject& go = UiNode("Btn");
    ShadowButton& b = Button(go, 3);
    EXPECT_FLOAT_EQ(b.sclTime, 0.25f);
    EXPECT_EQ(b.clickDPos, Vector2(0, -20));
    EXPECT_EQ(b.effectDistance, Vector2(0, -20));
    // The expected side face is worked out with the same Col::Dv call from the image's colour, so
    // this checks where the colour comes from, not the shading formula itself.
    ExpectColorNear(b.effectColor, Col::Dv({0.5f, 0.8f, 1, 1}, -0.2f, false), "side face");
    EXPECT_TRUE(b.rt);

    // Soft shadow first, then the side face, the button itself on top.
    std::vector<engine::UIVertex> v{{{0, 0}, {0, 0}, Color::white}, {{10, 0}, {1, 0}, Color::white},
                                    {{10, 10}, {1, 1}, Color::white}};
    std::vector<uint32_t> idx{0, 1, 2};
    // ModifyMesh rewrites the vertices in place, so the input is kept aside to compare each layer
    // with.
    const auto original = v;
    b.ModifyMesh(v, idx);
    // Three layers of three vertices. Each layer has its own copies because position and colour
    // differ per layer, and the indices run on from 0 to 8. Triangles are drawn in index order, so
    // the last layer covers the others.
    ASSERT_EQ(v.size(), 9u);
    EXPECT_EQ(idx, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    const struct {
        Vector2 offset;
        Color color;
    } layers[] = {{{20, -40}, {0, 0, 0, 0.2f}}, {{0, -20}, b.effectColor}, {{0, 0}, Color::white}};
    for (size_t l = 0; l < 3; ++l)
        for (size_t k = 0; k < 3; ++k) {
            // Vertex k of layer l sits at l * 3 + k. For l = 1 and k = 2 that is vertex 5: (10,
            // 10) moved by (0, -20) gives (10, -10).
            EXPECT_EQ(v[l * 3 + k].position, original[k].position + layers[l].offset) << l << " " << k;
            ExpectColorNear(v[l * 3 + k].color, layers[l].color, "layer " + std::to_string(l));
        }
}

// A press moves the button by clickDPos and takes the side face away, so the foot stays where it
// was: 50 - 20 = 30 at rest, 30 + 0 = 30 when pressed. The cases check that a press counts once
// however often it is reported, and that a release without a press moves nothing. Otherwise the
// button would creep across the screen with use.
TEST_F(UiEffectsTest, ShadowButtonPressReleaseAndHiding) {
    enum Step { Down, Up, Hide, Show };
    const struct {
        std::vector<Step> steps;
        Vector2 pos, dist;  // after the steps, from (100, 50) and (0, -20)
    } cases[] = {
        {{Down}, {100, 30}, {0, 0}},
        {{Down, Up}, {100, 50}, {0, -20}},
        {{Down, Down, Up}, {100, 50}, {0, -20}},
        // Hidden by its own press: the lost pointer-up is made good.
        {{Down, Hide}, {100, 50}, {0, -20}},
        {{Down, Hide, Show, Up}, {100, 50}, {0, -20}},
        // Hidden without a press (the pause button each use) it stays put.
        {{Hide, Show, Hide, Show}, {100, 50}, {0, -20}},
        {{Up}, {100, 50}, {0, -20}},
    };
    for (auto& c : cases) {
        engine::GameObject& go = UiNode("Btn");
        ShadowButton& b = Button(go);
        // Placed after waking, so the press and release have to work from where the button stands
        // now, not from a place remembered at wake-up.
        Rt(go).SetAnchoredPosition({100, 50});
        engine::PointerEventData e;
        for (Step s : c.steps) {
            if (s == Down) b.OnPointerDown(e);
            if (s == Up) b.OnPointerUp(e);
            // Switching the whole object off is what a panel closing does to its buttons. The
            // pointer-up then goes missing, and hiding has to undo the press by itself.
            if (s == Hide || s == Show) go.SetActive(s == Show);
        }
        EXPECT_EQ(Rt(go).AnchoredPosition(), c.pos) << c.steps.size();
        EXPECT_EQ(b.effectDistance, c.dist) << c.steps.size();
        engine::Object::Destroy(&go);
    }
}

TEST_F(UiEffectsTest, ShadowButtonPopsIn) {
    driver.SetFrameTime(0.0625);
    const struct {
        float sclTime;
        std::vector<float> scales;  // at creation, then after each frame
    } cases[] = {
        {0.25f, {0, 0.25f, 0.5f, 0.75f, 1, 1}},
        {0.125f, {0, 0.5f, 1, 1}},
        {0, {1, 1}},
        {-1, {1, 1}},
    };
    for (auto& c : cases) {
        engine::GameObject& go = UiNode("Btn");
        Button(go, c.sclTime);
        // Index 0 is read before any frame has run: a button that pops in must already be at scale
        // 0 then, or it would flash at full size.
        for (size_t f = 0; f < c.scales.size(); ++f) {
            if (f > 0) driver.RunFrames(1);
            EXPECT_NEAR(go.GetTransform().LocalScale().x, c.scales[f], 1e-4f) << c.sclTime << " frame " << f;
            EXPECT_EQ(go.GetTransform().LocalScale().x, go.GetTransform().LocalScale().z);
        }
        engine::Object::Destroy(&go);
    }
}

// A button on a panel shown while paused still pops in, and one hidden
// halfway is whole when shown again.
TEST_F(UiEffectsTest, ShadowButtonPopsInWhilePausedAndIsWholeWhenShownAgain) {
    driver.SetFrameTime(0.0625);
    // With game time stopped, only a pop-in driven by real time can finish. Five frames make
    // 0.3125 s, just over the 0.25 s it needs.
    engine::Time::SetTimeScale(0);
    engine::GameObject& go = UiNode("Btn");
    Button(go, 0.25f);
    driver.RunFrames(5);
    EXPECT_EQ(go.GetTransform().LocalScale().x, 1);
    // The time scale is global, so it goes back to 1 before the second half, which looks at a
    // button under normal time.
    engine::Time::SetTimeScale(1);
    engine::GameObject& other = UiNode("Btn2");
    Button(other, 0.25f);
    // Two frames are 0.125 s of 0.25, so the button is hidden at about half size. If showing it
    // restarted or resumed the pop-in, one more frame would still leave it below 1.
    driver.RunFrames(2);
    EXPECT_LT(other.GetTransform().LocalScale().x, 1);
    other.SetActive(false);
    other.SetActive(true);
    driver.RunFrames(1);
    EXPECT_EQ(other.GetTransform().LocalScale().x, 1);
}

TEST_F(UiEffectsTest, BlinkTextFadesOutAndIn) {
    driver.SetFrameTime(0.25);
    engine::GameObject& go = UiNode("Blink");
    engine::Text& txt = go.AddComponent<engine::Text>();
    txt.SetColor({0.2f, 0.4f, 0.6f, 1});
    go.AddComponent<BlinkText>();
    // Crossing a bound shows one frame slightly past it, then turns.
    const float alphas[] = {0.75f, 0.5f, 0.25f, 0, -0.25f, 0, 0.25f, 0.5f, 0.75f, 1, 1.25f, 1, 0.75f};
    for (float a : alphas) {
        driver.RunFrames(1);
        ExpectColorNear(txt.GetColor(), {0.2f, 0.4f, 0.6f, a}, "alpha " + std::to_string(a));
    }
}

// A zero duration gives no usable fade speed, so the component has to leave the text alone. The
// text is still at its initial white, and any written alpha would show.
TEST_F(UiEffectsTest, BlinkTextWithoutDurationLeavesTheText) {
    engine::GameObject& go = UiNode("Blink");
    engine::Text& txt = go.AddComponent<engine::Text>();
    go.AddComponent<BlinkText>().duration = 0;
    driver.RunFrames(3);
    EXPECT_EQ(txt.GetColor(), Color::white);
}

// Alpha() takes down the subtree's graphics and their current opacities in parallel lists, one
// pair per kind: images, texts, TextLabels (tmp) and TextMeshes (tm). From then on each frame
// writes recorded opacity times alpha.
TEST_F(UiEffectsTest, UIChangeRecordsAndFadesTheGroup) {
    engine::GameObject& root = UiNode("Group");
    UIChange& ch = root.AddComponent<UIChange>();
    root.AddComponent<engine::Image>().SetColor(Color{1, 1, 1, 0.8f});
    engine::GameObject& child = UiNode("Child", &root.GetTransform());
    child.AddComponent<engine::Text>().SetColor(Color{1, 0, 0, 0.5f});
    engine::GameObject& label = engine::GameObject::Create("Label", &root.GetTransform());
    label.AddComponent<engine::TextLabel>().color = Color{0, 1, 0, 1};
    label.AddComponent<engine::TextMesh>().color = Color{0, 0, 1, 0.4f};

    // The opacities are read at this call, so the colours have to be set before it.
    ch.Alpha();
    // The object's own image twice: once as its own, once in the subtree.
    ASSERT_EQ(ch.imgLis.size(), 2u);
    EXPECT_EQ(ch.imgALis, (std::vector<float>{0.8f, 0.8f}));
    EXPECT_EQ(ch.txtALis, (std::vector<float>{0.5f}));
    EXPECT_EQ(ch.tmpALis, (std::vector<float>{1}));
    EXPECT_EQ(ch.tmALis, (std::vector<float>{0.4f}));

    // Values outside 0 to 1 are clamped and the clamped value is stored back. The order of the
    // cases matters: after -1 has brought everything to 0, 0.25 must still give 0.8 * 0.25 = 0.2
    // for the image. That works only from the recorded opacity, not from the current one.
    const struct {
        float set, stored;
    } cases[] = {{0.5f, 0.5f}, {2, 1}, {-1, 0}, {0.25f, 0.25f}};
    for (auto& c : cases) {
        ch.alpha = c.set;
        driver.RunFrames(1);
        EXPECT_FLOAT_EQ(ch.alpha, c.stored) << c.set;
        EXPECT_FLOAT_EQ(root.GetComponent<engine::Image>()->GetColor().a, 0.8f * c.stored) << c.set;
        EXPECT_FLOAT_EQ(child.GetComponent<engine::Text>()->GetColor().a, 0.5f * c.stored) << c.set;
        EXPECT_FLOAT_EQ(label.GetComponent<engine::TextLabel>()->color.a, 1 * c.stored) << c.set;
        EXPECT_FLOAT_EQ(label.GetComponent<engine::TextMesh>()->color.a, 0.4f * c.stored) << c.set;
        EXPECT_EQ(child.GetComponent<engine::Text>()->GetColor().r, 1) << "colour kept";
    }
}

// A screen shows clear and comes to its own opacities, those of the frame
// it shows in: a row recoloured as the screen is filled keeps its colour.
TEST_F(UiEffectsTest, ScreensFadeInFromTheOpacitiesTheyShowWith) {
    // ScreenFades sits on the parent, which stays active, so it keeps running while the screen
    // below is hidden and can notice it being shown or hidden.
    engine::GameObject& holder = UiNode("Canvas");
    ScreenFades& fades = holder.AddComponent<ScreenFades>();
    engine::GameObject& screen = UiNode("Screen", &holder.GetTransform());
    screen.SetActive(false);
    engine::Image& card = screen.AddComponent<engine::Image>();
    card.SetColor(Color{1, 1, 1, 0.8f});
    engine::Image& row = UiNode("Row", &screen.GetTransform()).AddComponent<engine::Image>();
    row.SetColor(Color{1, 1, 1, 0});
    fades.screens.emplace_back(&screen.AddComponent<UIChange>());
    driver.RunFrames(2);

    for (float rowAlpha : {0.6f, 0.0f}) {  // the player's row, then a rival's
        screen.SetActive(true);
        // Recoloured after the screen is switched on but before the frame runs. Opacities recorded
        // at activation, or kept from the previous show, would bring the row back with the wrong
        // alpha.
        row.SetColor(Color{1, 1, 1, rowAlpha});
        driver.RunFrames(1);
        EXPECT_FLOAT_EQ(card.GetColor().a, 0) << "clear in the frame it shows";
        driver.RunFrames(30);
        EXPECT_FLOAT_EQ(card.GetColor().a, 0.8f);
        EXPECT_FLOAT_EQ(row.GetColor().a, rowAlpha);
        EXPECT_FALSE(screen.GetComponent<UIChange>()->Enabled()) << "done: what animates itself is left alone";
        screen.SetActive(false);
        // A frame with the screen hidden lets the fade notice the hiding before the next show.
        driver.RunFrames(1);
    }
    // Hidden half-way, it is whole again for the next show.
    screen.SetActive(true);
    // Three frames leave the fade unfinished. If the half-faded opacity stayed, the next show
    // would record it as the card's own and the screen would come up too faint.
    driver.RunFrames(3);
    screen.SetActive(false);
    driver.RunFrames(1);
    EXPECT_FLOAT_EQ(card.GetColor().a, 0.8f);
}

// The lists are public and can differ in length, so the walk must end at the shorter of the two.
// Three alphas with no texts and three images with one alpha both have to pass without reading
// past an end.
TEST_F(UiEffectsTest, UIChangeWalksOnlyAsFarAsBothListsGo) {
    engine::GameObject& root = UiNode("Group");
    UIChange& ch = root.AddComponent<UIChange>();
    std::vector<engine::Image*> imgs;
    for (int i = 0; i < 3; ++i) {
        imgs.push_back(&UiNode("Img", &root.GetTransform()).AddComponent<engine::Image>());
        ch.imgLis.emplace_back(imgs.back());
    }
    ch.imgALis = {0.5f};
    ch.txtALis = {0.5f, 0.5f, 0.5f};  // alphas without texts
    engine::Object::Destroy(&imgs[0]->GetGameObject());
    driver.RunFrames(1);  // the first image is gone: skipped, not followed
    // Images and alphas are paired by index, and the destroyed image keeps its slot. The second
    // alpha therefore goes to imgs[1], while imgs[2] has no partner and stays at 1. Closing the
    // gap would shift an alpha onto imgs[2].
    ch.imgALis = {0.5f, 0.5f};
    driver.RunFrames(1);
    EXPECT_FLOAT_EQ(imgs[1]->GetColor().a, 0.5f);
    EXPECT_FLOAT_EQ(imgs[2]->GetColor().a, 1);
}

// Color() swaps one colour for another across the scene, not just below its own object: none of
// the targets is a child of root. The match is exact, alpha included, so 0.99 against 1 is left
// alone, and so are inactive objects.
TEST_F(UiEffectsTest, UIChangeReplacesColorsAndFonts) {
    const Color from{0.1f, 0.2f, 0.3f, 1}, to{0.9f, 0.8f, 0.7f, 1};
    engine::GameObject& root = UiNode("Dresser");
    UIChange& ch = root.AddComponent<UIChange>();
    ch.color = from;
    ch.color2 = to;
    engine::Image& same = UiNode("A").AddComponent<engine::Image>();
    engine::Image& near = UiNode("B").AddComponent<engine::Image>();
    engine::GameObject& hidden = UiNode("C");
    engine::Image& off = hidden.AddComponent<engine::Image>();
    engine::Text& txt = UiNode("D").AddComponent<engine::Text>();
    engine::GameObject& world = engine::GameObject::Create("W");
    engine::TextLabel& label = world.AddComponent<engine::TextLabel>();
    engine::TextMesh& mesh = world.AddComponent<engine::TextMesh>();
    same.SetColor(from);
    near.SetColor({0.1f, 0.2f, 0.3f, 0.99f});
    off.SetColor(from);
    txt.SetColor(from);
    label.color = from;
    mesh.color = from;
    hidden.SetActive(false);
    ch.Color();
    EXPECT_EQ(same.GetColor(), to);
    EXPECT_EQ(near.GetColor(), Color(0.1f, 0.2f, 0.3f, 0.99f));
    EXPECT_EQ(off.GetColor(), from);
    EXPECT_EQ(txt.GetColor(), to);
    EXPECT_EQ(label.color, to);
    EXPECT_EQ(mesh.color, to);

    ch.font = engine::Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ch.tmpFont = engine::Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    // The colour checks above need no fonts and have already run, so only the font half is
    // skipped.
    if (!ch.font || !ch.tmpFont) GTEST_SKIP() << "DejaVu fonts are not installed (fonts-dejavu-core)";
    ch.Font();
    // TextLabel takes tmpFont, while TextMesh and Text take font. Two different files make a
    // mix-up show.
    EXPECT_EQ(label.font, ch.tmpFont);
    EXPECT_EQ(mesh.font, ch.font);
    EXPECT_EQ(txt.GetFont(), ch.font);
}

TEST_F(UiEffectsTest, FlexibleUITypeSkinsFromThePalette) {
    using T = FlexibleUIType::UIType;
    // The object's own alpha of 0.25 occurs nowhere in the palette, so the result tells whether
    // alpha came from the palette or was kept by isAplha: c2 then becomes (0, 0, 1, 0.25).
    const Color c0{1, 0, 0, 1}, c1{0, 1, 0, 0.5f}, c2{0, 0, 1, 1}, own{0.3f, 0.3f, 0.3f, 0.25f};
    const struct {
        T type;
        int colorIdx;
        bool isAplha, isUpdate, emptyPalette;
        Color want;
        bool fontChanged;
    } cases[] = {
        {T::Image, 2, false, true, false, c2, false},
        {T::Image, 7, false, true, false, c0, false},   // past the end: entry 0
        {T::Image, -1, false, true, false, c0, false},  // negative: entry 0
        {T::Image, 1, false, false, false, own, false},  // skinning off
        {T::Image, 1, false, true, true, own, false},    // empty palette: nothing
        {T::Text, 1, false, true, false, c1, true},
        {T::Text, 2, true, true, false, c2.WithAlpha(0.25f), true},
        {T::TextColor, 2, false, true, false, c2, false},
        {T::TextFont, 2, false, true, false, own, true},
        {T::Text, 2, false, true, true, own, false},
        {T::Shadow, 1, false, true, false, c1, false},
    };
    auto font0 = engine::Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    auto font1 = engine::Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    for (auto& c : cases) {
        const std::string what = std::string(EnumNames<T>::names[static_cast<size_t>(c.type)]) + " " +
                                 std::to_string(c.colorIdx);
        auto data = std::make_shared<FlexibleUIData>();
        data->isUpdate = c.isUpdate;
        if (!c.emptyPalette) {
            data->colors = {c0, c1, c2};
            data->fonts = {font0, font1};
        }
        engine::GameObject& go = UiNode("Skin");
        engine::Image* img = nullptr;
        engine::Text* txt = nullptr;
        engine::Shadow* sh = nullptr;
        if (c.type == T::Image) img = &go.AddComponent<engine::Image>();
        else if (c.type == T::Shadow) {
            go.AddComponent<engine::Image>();
            sh = &go.AddComponent<engine::Shadow>();
        } else txt = &go.AddComponent<engine::Text>();
        if (img) img->SetColor(own);
        if (txt) txt->SetColor(own);
        if (sh) sh->effectColor = own;
        const auto fontBefore = txt ? txt->GetFont() : nullptr;
        // Skinned when it wakes, with the scene's settings in place.
        go.SetActive(false);
        FlexibleUIType& f = go.AddComponent<FlexibleUIType>();
        f.skinData = data;
        f.type = c.type;
        f.colorIdx = c.colorIdx;
        f.fontIdx = 5;  // past the end: font 0
        f.isAplha = c.isAplha;
        go.SetActive(true);
        // Reads the one colour the type is meant to write. For Shadow that is effectColor, not the
        // colour of the image beside it.
        const Color got = img ? img->GetColor() : txt ? txt->GetColor() : sh->effectColor;
        EXPECT_EQ(got, c.want) << what;
        // Without the fonts on the machine font0 is null and says nothing about skinning, so only
        // the colours are checked then.
        if (txt && font0) {
            EXPECT_EQ(txt->GetFont(), c.fontChanged ? font0 : fontBefore) << what;
        }
        engine::Object::Destroy(&go);
    }
}
