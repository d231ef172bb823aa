// The settings panel in the race scene: open, edit, save, clear, close.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "game/core/A.h"
#include "game/core/GameController.h"
#include "game/core/GameSettings.h"
#include "game/standings/Character.h"
#include "game/ui/CanvasController.h"
#include "game/ui/ColorPicker.h"
#include "tests/game/core/GameFixture.h"

namespace {

class SettingsTest : public GameFixture {
protected:
    void SetUp() override {
        StartMain();
        gs = A::GS();
        ASSERT_TRUE(gs);
        ASSERT_TRUE(gs->panelSettings);
    }
    engine::InputField* Row(Data key) {
        for (const SettingsRow& r : gs->datas)
            if (r.key == key && r.go) return r.go->GetComponent<engine::InputField>();
        return nullptr;
    }
    template <class W>
    W* Widget(Data key) {
        for (const SettingsRow& r : gs->datas)
            if (r.key == key && r.go) return r.go->GetComponent<W>();
        return nullptr;
    }
    static engine::Button* Named(const char* name) {
        for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
            if (b->GetGameObject().Name() == name && b->GetGameObject().ActiveInHierarchy()) return b;
        return nullptr;
    }
    GameSettings* gs = nullptr;
};

TEST_F(SettingsTest, OpensFromTheMenuPausesAndClosesToWhereItWas) {
    EXPECT_FALSE(gs->IsShown());
    engine::Button* open = Named("SettingsButton");
    ASSERT_TRUE(open);
    open->Press();
    EXPECT_TRUE(gs->IsShown());
    EXPECT_EQ(GameController::State, GameState::Settings);
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    ASSERT_TRUE(Row(Data::Level));
    EXPECT_EQ(Row(Data::Level)->GetText(), std::to_string(GameController::Level));
    EXPECT_EQ(Row(Data::PlayerName)->GetText(), GameController::PlayerName);
    gs->Settings();  // the second press closes
    EXPECT_FALSE(gs->IsShown());
    EXPECT_EQ(GameController::State, GameState::Starting);
    EXPECT_EQ(engine::Time::TimeScale(), 1);

    // Opened from a paused race, Done goes back to the pause, still frozen.
    GameController::State = GameState::Playing;
    A::CC()->PauseNow();
    ASSERT_EQ(GameController::State, GameState::Pause);
    gs->Show();
    gs->Show();  // a second Show must not forget where to go back to
    gs->Done();
    EXPECT_EQ(GameController::State, GameState::Pause);
    EXPECT_EQ(engine::Time::TimeScale(), 0);
}

TEST_F(SettingsTest, SaveParsesTheRowsAndClearShowsTheDefaults) {
    gs->Show();
    Row(Data::Coin)->SetText("250");
    Row(Data::Level)->SetText("abc");  // not a number: saved as 0
    Row(Data::PlayerName)->SetText("Ada");
    gs->Save();
    EXPECT_EQ(GameController::Coin, 250);
    EXPECT_EQ(engine::Store::Current().GetInt("Coin"), 250);
    EXPECT_EQ(GameController::PlayerName, "Ada");
    EXPECT_EQ(engine::Store::Current().GetString("PlayerName"), "Ada");
    EXPECT_EQ(GameController::Level, 0);
    EXPECT_TRUE(gs->IsShown());  // Save keeps the panel open
    Row(Data::Level)->SetText("7");
    gs->Save();
    ASSERT_TRUE(A::CC()->MenuLevelBar && A::CC()->MenuLevelBar->curLvlTxt);
    EXPECT_EQ(A::CC()->MenuLevelBar->curLvlTxt->GetText(), "7") << "the menu's level bar follows";

    engine::Store::Current().SetInt("ISRPED", 1);
    gs->Clear();
    EXPECT_EQ(Row(Data::Coin)->GetText(), "0");
    EXPECT_EQ(GameController::Coin, 0);
    EXPECT_EQ(Row(Data::PlayerName)->GetText(), "Player");
    EXPECT_EQ(GameController::PlayerName, "Player");
    EXPECT_EQ(engine::Store::Current().GetInt("ISRPED"), 0);  // unbound keys go too
}

// A number outside its row's range is refused with an error (shown over the
// screen), and the row shows the value kept; one at the edge is taken.
TEST_F(SettingsTest, NumbersOutsideTheirBoundsAreRefusedWithAMessage) {
    gs->Show();
    Row(Data::Coin)->SetText("250");
    Row(Data::Level)->SetText("7");
    Row(Data::Score)->SetText("12.5");
    gs->Save();
    struct Case {
        Data key;
        const char* typed;
        const char* message;  // empty: taken
        std::string shown;    // the row after Save
    };
    const Case cases[] = {
        {Data::Coin, "2147483647", "Coin must be from 0 to 999999999; '2147483647' was not saved", "250"},
        {Data::Coin, "99999999999", "Coin must be from 0 to 999999999", "250"},
        {Data::Coin, "-1", "Coin must be from 0 to 999999999", "250"},
        {Data::Diamond, "1000000000", "Diamond must be from 0 to 999999999", "0"},
        {Data::Level, "0", "Level must be from 1 to 99999", "7"},
        {Data::Level, "100000", "Level must be from 1 to 99999", "7"},
        {Data::Score, "2000000000", "Score must be from 0 to 1000000000", "12.5"},
        {Data::Score, "-0.5", "Score must be from 0 to 1000000000", "12.5"},
        {Data::Coin, "999999999", "", "999999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(DataName(c.key)) + " " + c.typed);
        engine::LogCapture log;
        Row(c.key)->SetText(c.typed);
        gs->Save();
        if (*c.message) {
            EXPECT_EQ(log.Count(engine::LogKind::Error), 1);
            EXPECT_TRUE(log.Contains(engine::LogKind::Error, c.message)) << log.Entries().at(0).message;
        } else {
            EXPECT_EQ(log.Count(engine::LogKind::Error), 0);
        }
        EXPECT_EQ(Row(c.key)->GetText(), c.shown);
    }
    EXPECT_EQ(GameController::Coin, kMaxCoins);
    EXPECT_EQ(engine::Store::Current().GetInt("Coin"), kMaxCoins);
    EXPECT_EQ(GameController::Level, 7);
    EXPECT_EQ(engine::Store::Current().GetInt("Level"), 7);
    EXPECT_EQ(GameController::Score, 12.5f);
}

TEST_F(SettingsTest, ARowWhoseWidgetCannotEditItsKeyIsSkippedWithOneError) {
    int errors = 0;
    engine::Log::SetDefaultOutput(false);
    const int id = engine::Log::AddListener([&](const engine::LogEntry& e) { errors += e.kind == engine::LogKind::Error; });
    // A toggle bound to the (integer) level.
    engine::GameObject& toggle = engine::GameObject::Create("Toggle");
    toggle.AddComponent<engine::Toggle>();
    gs->datas.push_back({Data::Level, engine::Ref<engine::GameObject>(&toggle)});
    const int level = GameController::Level;
    gs->Show();
    gs->Save();
    gs->Done();
    gs->Show();
    EXPECT_EQ(GameController::Level, level);
    EXPECT_EQ(errors, 1);
    engine::Log::RemoveListener(id);
    engine::Log::SetDefaultOutput(true);
}

TEST_F(SettingsTest, MarkerStyleAndPlayerColourAreSavedShownAgainAndFollowed) {
    auto* style = Widget<engine::Dropdown>(Data::followType);
    auto* colour = Widget<ColorPicker>(Data::playerCol);
    ASSERT_TRUE(style && colour);
    ASSERT_EQ(style->Options().size(), EnumNames<FollowType>::names.size());
    EXPECT_EQ(style->Options()[4].text, "Follow");
    GameController& gc = *A::GC();
    const engine::Color shipped = gc.playerCol;
    auto labelShown = [] {
        int shown = 0;
        for (const auto& c : A::Characters()) shown += c->followTmp && c->followTmp->GetGameObject().ActiveSelf();
        return shown;
    };

    gs->Show();
    EXPECT_EQ(style->Value(), static_cast<int>(gc.followType));
    EXPECT_TRUE(engine::ApproxEqual(colour->Color(), shipped));
    EXPECT_EQ(labelShown(), 0);
    style->SetValue(static_cast<int>(FollowType::Follow));
    colour->SetColor({0, 0, 1, 1});
    gs->Save();
    EXPECT_EQ(gc.followType, FollowType::Follow);
    EXPECT_TRUE(engine::ApproxEqual(gc.playerCol, engine::Color(0, 0, 1, 1)));
    EXPECT_EQ(engine::Store::Current().GetInt("followType", -1), 4);
    EXPECT_EQ(engine::Store::Current().GetString("playerCol"), "RGBA(0.000, 0.000, 1.000, 1.000)");
    EXPECT_EQ(labelShown(), 2) << "both racers get a following name at once";

    // Unsaved edits are lost; the saved ones come back on the next Show.
    style->SetValue(0);
    colour->SetColor(engine::Color::green);
    gs->Done();
    gs->Show();
    EXPECT_EQ(style->Value(), 4);
    EXPECT_TRUE(engine::ApproxEqual(colour->Color(), engine::Color(0, 0, 1, 1)));
    gs->Done();

    // The next race starts with them, over the scene's own values.
    StartMain();
    gs = A::GS();
    EXPECT_EQ(A::GC()->followType, FollowType::Follow);
    const auto& racers = A::Characters();
    ASSERT_FALSE(racers.empty());
    for (const auto& c : racers) {
        if (c->data->isPlayer) {
            EXPECT_TRUE(engine::ApproxEqual(c->data->col, engine::Color(0, 0, 1, 1)));
        }
    }

    gs->Show();
    gs->Clear();
    style = Widget<engine::Dropdown>(Data::followType);
    colour = Widget<ColorPicker>(Data::playerCol);
    EXPECT_EQ(A::GC()->followType, FollowType::HudPointer);
    EXPECT_EQ(style->Value(), static_cast<int>(FollowType::HudPointer));
    // Colours are stored to three decimals.
    EXPECT_TRUE(engine::ApproxEqual(A::GC()->playerCol, shipped, 1e-3f));
    EXPECT_TRUE(engine::ApproxEqual(colour->Color(), shipped, 1e-3f));
    EXPECT_EQ(labelShown(), 0) << "the following names hide with a style that has none";
}

}  // namespace
