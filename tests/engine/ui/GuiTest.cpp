// The immediate-mode layer: top-left coordinates, colour and rotation.
#include <gtest/gtest.h>

#include "engine/render/NullRenderSystem.h"
#include "engine/ui/gui/GUI.h"
#include "tests/engine/ui/UiTestScene.h"

namespace uitest {
namespace {

class Gui : public ::testing::Test {
protected:
    void SetUp() override {
        // GUI y runs down from the top and the list's y runs up, so this height, 960, enters every
        // expected rectangle.
        Screen::SetSize(540, 960);
        engine_ = std::make_unique<Engine>();
        engine_->AddSystem<NullRenderSystem>();  // a consumer of the GUI list
        // Colour, matrix and draw list are static and outlive a test, so leftovers from an earlier
        // one must go before drawing starts.
        GUI::ResetFrameState();
        Overlay2D::Gui().Clear();
    }
    void TearDown() override { GUI::ResetFrameState(); }
    std::unique_ptr<Engine> engine_;
};

TEST_F(Gui, TextureRectangleFromTopLeftTintedByGuiColor) {
    GUI::color = Color::red;
    GUI::DrawTexture({10, 20, 100, 50}, Texture2D::White());
    const DrawList2D& list = Overlay2D::Gui();
    // The lower edge is 20 + 50 = 70 below the top, which is y 890 counted from the bottom.
    EXPECT_EQ(Bounds(list.vertices), (Rect{10, 960 - 70, 100, 50}));
    EXPECT_EQ(list.vertices[0].color, Color::red);
    EXPECT_EQ(list.vertices[0].uv, (Vector2{0, 1})) << "top-left corner shows the top of the texture";
}

TEST_F(Gui, RotationAboutAPivotAppliesUntilReset) {
    GUIUtility::RotateAroundPivot(90, {100, 100});
    GUI::DrawTexture({100, 100, 40, 10}, Texture2D::White());
    // 40 wide to the right of the pivot turns into 40 down from it (clockwise on screen).
    EXPECT_TRUE(ApproxEqual(Bounds(Overlay2D::Gui().vertices).position(), Vector2{90, 960 - 140}, 1e-3f));
    // Width and height swap. The 10 that ran down now runs left of the pivot, so x starts at 90.
    EXPECT_TRUE(ApproxEqual(Bounds(Overlay2D::Gui().vertices).size(), Vector2{10, 40}, 1e-3f));
    GUI::matrix = Matrix4x4::identity;
    // Resetting the matrix affects later calls only; the rotated quad is already in the list and
    // would widen the bounds.
    Overlay2D::Gui().Clear();
    GUI::DrawTexture({100, 100, 40, 10}, Texture2D::White());
    EXPECT_EQ(Bounds(Overlay2D::Gui().vertices), (Rect{100, 960 - 110, 40, 10}));
}

TEST_F(Gui, RotatedLabelLandsBelowItsPivot) {
    GUIStyle style;
    style.fontSize = 20;
    if (!style.FontInUse()) GTEST_SKIP() << "DejaVu Sans is not installed";
    // The label's rectangle is given unrotated, so its size is measured without regard to the
    // matrix.
    const Vector2 size = style.CalcSize("Rival");
    GUIUtility::RotateAroundPivot(90, {200, 300});
    GUI::Label({200, 300, size.x, size.y}, "Rival", style);
    const Rect box = Bounds(Overlay2D::Gui().vertices);
    // Unrotated the text spans x 200..200+w, y 300..300+h (GUI space); turned
    // 90 degrees it spans x 200-h..200 and y 300..300+w, i.e. screen y 960-300-w..960-300.
    EXPECT_GE(box.xMin(), 200 - size.y - 1);
    EXPECT_LE(box.xMax(), 200 + 1);
    EXPECT_LE(box.yMax(), 660 + 1);
    EXPECT_GE(box.yMin(), 660 - size.x - 1);
    EXPECT_GT(box.height, box.width) << "the word now runs down the screen";
}

TEST_F(Gui, StyleBackgroundPaddingAndOffset) {
    GUIStyle style;
    style.normal.background = Texture2D::White();
    style.padding = {5, 5, 5, 5};
    style.contentOffset = {0, 10};
    if (!style.FontInUse()) GTEST_SKIP() << "DejaVu Sans is not installed";
    const Vector2 size = style.CalcSize("Boom");
    const Vector2 bare = GUIStyle{}.CalcSize("Boom");
    // Padding adds 5 on both sides of each axis. The content offset moves the text without
    // enlarging the style's size.
    EXPECT_EQ(size, (bare + Vector2{10, 10}));
    GUI::Label({0, 0, size.x, size.y}, "Boom", style);
    const DrawList2D& list = Overlay2D::Gui();
    // Background and glyphs use different textures, so they cannot share a batch.
    ASSERT_GE(list.batches.size(), 2u);
    // The background comes first, below the text, and fills the whole rectangle, untouched by
    // padding or offset.
    EXPECT_EQ(Bounds({list.vertices.begin(), list.vertices.begin() + 4}), (Rect{0, 960 - size.y, size.x, size.y}));
    const Rect text = Bounds({list.vertices.begin() + 4, list.vertices.end()});
    EXPECT_LE(text.yMax(), 960 - 15 + 1) << "padding 5 plus offset 10 from the top";
}

}  // namespace
}  // namespace uitest
