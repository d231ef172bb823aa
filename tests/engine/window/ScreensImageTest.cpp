// The race scene's screens drawn through GL at a phone and a desktop shape:
// what a player sees where the layout (ScreensLayoutTest, on the null
// renderer at every shape) says it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/log/Log.h"
#include "tests/support/GameScreens.h"
#include "tests/support/GlTest.h"

using namespace engine;

namespace {

class ScreensImageTest : public gltest::GlTest<::testing::TestWithParam<std::pair<int, int>>>,
                         protected screens::GameScreens {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const auto [w, h] = GetParam();
        Resize(w, h);
        LoadMain(*engine_);
    }
    void Frames(int n) override { GlTest::Frames(n); }
    gltest::Pixel CentreOf(GameObject& go) const {
        const Rect r = ScreenRect(go);
        return Again(static_cast<int>(r.center().x), static_cast<int>(r.center().y));
    }
};

}  // namespace

TEST_P(ScreensImageTest, ThePlayButtonIsGreen) {
    Frames(15);  // the menu fades in
    const gltest::Pixel p = CentreOf(Named("PlayButton"));
    EXPECT_GT(p.g, p.r + 60) << "the play button is drawn green";  // its caption is thin, the middle is button
}

TEST_P(ScreensImageTest, TheSettingsSwatchShowsThePickedAndTheSavedColour) {
    Click(Named("SettingsButton"));
    GameObject& panel = Named("PanelSettings");
    Click(Part(Part(panel, "Row6"), "Toggle"));  // the developer's rows too
    KeepFrame("settings");
    PickBlue(panel);
    EXPECT_EQ(CentreOf(Part(panel, "Result")).b, 255) << "the swatch shows the picked blue";
    KeepFrame("settings-edited");
    Click(Part(panel, "SaveButton"));
    Click(Part(panel, "DoneButton"));
    Click(Named("SettingsButton"));
    EXPECT_TRUE(gltest::Near(CentreOf(Part(panel, "Result")), Color(0, 0, 1))) << "the saved colour is shown again";
}

TEST_P(ScreensImageTest, AnErrorShowsAtTheTopLeftAndFades) {
    // Pixels of the top-left corner that turned red since `before` (the
    // scenery may be red already: only the change counts).
    auto redAt = [&](const std::vector<uint8_t>& px, int x, int y) {
        const gltest::Pixel p = gltest::At(px, width_, x, y);
        return p.r > 150 && p.g < 90 && p.b < 90;
    };
    auto newlyRed = [&](const std::vector<uint8_t>& before) {
        int red = 0;
        for (int y = height_ - 60; y < height_; y += 2)
            for (int x = 0; x < std::min(width_, 400); x += 2) red += redAt(pixels_, x, y) && !redAt(before, x, y);
        return red;
    };
    const std::vector<uint8_t> before = pixels_;
    Log::SetDefaultOutput(false);
    Log::Error("forced for the picture: the wheel set went missing");
    Log::SetDefaultOutput(true);
    Frames(1);
    EXPECT_GT(newlyRed(before), 40) << "red text at the top left";
    KeepFrame("log");
    driver_->SetFrameTime(0.3);  // 4.2 s in few drawn frames: faded out
    Frames(14);
    driver_->SetFrameTime(1.0 / 60.0);
    EXPECT_LE(newlyRed(before), 5);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreensImageTest, ::testing::Values(std::pair{540, 960}, std::pair{1280, 720}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });
