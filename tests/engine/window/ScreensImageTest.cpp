// The race scene's screens drawn through GL at a phone and a desktop shape:
// their key elements sit inside the window and the buttons answer clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "engine/log/Log.h"
#include "engine/render/ImageFile.h"

#include "content/Content.h"
#include "engine/app/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/services/ServicesSystem.h"
#include "engine/storage/Store.h"
#include "engine/ui/RectTransform.h"
#include "game/core/A.h"
#include "game/core/GameController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/core/GameWorld.h"
#include "game/ui/CanvasController.h"
#include "game/ui/ColorPicker.h"
#include "game/ui/HWP.h"
#include "game/ui/HWPManager.h"
#include "game/ui/LevelBar.h"
#include "tests/engine/window/GlTestSupport.h"

using namespace engine;

namespace {

class ScreensImageTest : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    static void SetUpTestSuite() { window_ = gltest::OpenTestWindow(&why_); }
    static void TearDownTestSuite() { window_.reset(); }

    void SetUp() override {
        if (!window_) GTEST_SKIP() << "no OpenGL context, image tests skipped: " << why_;
        Store::SetCurrent(KeyValueStore::InMemory());
        GameWorld::Reset();
        engine_ = std::make_unique<Engine>();
        engine_->AddSystem<ServicesSystem>();
        render_ = &engine_->AddSystem<gl::RenderSystem>();
        ASSERT_TRUE(render_->Ok()) << render_->Error();
        std::tie(w_, h_) = GetParam();
        Screen::SetSize(w_, h_);
        ASSERT_TRUE(render_->SetOffscreenSize(w_, h_));
        driver_ = std::make_unique<HeadlessDriver>(*engine_);
        content::RegisterAll();
        SceneManager::LoadScene("Main");
        Frames(2);
    }
    void TearDown() override {
        driver_.reset();
        render_ = nullptr;
        engine_.reset();
        Time::SetTimeScale(1);
    }
    void Frames(int n) {
        driver_->RunFrames(n);
        pixels_ = render_->ReadPixels();
    }
    CanvasController& cc() { return *A::CC(); }
    Rect ScreenRect(GameObject& go) { return static_cast<RectTransform&>(go.GetTransform()).WorldRect(); }
    // The element is shown, whole inside the window and not a sliver.
    ::testing::AssertionResult Inside(GameObject* go) {
        if (!go || !go->ActiveInHierarchy()) return ::testing::AssertionFailure() << "not shown";
        Rect r = ScreenRect(*go);
        if (r.xMin() < -0.5f || r.yMin() < -0.5f || r.xMax() > w_ + 0.5f || r.yMax() > h_ + 0.5f ||
            r.width < 8 || r.height < 8) {
            return ::testing::AssertionFailure() << go->Name() << " at (" << r.x << ", " << r.y << ") size "
                                                 << r.width << "x" << r.height << " in " << w_ << "x" << h_;
        }
        return ::testing::AssertionSuccess();
    }
    gltest::Pixel CentreOf(GameObject& go) {
        Rect r = ScreenRect(go);
        return gltest::At(pixels_, w_, static_cast<int>(r.center().x), static_cast<int>(r.center().y));
    }
    void Click(GameObject& go) {
        ScriptedInput::Tap(ScreenRect(go).center());
        Frames(3);
    }
    void KeepFrame(const std::string& name) { gltest::KeepFrame(name, pixels_, w_, h_); }
    GameObject& Named(const char* name) {
        GameObject* go = GameObject::Find(name);
        EXPECT_TRUE(go) << name;
        return *go;
    }

    static std::unique_ptr<GlWindow> window_;
    static std::string why_;
    std::unique_ptr<Engine> engine_;
    gl::RenderSystem* render_ = nullptr;
    std::unique_ptr<HeadlessDriver> driver_;
    std::vector<uint8_t> pixels_;
    int w_ = 0, h_ = 0;
};

std::unique_ptr<GlWindow> ScreensImageTest::window_;
std::string ScreensImageTest::why_;

}  // namespace

TEST_P(ScreensImageTest, MenuShowsItsPartsAndThePlayButtonStartsTheRace) {
    for (const char* name : {"Title", "MenuLevelBar", "PlayerName", "PlayButton", "ShopButton", "SettingsButton",
                             "Coins"}) {
        EXPECT_TRUE(Inside(&Named(name))) << name;
    }
    Frames(15);  // the menu fades in
    GameObject& play = Named("PlayButton");
    const gltest::Pixel p = CentreOf(play);
    EXPECT_GT(p.g, p.r + 60) << "the play button is drawn green";  // its caption is thin, the middle is button
    // Buttons sit in the lower part of the window.
    EXPECT_LT(ScreenRect(play).center().y, h_ * 0.5f);
    Click(play);
    EXPECT_EQ(GameController::State, GameState::Playing);
    EXPECT_FALSE(cc().menu->ActiveInHierarchy());
}

TEST_P(ScreensImageTest, HudDuringTheRace) {
    cc().Play();
    Frames(30);
    for (const char* name : {"PauseButton", "Clock", "HudLevelBar", "Standings", "Speedometer", "WheelButtons",
                             "Countdown", "Coins"}) {
        EXPECT_TRUE(Inside(&Named(name))) << name;
    }
    // Thumb reach: the wheel tray sits low in portrait and at the side in landscape.
    Rect tray = ScreenRect(Named("WheelButtons"));
    // The speed readouts keep clear of the wheel buttons (which may be wider than their tray).
    std::vector<GameObject*> buttons;
    std::function<void(Transform&)> collect = [&](Transform& t) {
        for (int i = 0; i < t.ChildCount(); ++i) {
            GameObject& c = t.GetChild(i)->GetGameObject();
            if (!c.ActiveInHierarchy()) continue;
            if (c.GetComponent<Button>()) buttons.push_back(&c);
            collect(c.GetTransform());
        }
    };
    collect(Named("WheelButtons").GetTransform());
    EXPECT_FALSE(buttons.empty());
    for (const char* name : {"Speedometer", "SpeedGauge"})
        for (GameObject* b : buttons) {
            // A button is drawn a little past its rect (its frame and shadow).
            const Rect shown = ScreenRect(*b), g = ScreenRect(Named(name));
            const Rect r(shown.x - shown.width * 0.1f, shown.y - shown.height * 0.1f, shown.width * 1.2f,
                         shown.height * 1.2f);
            EXPECT_FALSE(g.Overlaps(r)) << name << " at x " << g.xMin() << ".." << g.xMax() << ", y " << g.yMin()
                                         << ".." << g.yMax() << " over " << b->Name() << " at x " << r.xMin() << ".."
                                         << r.xMax() << ", y " << r.yMin() << ".." << r.yMax();
        }
    if (w_ < h_) {
        EXPECT_LT(tray.yMax(), h_ / 3.0f + 1);
    } else {
        EXPECT_GT(tray.xMin(), w_ * 0.7f);
    }
    Click(Named("PauseButton"));
    EXPECT_EQ(GameController::State, GameState::Pause);
    Frames(20);  // RESUME pops in, in real time while paused
    EXPECT_TRUE(Inside(&Named("ResumeButton")));
    Click(Named("ResumeButton"));
    EXPECT_EQ(GameController::State, GameState::Playing);
}

TEST_P(ScreensImageTest, ResultScreenWithStandingsAndNext) {
    cc().Play();
    Frames(2);
    cc().levelCompleted->time = 0;
    A::LevelCompleted();
    Frames(20);  // NEXT pops in
    GameObject& screen = cc().levelCompleted->GetGameObject();
    EXPECT_TRUE(Inside(&screen));
    EXPECT_TRUE(Inside(&screen.GetTransform().FindDeep("NextButton")->GetGameObject()));
    EXPECT_TRUE(Inside(&screen.GetTransform().FindDeep("MenuButton")->GetGameObject()));
    EXPECT_TRUE(Inside(&screen.GetTransform().FindDeep("Row0")->GetGameObject()));
    EXPECT_TRUE(Inside(&screen.GetTransform().FindDeep("Row1")->GetGameObject()));
    EXPECT_FALSE(screen.GetTransform().FindDeep("Row2")->GetGameObject().ActiveSelf());
    EXPECT_EQ(cc().levelCompleted->level->txt->GetText(), "LEVEL 1");
    Store::Current().SetInt("ISRPED", 1);
    Click(screen.GetTransform().FindDeep("NextButton")->GetGameObject());
    EXPECT_EQ(Store::Current().GetInt("ISRPED", -1), 0);  // Next: a new layout
    Frames(3);
    EXPECT_EQ(GameController::State, GameState::Playing);  // the next level's race, at once
}

TEST_P(ScreensImageTest, SettingsPanelFromTheMenuHasEveryRowInside) {
    Click(Named("SettingsButton"));
    EXPECT_EQ(GameController::State, GameState::Settings);
    GameObject& panel = Named("PanelSettings");
    EXPECT_TRUE(Inside(&panel));
    // A player's rows show; the developer's stay folded until asked for.
    for (const char* name : {"Row0", "Row1", "Row2", "Row5", "Row6", "SaveButton", "ClearButton", "DoneButton",
                             "Hue", "SaturationValue", "Alpha"})
        EXPECT_TRUE(Inside(&panel.GetTransform().FindDeep(name)->GetGameObject())) << name;
    EXPECT_FALSE(panel.GetTransform().FindDeep("Row7")->GetGameObject().ActiveSelf());
    Click(panel.GetTransform().FindDeep("Row6")->FindDeep("Toggle")->GetGameObject());
    for (const char* name : {"Row7", "Row11"})
        EXPECT_TRUE(Inside(&panel.GetTransform().FindDeep(name)->GetGameObject())) << name;
    KeepFrame("settings");
    Click(panel.GetTransform().FindDeep("DoneButton")->GetGameObject());
    EXPECT_EQ(GameController::State, GameState::Starting);
    EXPECT_FALSE(panel.ActiveSelf());
}

TEST_P(ScreensImageTest, SettingsEditsSaveAndShowAgain) {
    Click(Named("SettingsButton"));
    Transform& panel = Named("PanelSettings").GetTransform();
    auto part = [&](const char* name) -> GameObject& { return panel.FindDeep(name)->GetGameObject(); };
    auto drag = [&](Vector2 from, Vector2 to) {
        ScriptedInput::Press(from);
        Frames(1);
        InputFeed::PointerMove(to);
        Frames(1);
        ScriptedInput::Release(to);
        Frames(2);
    };
    // Level (a developer's row) and vibration, as in the menu's own flow.
    Click(part("Row6").GetTransform().FindDeep("Toggle")->GetGameObject());
    part("Row7").GetTransform().FindDeep("InputField")->GetGameObject().GetComponent<InputField>()->SetText("5");
    Click(part("Row5").GetTransform().FindDeep("Toggle")->GetGameObject());
    // Blue: the hue bar at two thirds, the square at its top right.
    const Rect hue = ScreenRect(part("Hue")), square = ScreenRect(part("SaturationValue"));
    drag(hue.center(), {hue.center().x, hue.yMin() + hue.height * 2 / 3});
    drag(square.center(), {square.xMax() + 30, square.yMax() + 30});  // clamped to the corner
    // A choice from the open list over the picker leaves the colour alone.
    Click(part("Dropdown"));
    for (const char* item : {"Item 0: Off", "Item 1: Marker", "Item 2: Marker + arrow"}) {
        GameObject* over = GameObject::Find(item);
        if (!over || !ScreenRect(*over).Overlaps(square)) continue;
        Click(*over);
        EXPECT_TRUE(ApproxEqual(part("ColorPicker").GetComponent<ColorPicker>()->Color(), Color(0, 0, 1, 1)))
            << "a click on " << item << " went through to the picker";
        Click(part("Dropdown"));
        break;
    }
    GameObject* follow = GameObject::Find("Item 4: Name label");
    ASSERT_TRUE(Inside(follow));
    KeepFrame("settings-styles");
    Click(*follow);
    EXPECT_EQ(gltest::At(pixels_, w_, static_cast<int>(ScreenRect(part("Result")).center().x),
                         static_cast<int>(ScreenRect(part("Result")).center().y)).b,
              255) << "the swatch shows the picked blue";
    KeepFrame("settings-edited");
    Click(part("SaveButton"));
    EXPECT_TRUE(part("Saved").ActiveInHierarchy()) << "SAVE answers";
    KeyValueStore& store = Store::Current();
    EXPECT_EQ(store.GetInt("Level"), 5);
    EXPECT_EQ(store.GetInt("IsVibration", -1), 0);
    EXPECT_EQ(store.GetInt("followType", -1), 4);
    EXPECT_EQ(store.GetString("playerCol"), "RGBA(0.000, 0.000, 1.000, 1.000)");
    Click(part("DoneButton"));
    EXPECT_EQ(cc().MenuLevelBar->curLvlTxt->GetText(), "5") << "the level bar follows";

    Click(Named("SettingsButton"));
    const Rect swatch = ScreenRect(part("Result"));
    const gltest::Pixel shown = gltest::At(pixels_, w_, static_cast<int>(swatch.center().x),
                                           static_cast<int>(swatch.center().y));
    EXPECT_TRUE(gltest::Near(shown, Color(0, 0, 1))) << "the saved colour is shown again";
    Click(part("ClearButton"));
    EXPECT_EQ(part("Row7").GetTransform().FindDeep("InputField")->GetGameObject().GetComponent<InputField>()->GetText(),
              "1");
    EXPECT_FALSE(store.HasKey("playerCol"));
    EXPECT_EQ(A::GC()->followType, FollowType::HudPointer);
    EXPECT_TRUE(GameController::IsVibration);
}

// Both racers carry markers over them; one out of view is pointed at from
// the edge, its name shown once.
TEST_P(ScreensImageTest, MarkersOverTheRacersAndAtTheEdge) {
    cc().Play();
    Frames(150);  // the countdown: both cars in view
    HWPManager* m = HWPManager::instance();
    ASSERT_TRUE(m);
    ASSERT_EQ(m->Huds.size(), 1u) << "the rival's only: the player's car says YOU";
    for (const auto& hud : m->Huds) EXPECT_TRUE(m->PartsOf(*hud).onScreen) << hud->text;
    // Markers pulse; the pictures are kept near full strength.
    auto strong = [&](const HWPInfo& hud) {
        for (int i = 0; i < 300 && hud.color.a < 0.85f; ++i) Frames(1);
    };
    strong(*m->Huds[0]);
    KeepFrame("markers-onscreen");
    // The rival held in its lane behind the camera.
    GameObject& rival = Named("Car (1)");
    Rigidbody& body = *rival.GetComponent<Rigidbody>();
    body.SetKinematic(true);
    const Vector3 at = rival.GetTransform().Position();
    body.MovePosition({at.x, at.y, Named("Player").GetTransform().Position().z - 14});
    Frames(20);
    const auto rivalHud = rival.GetComponent<HWP>()->info;
    EXPECT_TRUE(m->PartsOf(*rivalHud).offScreen);
    EXPECT_FALSE(m->PartsOf(*rivalHud).onScreen) << "its name shows once, at the edge";
    strong(*rivalHud);
    KeepFrame("markers-offscreen");
}

TEST_P(ScreensImageTest, AnErrorShowsAtTheTopLeftAndFades) {
    // Pixels of the top-left corner that turned red since `before` (the
    // scenery may be red already: only the change counts).
    auto redAt = [&](const std::vector<uint8_t>& px, int x, int y) {
        const gltest::Pixel p = gltest::At(px, w_, x, y);
        return p.r > 150 && p.g < 90 && p.b < 90;
    };
    auto newlyRed = [&](const std::vector<uint8_t>& before) {
        int red = 0;
        for (int y = h_ - 60; y < h_; y += 2)
            for (int x = 0; x < std::min(w_, 400); x += 2) red += redAt(pixels_, x, y) && !redAt(before, x, y);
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

INSTANTIATE_TEST_SUITE_P(Shapes, ScreensImageTest,
                         ::testing::Values(std::pair{540, 960}, std::pair{1280, 720}, std::pair{540, 1170},
                                           std::pair{768, 1024}, std::pair{540, 700}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });
