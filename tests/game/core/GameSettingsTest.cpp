// The settings panel in the race scene: open, edit, save, clear, close.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/core/A.h"
#include "game/core/GameController.h"
#include "game/core/GameSettings.h"
#include "game/standings/Character.h"
#include "game/ui/CanvasController.h"
#include "game/ui/ColorPicker.h"
#include "tests/game/core/GameFixture.h"

namespace {

// SetUp leaves the Main scene loaded with one frame run, so gs and its rows are the scene's own. A
// test may append further rows to gs->datas and then show the panel to fill them.
class SettingsTest : public GameFixture {
protected:
    void SetUp() override {
        StartMain();
        gs = A::GS();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use gs
        // without checking it again.
        ASSERT_TRUE(gs);
        ASSERT_TRUE(gs->panelSettings);
    }
    // The first row with this key and a live object decides. A row that a test appends for the
    // same key is therefore not seen here, and a first row whose object has no InputField gives
    // null.
    engine::InputField* Row(Data key) {
        for (const SettingsRow& r : gs->datas)
            if (r.key == key && r.go) return r.go->GetComponent<engine::InputField>();
        return nullptr;
    }
    // Like Row, but for a widget type of the caller's choice, such as
    // Widget<ColorPicker>(Data::playerCol). It gives null when the row holds another kind of
    // widget.
    template <class W>
    W* Widget(Data key) {
        for (const SettingsRow& r : gs->datas)
            if (r.key == key && r.go) return r.go->GetComponent<W>();
        return nullptr;
    }
    // Buttons hidden by an inactive parent are passed over, so a test presses only what is
    // showing. Null means that no such button is active.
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
    // Pressing the scene's own button, instead of calling the panel, also checks that the button
    // is wired to it.
    open->Press();
    EXPECT_TRUE(gs->IsShown());
    EXPECT_EQ(GameController::State, GameState::Settings);
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    ASSERT_TRUE(Row(Data::Level));
    EXPECT_EQ(Row(Data::Level)->GetText(), std::to_string(GameController::Level));
    EXPECT_EQ(Row(Data::PlayerName)->GetText(), GameController::PlayerName);
    // Settings works as a switch, while Show and Done each go one way. Closing must bring back the
    // state from before the opening, here Starting, and let time run at 1 again.
    gs->Settings();  // the second press closes
    EXPECT_FALSE(gs->IsShown());
    EXPECT_EQ(GameController::State, GameState::Starting);
    EXPECT_EQ(engine::Time::TimeScale(), 1);

    // Opened from a paused race, Done goes back to the pause, still frozen.
    GameController::State = GameState::Playing;
    // The state is set to Playing by hand because the scene begins in Starting. The assert after
    // this call makes sure the panel really opens over a pause.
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
    // SetText changes only the field. The typed value reaches GameController and the store when
    // Save reads the rows.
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

