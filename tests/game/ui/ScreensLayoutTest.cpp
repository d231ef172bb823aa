// The race scene's screens at phone, tablet and desktop shapes, laid out on
// the null renderer: their key elements sit inside the window, the buttons
// answer taps, the settings save. What they look like is checked through
// GL in ScreensImageTest.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/render/NullRenderSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/ui/ColorPicker.h"
#include "game/ui/HWP.h"
#include "game/ui/HWPManager.h"
#include "game/ui/LevelBar.h"
#include "tests/support/GameScreens.h"

using namespace engine;

namespace {

class ScreensLayoutTest : public ::testing::TestWithParam<std::pair<int, int>>, protected screens::GameScreens {
protected:
    void SetUp() override {
        std::tie(w_, h_) = GetParam();
        Screen::SetSize(w_, h_);
        engine_.AddSystem<NullRenderSystem>();
        LoadMain(engine_);
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        Screen::SetSize(540, 960);
    }
    void Frames(int n) override { driver_.RunFrames(n); }

    Engine engine_;
    HeadlessDriver driver_{engine_};
    int w_ = 0, h_ = 0;
};

}  // namespace

TEST_P(ScreensLayoutTest, MenuShowsItsPartsAndThePlayButtonStartsTheRace) {
    for (const char* name : {"Title", "MenuLevelBar", "PlayerName", "PlayButton", "ShopButton", "SettingsButton",
                             "Coins"}) {
        EXPECT_TRUE(Inside(&Named(name))) << name;
    }
    GameObject& play = Named("PlayButton");
    // Buttons sit in the lower part of the window.
    EXPECT_LT(ScreenRect(play).center().y, h_ * 0.5f);
    Click(play);
    EXPECT_EQ(GameController::State, GameState::Playing);
    EXPECT_FALSE(cc().menu->ActiveInHierarchy());
}

TEST_P(ScreensLayoutTest, HudDuringTheRace) {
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

TEST_P(ScreensLayoutTest, ResultScreenWithStandingsAndNext) {
    cc().Play();
    Frames(2);
    cc().levelCompleted->time = 0;
    A::LevelCompleted();
    Frames(20);  // NEXT pops in
    GameObject& screen = cc().levelCompleted->GetGameObject();
    EXPECT_TRUE(Inside(&screen));
    for (const char* name : {"NextButton", "MenuButton", "Row0", "Row1"})
        EXPECT_TRUE(Inside(&Part(screen, name))) << name;
    EXPECT_FALSE(Part(screen, "Row2").ActiveSelf());
    EXPECT_EQ(cc().levelCompleted->level->txt->GetText(), "LEVEL 1");
    Store::Current().SetInt("ISRPED", 1);
    Click(Part(screen, "NextButton"));
    EXPECT_EQ(Store::Current().GetInt("ISRPED", -1), 0);  // Next: a new layout
    Frames(3);
    EXPECT_EQ(GameController::State, GameState::Playing);  // the next level's race, at once
}

TEST_P(ScreensLayoutTest, SettingsPanelFromTheMenuHasEveryRowInside) {
    Click(Named("SettingsButton"));
    EXPECT_EQ(GameController::State, GameState::Settings);
    GameObject& panel = Named("PanelSettings");
    EXPECT_TRUE(Inside(&panel));
    // A player's rows show; the developer's stay folded until asked for.
    for (const char* name : {"Row0", "Row1", "Row2", "Row5", "Row6", "SaveButton", "ClearButton", "DoneButton",
                             "Hue", "SaturationValue", "Alpha"})
        EXPECT_TRUE(Inside(&Part(panel, name))) << name;
    EXPECT_FALSE(Part(panel, "Row7").ActiveSelf());
    Click(Part(Part(panel, "Row6"), "Toggle"));
    for (const char* name : {"Row7", "Row11"}) EXPECT_TRUE(Inside(&Part(panel, name))) << name;
    Click(Part(panel, "DoneButton"));
    EXPECT_EQ(GameController::State, GameState::Starting);
    EXPECT_FALSE(panel.ActiveSelf());
}

TEST_P(ScreensLayoutTest, SettingsEditsSaveAndShowAgain) {
    Click(Named("SettingsButton"));
    GameObject& panel = Named("PanelSettings");
    auto part = [&](const char* name) -> GameObject& { return Part(panel, name); };
    auto colour = [&] { return part("ColorPicker").GetComponent<ColorPicker>()->Color(); };
    // Level (a developer's row) and vibration, as in the menu's own flow.
    Click(Part(part("Row6"), "Toggle"));
    Part(part("Row7"), "InputField").GetComponent<InputField>()->SetText("5");
    Click(Part(part("Row5"), "Toggle"));
    PickBlue(panel);
    // A choice from the open list over the picker leaves the colour alone.
    const Rect square = ScreenRect(part("SaturationValue"));
    Click(part("Dropdown"));
    for (const char* item : {"Item 0: Off", "Item 1: Marker", "Item 2: Marker + arrow"}) {
        GameObject* over = GameObject::Find(item);
        if (!over || !ScreenRect(*over).Overlaps(square)) continue;
        Click(*over);
        EXPECT_TRUE(ApproxEqual(colour(), Color(0, 0, 1, 1))) << "a click on " << item << " went through to the picker";
        Click(part("Dropdown"));
        break;
    }
    GameObject* follow = GameObject::Find("Item 4: Name label");
    ASSERT_TRUE(Inside(follow));
    Click(*follow);
    EXPECT_TRUE(ApproxEqual(colour(), Color(0, 0, 1, 1))) << "still the picked blue";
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
    EXPECT_TRUE(ApproxEqual(colour(), Color(0, 0, 1, 1))) << "the saved colour is picked again";
    Click(part("ClearButton"));
    EXPECT_EQ(Part(part("Row7"), "InputField").GetComponent<InputField>()->GetText(), "1");
    EXPECT_FALSE(store.HasKey("playerCol"));
    EXPECT_EQ(A::GC()->followType, FollowType::HudPointer);
    EXPECT_TRUE(GameController::IsVibration);
}

// Both racers carry markers over them; one out of view is pointed at from
// the edge, its name shown once.
TEST_P(ScreensLayoutTest, MarkersOverTheRacersAndAtTheEdge) {
    cc().Play();
    Frames(150);  // the countdown: both cars in view
    HWPManager* m = HWPManager::instance();
    ASSERT_TRUE(m);
    ASSERT_EQ(m->Huds.size(), 1u) << "the rival's only: the player's car says YOU";
    for (const auto& hud : m->Huds) EXPECT_TRUE(m->PartsOf(*hud).onScreen) << hud->text;
    // Markers pulse; each is looked at near full strength.
    auto strong = [&](const HWPInfo& hud) {
        for (int i = 0; i < 300 && hud.color.a < 0.85f; ++i) Frames(1);
    };
    strong(*m->Huds[0]);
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
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreensLayoutTest,
                         ::testing::Values(std::pair{540, 960}, std::pair{1280, 720}, std::pair{540, 1170},
                                           std::pair{768, 1024}, std::pair{540, 700}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });
