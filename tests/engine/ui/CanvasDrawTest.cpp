// What canvases put into the draw list: scaling, draw order, fills, effects.
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

namespace uitest {
namespace {

using CanvasDraw = UiScene;

TEST_F(CanvasDraw, ReferenceLayoutScalesWithTheScreen) {
    RectTransform& rt = Element("Box", {200, 100}, {400, 300});
    rt.GetGameObject().AddComponent<Image>();
    using Mode = CanvasScaler::ScreenMatchMode;
    struct Case {
        int w, h;
        float match;
        float scale;
        Mode mode = Mode::MatchWidthOrHeight;
    };
    // Match 0 follows the width ratio, 1 the height ratio, and values between blend them as
    // powers: 2160x1920 gives ratios 2 and 1, so 0.5 yields sqrt(2 * 1) = 1.41421. Expand takes
    // the smaller ratio and Shrink the larger, whatever the match: 1280x720 gives 1.185 and 0.375.
    for (const Case& c : {Case{1080, 1920, 0, 1.0f}, Case{540, 960, 0, 0.5f}, Case{540, 960, 1, 0.5f},
                          Case{2160, 1920, 0, 2.0f}, Case{2160, 1920, 1, 1.0f}, Case{2160, 1920, 0.5f, 1.41421f},
                          // Expand fits the whole reference: a landscape window scales by its height,
                          // a tall phone by its width; Shrink covers the screen.
                          Case{1280, 720, 0, 0.375f, Mode::Expand}, Case{1080, 2400, 1, 1.0f, Mode::Expand},
                          Case{540, 960, 0, 0.5f, Mode::Expand}, Case{1280, 720, 1, 1280.0f / 1080, Mode::Shrink}}) {
        Screen::SetSize(c.w, c.h);
        canvas_->GetComponent<CanvasScaler>()->matchWidthOrHeight = c.match;
        // Both settings are written on every pass because the one canvas lives through all cases.
        canvas_->GetComponent<CanvasScaler>()->screenMatchMode = c.mode;
        Frames(1);
        const Rect r = rt.WorldRect();
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " match " + std::to_string(c.match));
        EXPECT_NEAR(canvas_->ScaleFactor(), c.scale, 1e-4f);
        EXPECT_NEAR(r.width, 400 * c.scale, 1e-2f);
        EXPECT_NEAR(r.height, 300 * c.scale, 1e-2f);
        // The offset from the centre scales too: at 540x960 the box centre is at 270 + 200 * 0.5 =
        // 370.
        EXPECT_NEAR(r.center().x, c.w * 0.5f + 200 * c.scale, 1e-2f);
        EXPECT_NEAR(r.center().y, c.h * 0.5f + 100 * c.scale, 1e-2f);
        // The layout rectangle alone would not show that the mesh was rebuilt for the new scale,
        // so the submitted vertices are measured as well.
        const Rect drawn = Bounds(Overlay2D::Canvas().vertices);
        EXPECT_NEAR(drawn.width, r.width, 1e-2f);
    }
}

TEST_F(CanvasDraw, AnchorsStretchWithTheParent) {
    RectTransform& panel = Element("Panel", {0, 0}, {600, 400});
    RectTransform& bar = Element("Bar", {0, 0}, {0, 0}, &panel);
    bar.SetAnchors({0, 1}, {1, 1});
    bar.SetPivot({0.5f, 1});
    // Along x the anchors are apart, so the delta is added to the parent's width: 600 - 20 = 580.
    // Along y they coincide, so 50 is the height itself.
    bar.SetSizeDelta({-20, 50});  // 10 units in from each side, 50 high, at the top
    // The rectangle is relative to the pivot at the top centre, hence x from -290 and y from -50
    // up to 0.
    EXPECT_EQ(bar.Rect(), (Rect{-290, -50, 580, 50}));
    panel.SetSizeDelta({800, 400});
    EXPECT_FLOAT_EQ(bar.Rect().width, 780);
    const Rect world = bar.WorldRect();
    // The panel is 400 high about the screen centre, so its top edge is at 960 + 200. No frame has
    // run since the resize: rectangles are current whenever they are asked for.
    EXPECT_NEAR(world.yMax(), 1920 * 0.5f + 200, 1e-3f);
    // The anchors still span 800, so a width of 100 takes a size delta of -700.
    bar.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_FLOAT_EQ(bar.Rect().width, 100);

    // Moving the transform itself moves the anchored position with it.
    bar.SetLocalPosition({30, 0, 0});
    // Local position counts from the panel's centre, anchored position from the anchors at its top
    // edge, 200 higher: 0 - 200 = -200.
    EXPECT_EQ(bar.AnchoredPosition(), (Vector2{30, -200}));
}

TEST_F(CanvasDraw, HierarchyOrderIsDrawOrderAndSameTextureShareABatch) {
    RectTransform& a = Element("A", {0, 0}, {100, 100});
    a.GetGameObject().AddComponent<Image>().SetColor(Color::red);
    RectTransform& b = Element("B", {0, 0}, {100, 100});
    b.GetGameObject().AddComponent<Image>().SetColor(Color::blue);
    Frames(1);
    const DrawList2D& list = Overlay2D::Canvas();
    // Two quads of six indices each, so index 0 starts the first element drawn and index 6 the
    // second.
    ASSERT_EQ(list.indices.size(), 12u);
    EXPECT_EQ(list.vertices[list.indices[0]].color, Color::red);
    EXPECT_EQ(list.vertices[list.indices[6]].color, Color::blue);
    // Colour is stored per vertex, so red and blue do not split the batch; a different texture
    // would.
    EXPECT_EQ(list.batches.size(), 1u);
    b.SetAsFirstSibling();
    Frames(1);
    // The reference taken earlier still serves, because each frame refills the same list object.
    EXPECT_EQ(list.vertices[list.indices[0]].color, Color::blue);
    a.GetGameObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(list.indices.size(), 6u);
}

TEST_F(CanvasDraw, FillAmountDrawsThatFractionOfTheRectangle) {
    struct Case {
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float fraction;
    };
    const Case cases[] = {
        {Image::FillMethod::Horizontal, Image::OriginLeft, true, 0.3f, 0.3f},
        {Image::FillMethod::Horizontal, Image::OriginRight, true, 0.75f, 0.75f},
        {Image::FillMethod::Vertical, Image::OriginTop, true, 0.6f, 0.6f},
        {Image::FillMethod::Radial360, Image::RadialBottom, true, 0.25f, 0.25f},
        {Image::FillMethod::Radial360, Image::RadialTop, false, 0.25f, 0.25f},
        {Image::FillMethod::Radial360, Image::RadialBottom, true, 0.5f, 0.5f},
        {Image::FillMethod::Radial360, Image::RadialLeft, false, 0.5f, 0.5f},
        {Image::FillMethod::Radial360, Image::RadialRight, true, 1.0f, 1.0f},
        {Image::FillMethod::Radial360, Image::RadialBottom, true, 0.0f, 0.0f},
    };
    RectTransform& rt = Element("Fill", {0, 0}, {300, 200});  // not square: radial must still be exact
    Image& image = rt.GetGameObject().AddComponent<Image>();
    image.SetType(Image::Type::Filled);
    for (const Case& c : cases) {
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillClockwise(c.clockwise);
        image.SetFillAmount(c.amount);
        // The mesh is built on request, so each setting can be measured without running a frame.
        GraphicMesh mesh = image.BuildScreenMesh();
        SCOPED_TRACE("method " + std::to_string(static_cast<int>(c.method)) + " origin " + std::to_string(c.origin) +
                     " amount " + std::to_string(c.amount));
        // For example, 0.3 of 300 x 200 must come to 18000 square pixels. Area shows how much is
        // filled but not which part, so one case is checked by position below.
        EXPECT_NEAR(TriangleArea(mesh.vertices, mesh.indices), c.fraction * 300 * 200, 1.0f);
    }

    // Clockwise from the bottom, a quarter covers the lower-left quadrant.
    image.SetFillMethod(Image::FillMethod::Radial360);
    image.SetFillOrigin(Image::RadialBottom);
    image.SetFillClockwise(true);
    image.SetFillAmount(0.25f);
    const Rect quarter = Bounds(image.BuildScreenMesh().vertices);
    // The full rectangle is x 390 to 690 and y 860 to 1060. The quarter must stop at the centre,
    // 540 and 960.
    EXPECT_NEAR(quarter.xMin(), 540 - 150, 1e-3f);
    EXPECT_NEAR(quarter.xMax(), 540, 1e-3f);
    EXPECT_NEAR(quarter.yMax(), 960, 1e-3f);

    // NaN is ignored and leaves the last amount in place, whereas a finite value out of range is
    // clamped.
    image.SetFillAmount(std::nanf(""));
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.25f);
    image.SetFillAmount(7);
    EXPECT_FLOAT_EQ(image.FillAmount(), 1);
}

TEST_F(CanvasDraw, ShadowDrawsAMovedCopyBelow) {
    RectTransform& rt = Element("Button", {0, 0}, {100, 100});
    rt.GetGameObject().AddComponent<Image>().SetColor(Color::white.WithAlpha(0.5f));
    Shadow& shadow = rt.GetGameObject().AddComponent<Shadow>();
    shadow.effectColor = Color::black;
    shadow.effectDistance = {10, -20};
    GraphicMesh mesh = rt.GetGameObject().GetComponent<Image>()->BuildScreenMesh();
    // Four vertices and six indices for the shadow, and as many again for the image.
    ASSERT_EQ(mesh.vertices.size(), 8u);
    ASSERT_EQ(mesh.indices.size(), 12u);
    // First triangles (drawn first, below) are the shadow.
    const UIVertex& first = mesh.vertices[mesh.indices[0]];
    // The shadow's alpha is multiplied by the graphic's, 1 * 0.5, so a fading image takes its
    // shadow along.
    EXPECT_EQ(first.color, (Color{0, 0, 0, 0.5f}));
    // The image sits at (490, 910); moved by (10, -20) it lands at (500, 890).
    EXPECT_EQ(Bounds({mesh.vertices.begin(), mesh.vertices.begin() + 4}), (Rect{500, 890, 100, 100}));
    // Changing the effect needs no dirtying.
    shadow.effectDistance = {0, 0};
    // With no distance the two copies coincide, so the bounds shrink to the image's own rectangle.
    EXPECT_EQ(Bounds(rt.GetGameObject().GetComponent<Image>()->BuildScreenMesh().vertices), (Rect{490, 910, 100, 100}));
}

TEST_F(CanvasDraw, RectMaskClipsDrawingAndPointerEvents) {
    RectTransform& view = Element("View", {0, 0}, {200, 200});
    view.GetGameObject().AddComponent<RectMask2D>();
    // Content is 800 high and centred 300 above the view, so it covers screen y 860 to 1660, while
    // the mask ends at 1060.
    RectTransform& content = Element("Content", {0, 300}, {200, 800}, &view);
    content.GetGameObject().AddComponent<Image>();
    Frames(1);
    const DrawList2D& list = Overlay2D::Canvas();
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_TRUE(list.batches[0].clipped);
    // The clip is the view's rectangle, not the content's, in screen pixels with y upwards.
    EXPECT_EQ(list.batches[0].clip, (Rect{440, 860, 200, 200}));
    EXPECT_NE(EventSystem::Current()->RaycastTop(ScreenCentre()), nullptr);
    // This point, y 1260, is inside the content but above the mask, so only the clipping can
    // reject it.
    EXPECT_EQ(EventSystem::Current()->RaycastTop(ScreenCentre() + Vector2{0, 300}), nullptr)
        << "content outside the mask cannot be pressed";
}

TEST_F(CanvasDraw, TinyOrResizedScreenNeverBreaksLayout) {
    RectTransform& rt = Element("Box", {0, 0}, {400, 300});
    rt.GetGameObject().AddComponent<Image>();
    RectTransform& label = Element("Label", {0, 0}, {400, 100});
    label.GetGameObject().AddComponent<Text>().SetText("Score 120");
    // The usable size comes last to show that layout recovers after zero and negative ones.
    for (auto [w, h] : {std::pair{1, 1}, std::pair{0, 0}, std::pair{-5, 3}, std::pair{540, 960}}) {
        Screen::SetSize(w, h);
        Frames(2);
        for (const UIVertex& v : Overlay2D::Canvas().vertices) {
            ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y)) << w << "x" << h;
        }
        // A plain ratio such as 0 / 1080 would make the scale zero, so degenerate sizes need a
        // positive floor.
        EXPECT_GT(canvas_->ScaleFactor(), 0);
    }
}

TEST_F(CanvasDraw, NonFiniteColoursKeepTheLastGoodOne) {
    RectTransform& rt = Element("Box", {0, 0}, {400, 300});
    Image& image = rt.GetGameObject().AddComponent<Image>();
    const Color good{0.2f, 0.4f, 0.6f, 1};
    image.SetColor(good);
    auto material = Material::Create("Unlit/Color");
    material->SetMainColor(good);
    // Each colour has a single bad channel. The whole colour is refused, not just that channel, or
    // the green of the second one would be mixed with new red and blue.
    for (const Color& bad : {Color{NAN, 0, 0, 1}, Color{0, INFINITY, 0, 1}, Color{0, 0, 0, -INFINITY}}) {
        image.SetColor(bad);
        // The tint is not read back; a bad one would show up in the vertex colours checked below.
        image.SetTint(bad);
        material->SetMainColor(bad);
        Frames(1);
        EXPECT_EQ(image.GetColor(), good);
        EXPECT_EQ(material->GetMainColor(), good);
        // Without this the loop would pass on an empty list.
        ASSERT_FALSE(Overlay2D::Canvas().vertices.empty());
        for (const UIVertex& v : Overlay2D::Canvas().vertices)
            EXPECT_TRUE(std::isfinite(v.color.r) && std::isfinite(v.color.g) && std::isfinite(v.color.b) &&
                        std::isfinite(v.color.a));
    }
}

}  // namespace
}  // namespace uitest