    // The flag is set to 1 first so that the 0 read after Clear shows a change, and it has no row
    // in the panel that could have reset it.
    engine::Store::Current().SetInt("ISRPED", 1);
    gs->Clear();
    // The panel is still open, so Clear has to refresh the rows itself as well as reset the values
    // behind them.
    EXPECT_EQ(Row(Data::Coin)->GetText(), "0");
    EXPECT_EQ(GameController::Coin, 0);
    EXPECT_EQ(Row(Data::PlayerName)->GetText(), "Player");
    EXPECT_EQ(GameController::PlayerName, "Player");
    EXPECT_EQ(engine::Store::Current().GetInt("ISRPED"), 0);  // unbound keys go too
}

// A number outside its row's range is refused with an error (shown over the
// screen), and the row shows the value kept; one at the edge is taken.
TEST_F(SettingsTest, NumbersOutsideTheirBoundsAreRefusedWithAMessage) {
    // This first Save gives the rows known good values, 250, 7 and 12.5, which the refused inputs
    // below must fall back to.
    gs->Show();
    Row(Data::Coin)->SetText("250");
    Row(Data::Level)->SetText("7");
    Row(Data::Score)->SetText("12.5");
    gs->Save();
    // The message need only be part of the logged text: the first case spells out the whole
    // sentence, the later ones just the range.
    struct Case {
        Data key;
        const char* typed;
        const char* message;  // empty: taken
        std::string shown;    // the row after Save
    };
    // The cases run in order on one panel, so a refused one must leave things as they were for the
    // next. The accepted coin value stands last because it replaces the 250 the earlier cases
    // expect. 2147483647 still fits a 32-bit int and fails on the range alone, while 99999999999
    // does not fit and must be refused too, not wrapped or cut.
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
        // A new capture for each case starts the error count from zero.
        engine::LogCapture log;
        Row(c.key)->SetText(c.typed);
        gs->Save();
        // An empty message has the terminating zero as its first character, which sends the
        // accepted case to the other branch.
        if (*c.message) {
            // Save reads the whole panel, so exactly one error also shows that the other rows
            // passed.
            EXPECT_EQ(log.Count(engine::LogKind::Error), 1);
            EXPECT_TRUE(log.Contains(engine::LogKind::Error, c.message)) << log.Entries().at(0).message;
        } else {
            EXPECT_EQ(log.Count(engine::LogKind::Error), 0);
        }
        EXPECT_EQ(Row(c.key)->GetText(), c.shown);
    }
    // The last case was taken, so the game's value and the stored one must both have moved to the
    // upper edge.
    EXPECT_EQ(GameController::Coin, kMaxCoins);
    EXPECT_EQ(engine::Store::Current().GetInt("Coin"), kMaxCoins);
    // Level was refused at 0 and at 100000, one step beyond each end of its range, and keeps 7 in
    // both places.
    EXPECT_EQ(GameController::Level, 7);
    EXPECT_EQ(engine::Store::Current().GetInt("Level"), 7);
    EXPECT_EQ(GameController::Score, 12.5f);
}

TEST_F(SettingsTest, ARowWhoseWidgetCannotEditItsKeyIsSkippedWithOneError) {
    int errors = 0;
    // The error is expected, so it is kept out of the test output. Log settings are static, which
    // is why the end of the test has to turn the output on again.
    engine::Log::SetDefaultOutput(false);
    // The comparison adds 1 for an error and 0 for other entries. One listener covers the whole
    // test, so errors from repeated shows and saves add up.
    const int id = engine::Log::AddListener([&](const engine::LogEntry& e) { errors += e.kind == engine::LogKind::Error; });
    // A toggle bound to the (integer) level.
    engine::GameObject& toggle = engine::GameObject::Create("Toggle");
    toggle.AddComponent<engine::Toggle>();
    // The scene's own Level row stays in the list and saves the same level back, so an unchanged
    // level means that the toggle wrote nothing.
    gs->datas.push_back({Data::Level, engine::Ref<engine::GameObject>(&toggle)});
    const int level = GameController::Level;
    // The bad row is met three times, by two shows and one save, yet may be reported only once.
    gs->Show();
    gs->Save();
    gs->Done();
    gs->Show();
    EXPECT_EQ(GameController::Level, level);
    EXPECT_EQ(errors, 1);
    // The listener holds a reference to the local counter and must go before that is destroyed.
    // The checks above are EXPECTs, which do not leave the function, so this clean-up runs even
    // when one fails.
    engine::Log::RemoveListener(id);
    engine::Log::SetDefaultOutput(true);
}

TEST_F(SettingsTest, MarkerStyleAndPlayerColourAreSavedShownAgainAndFollowed) {
    auto* style = Widget<engine::Dropdown>(Data::followType);
    auto* colour = Widget<ColorPicker>(Data::playerCol);
    ASSERT_TRUE(style && colour);
    // The dropdown's index is saved as the number of the style, so there must be one option for
    // each enum name, in the same order.
    ASSERT_EQ(style->Options().size(), EnumNames<FollowType>::names.size());
    EXPECT_EQ(style->Options()[4].text, "Name label");  // the style of stored number 4, in words
    GameController& gc = *A::GC();
    // This is a copy taken before the first edit, to compare with what Clear brings back at the
    // end.
    const engine::Color shipped = gc.playerCol;
    // The racers are looked up on every call, so the count stays right after the scene is loaded
    // again. A racer without a label counts as 0.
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
    // Show fills the widgets from the game's values, so the abandoned style 0 and green are
    // overwritten by the saved 4 and blue.
    EXPECT_EQ(style->Value(), 4);
    EXPECT_TRUE(engine::ApproxEqual(colour->Color(), engine::Color(0, 0, 1, 1)));
    gs->Done();

    // The next race starts with them, over the scene's own values.
    StartMain();
    // The panel belongs to the scene, so it is looked up again after the load. The style and
    // colour pointers are from the old scene as well and are fetched anew before their next use.
    gs = A::GS();
    EXPECT_EQ(A::GC()->followType, FollowType::Follow);
    const auto& racers = A::Characters();
    ASSERT_FALSE(racers.empty());
    for (const auto& c : racers) {
        // The saved colour is the player's alone; the other racer's is not checked.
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

namespace {

TEST_F(SettingsTest, ASliderRowEditsAFloatKey) {
    engine::GameObject& go = engine::GameObject::Create("Slider");
    engine::Slider& slider = go.AddComponent<engine::Slider>();
    // The range has to hold both 250 and 420.5 for the slider to show and return them.
    slider.SetRange(0, 1000);
    // The scene already has a text row for Score, which still shows 250 at the Save. The slider's
    // row comes after it and must have the last word.
    gs->datas.push_back({Data::Score, engine::Ref<engine::GameObject>(&go)});

    // The score is set in the game and not in the store, so the slider can only get 250 if Show
    // reads the live value.
    GameController::Score = 250;
    gs->Show();
    EXPECT_EQ(slider.Value(), 250);
    slider.SetValue(420.5f);
    gs->Save();
    EXPECT_EQ(GameController::Score, 420.5f);
    EXPECT_EQ(engine::Store::Current().GetFloat("Score"), 420.5f);
    // This 7 is never saved; Clear has to replace it on the slider with the default 0.
    slider.SetValue(7);
    gs->Clear();
    EXPECT_EQ(slider.Value(), 0);
    EXPECT_EQ(GameController::Score, 0);
}

TEST_F(SettingsTest, SliderAndVectorRowsOnKeysOfOtherKindsAreSkipped) {
    engine::LogCapture log;
    engine::GameObject& sliderGo = engine::GameObject::Create("Slider");
    engine::Slider& slider = sliderGo.AddComponent<engine::Slider>();
    slider.SetRange(0, 100);
    // The 33 here and the "9" below are marks: if a skipped row were filled from its key after
    // all, they would be overwritten.
    slider.SetValue(33);
    engine::GameObject& vector = engine::GameObject::Create("Vector");
    engine::InputField& x = engine::GameObject::Create("X", &vector.GetTransform()).AddComponent<engine::InputField>();
    x.SetText("9");
    gs->datas.push_back({Data::Level, engine::Ref<engine::GameObject>(&sliderGo)});  // an integer key
    gs->datas.push_back({Data::Coin, engine::Ref<engine::GameObject>(&vector)});      // not a vector
    const int level = GameController::Level, coin = GameController::Coin;
    gs->Show();
    gs->Save();
    gs->Done();
    gs->Show();
    EXPECT_EQ(GameController::Level, level);
    EXPECT_EQ(GameController::Coin, coin);
    EXPECT_EQ(slider.Value(), 33);
    EXPECT_EQ(x.GetText(), "9");
    EXPECT_EQ(log.Count(engine::LogKind::Error), 2) << "one per row, however often it is shown and saved";
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "a Slider cannot edit 'Level'"));
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "a Vector cannot edit 'Coin'"));
}

// A "Vector" widget: a group of input fields, one per component.
class VectorWidget : public ::testing::Test {
protected:
    // The fields are created in order, so child i is component i.
    engine::GameObject& Group(int fields) {
        engine::GameObject& go = engine::GameObject::Create("Vector");
        for (int i = 0; i < fields; ++i)
            engine::GameObject::Create("C" + std::to_string(i), &go.GetTransform()).AddComponent<engine::InputField>();
        return go;
    }
    // The child and its field must both exist, since neither pointer is checked. Missing ones are
    // tested through InpVal.
    static engine::InputField& Field(engine::GameObject& go, int i) {
        return *go.GetTransform().GetChild(i)->GetGameObject().GetComponent<engine::InputField>();
    }
    static std::string Text(engine::GameObject& go, int i) { return Field(go, i).GetText(); }
    // No scene is loaded: SetVecGo and InpVal are static and work on a bare group of objects.
    engine::Engine engine;
};

TEST_F(VectorWidget, SetVecGoWritesEachComponentIntoItsChild) {
    struct Case {
        std::vector<float> vals;
        std::vector<std::string> texts;
    } cases[] = {
        {{1, -2, 0.5f, 1234567}, {"1", "-2", "0.5", "1234567"}},  // whole values without a decimal mark
        {{0.1f, -123.456f}, {"0.1", "-123.456", "old", "old"}},    // fewer values leave the rest
        {{}, {"old", "old", "old", "old"}},
    };
    // Each case gets a group of its own with "old" in every field, so a component that was not
    // written can be told from one that was.
    for (const Case& c : cases) {
        engine::GameObject& go = Group(4);
        for (int i = 0; i < 4; ++i) Field(go, i).SetText("old");
        GameSettings::SetVecGo(go, c.vals);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Text(go, i), c.texts[i]) << "component " << i;
        // Reading back must give the very same float, so the text needs enough digits: 0.1f
        // becomes "0.1" and parses to 0.1f again.
        for (size_t i = 0; i < c.vals.size(); ++i) EXPECT_EQ(GameSettings::InpVal(go, static_cast<int>(i)), c.vals[i]);
    }
    // More values than children, and a child without a field: the rest is skipped.
    engine::GameObject& two = Group(2);
    engine::GameObject::Create("Label", &two.GetTransform());
    // There are three children for four values: 4 and 5 are written, 6 meets the label without a
    // field, and 7 has no child.
    GameSettings::SetVecGo(two, {4, 5, 6, 7});
    EXPECT_EQ(Text(two, 0), "4");
    EXPECT_EQ(Text(two, 1), "5");
}

TEST_F(VectorWidget, InpValReadsANumberOrZero) {
    struct Case {
        const char* text;
        float value;
    } cases[] = {
        {"2.5", 2.5f}, {" -3 ", -3}, {"+4", 4}, {"1e3", 1000}, {"7", 7},
        {"abc", 0},    {"", 0},      {"1,5", 0}, {"2.5x", 0}, {"nan", 0}, {"inf", 0},
    };
    engine::GameObject& go = Group(1);
    // The whole text has to be a number, apart from spaces around it: "2.5x" gives 0 and not 2.5,
    // and "1,5" gives 0 and not 1. "nan" and "inf" give 0 too, so only finite values come out.
    for (const Case& c : cases) {
        Field(go, 0).SetText(c.text);
        EXPECT_EQ(GameSettings::InpVal(go, 0), c.value) << '"' << c.text << '"';
    }
    // The label becomes child 1, next to the field at 0, which makes 2 the first index past the
    // end.
    engine::GameObject::Create("Label", &go.GetTransform());
    EXPECT_EQ(GameSettings::InpVal(go, 1), 0) << "a child without a field";
    EXPECT_EQ(GameSettings::InpVal(go, 2), 0) << "no such child";
    EXPECT_EQ(GameSettings::InpVal(go, -1), 0);
}

}  // namespace
