#include <gtest/gtest.h>

#include <climits>

#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "game/car/Player.h"
#include "game/core/A.h"
#include "game/core/SocialSdkInitializer.h"
#include "game/track/LevelSpawner.h"
#include "game/ui/CanvasController.h"
#include "game/ui/CarShopStock.h"
#include "game/ui/Controls.h"
#include "game/ui/ShownScreen.h"
#include "game/ui/Tray.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIButton.h"
#include "tests/game/core/GameFixture.h"

namespace {

// A null pointer counts as not shown. The test is on the whole hierarchy, so a panel that is
// active itself but sits under an inactive parent counts as hidden too.
bool Shown(engine::GameObject* go) { return go && go->ActiveInHierarchy(); }
template <class T>
bool Shown(const engine::Ref<T>& r) {
    // The branch is picked at compile time because a GameObject has to be used directly, while a
    // component has to be followed to the object it sits on.
    if constexpr (std::is_same_v<T, engine::GameObject>) {
        return Shown(r.Get());
    } else {
        return r && Shown(&r->GetGameObject());
    }
}

class ScreenFlowTest : public GameFixture {
protected:
    CanvasController& cc() { return *A::CC(); }
    // ASSERT_EQ returns from this helper only: if the race did not start, the calling test still
    // carries on, with the failure recorded.
    void Play() {
        StartMain();
        cc().Play();
        driver.RunFrames(1);
        ASSERT_EQ(GameController::State, GameState::Playing);
    }
    // Runs two frames after the press, so callers can check the outcome straight away.
    void Key(engine::Key k) {
        engine::ScriptedInput::PressKey(k);
        driver.RunFrames(2);
    }
};

}  // namespace

TEST_F(ScreenFlowTest, MenuFirstThenThePlayButtonShowsTheHudWithTheTypedName) {
    StartMain();
    EXPECT_TRUE(Shown(cc().menu));
    // hud and pause refer to objects, the other three to components, so the components' objects
    // are taken to give the list one pointer type.
    for (auto* hidden : {cc().hud.Get(), cc().pause.Get(), &cc().newBest->GetGameObject(),
                         &cc().levelCompleted->GetGameObject(), &cc().gameOverComplete->GetGameObject()}) {
        EXPECT_FALSE(Shown(hidden)) << hidden->Name();
    }
    ASSERT_TRUE(cc().playerNameInp);
    EXPECT_EQ(cc().playerNameInp->GetText(), "Player");  // the stored default
    // The text has to be in the field before the press; one frame later both the store and the
    // car's data are expected to hold it.
    cc().playerNameInp->SetText("");
    ASSERT_TRUE(Controls::PressScreenButton(UIButtonType::Play));
    driver.RunFrames(1);
    EXPECT_EQ(GameController::State, GameState::Playing);
    EXPECT_TRUE(Shown(cc().hud));
    EXPECT_FALSE(Shown(cc().menu));
    EXPECT_EQ(ExtensionData::Get<std::string>(Data::PlayerName), "");
    EXPECT_EQ(A::Player()->data->name, "");
}

// The Enter that ends typing the name is the field's: the menu stays; the
// next Enter plays.
TEST_F(ScreenFlowTest, EnterEndingTheNameStaysOnTheMenu) {
    StartMain();
    cc().playerNameInp->ActivateInputField();
    driver.RunFrames(1);
    ASSERT_TRUE(cc().playerNameInp->IsFocused());
    Key(engine::Key::Return);
    EXPECT_FALSE(cc().playerNameInp->IsFocused());
    EXPECT_EQ(GameController::State, GameState::Starting);
    Key(engine::Key::Return);
    EXPECT_EQ(GameController::State, GameState::Playing);
}

TEST_F(ScreenFlowTest, ScreenNamesFollowTheRace) {
    StartMain();
    EXPECT_EQ(ShownScreen(), "menu");
    cc().ShopButton();
    EXPECT_EQ(ShownScreen(), "shop");
    Key(engine::Key::Escape);  // leaves the shop
    EXPECT_EQ(ShownScreen(), "menu");
    cc().Play();
    driver.RunFrames(1);
    EXPECT_EQ(ShownScreen(), "countdown");
    driver.RunSeconds(4);  // 3, 2, 1, GO!
    EXPECT_TRUE(A::LS()->IsGo);
    EXPECT_EQ(ShownScreen(), "race");
    Key(engine::Key::Escape);
    EXPECT_EQ(ShownScreen(), "pause");
    // The second Escape resumes, so the level is completed from a running race and not from the
    // pause panel.
    Key(engine::Key::Escape);
    A::LevelCompleted();
    driver.RunFrames(2);
    EXPECT_EQ(ShownScreen(), "completed");
}

TEST_F(ScreenFlowTest, WheelButtonsAnswerClicksAndKeys) {
    engine::Store::Current().SetInt("Level", 4);  // three buttons that hold still (level 1 pulses a hint)
    Play();
    driver.RunSeconds(4);  // the countdown releases the buttons
    ASSERT_TRUE(A::LS()->IsGo);
    Tray* tray = engine::FindObjectOfType<Tray>();
    ASSERT_TRUE(tray);
    auto buttons = tray->Buttons();
    ASSERT_EQ(buttons.size(), 3u);
    ::Player& car = *A::Player();
    // A click on a button mounts its set (the button is named by its terrain tag).
    // Headless runs draw nothing: fit the canvas to the screen as a drawn
    // frame would, let the tray lay out on it, then click where it is drawn.
    for (engine::Canvas* c : engine::Canvas::RootCanvasesInDrawOrder()) c->Refresh();
    driver.RunFrames(1);
    auto& rt = static_cast<engine::RectTransform&>(buttons[1]->GetTransform());
    // The rectangle is read between frames, so its chain of parents is synced by hand before the
    // tap position is taken from it.
    rt.SyncChain();
    engine::ScriptedInput::Tap(rt.WorldRect().center());
    driver.RunFrames(3);
    EXPECT_EQ(car.WheelType, buttons[1]->GetGameObject().Name());
    // Key 1 presses the first, key 2 the second.
    Key(engine::Key::Alpha1);
    EXPECT_EQ(car.WheelType, buttons[0]->GetGameObject().Name());
    Key(engine::Key::Alpha2);
    EXPECT_EQ(car.WheelType, buttons[1]->GetGameObject().Name());
    Key(engine::Key::Alpha3);
    EXPECT_EQ(car.WheelType, buttons[2]->GetGameObject().Name());
}

TEST_F(ScreenFlowTest, TheClockEndsTheRaceAfterItsTime) {
    Play();
    // Parked cars: only the clock can end this race.
    for (auto& ob : {A::LS()->PlayerOb, A::LS()->BotOb}) ob->GetComponent<Player>()->SetEnabled(false);
    // The waits count from Play and so include the countdown: at 60 seconds the race must still be
    // on, at 121 seconds in all it must be over.
    driver.RunSeconds(60);
    EXPECT_EQ(GameController::State, GameState::Playing);
    EXPECT_EQ(cc().hudTime->txt->GetText().substr(0, 3), "00:");  // a minute or less left
    driver.RunSeconds(61);
    EXPECT_EQ(GameController::State, GameState::GameOver);
    EXPECT_EQ(cc().hudTime->txt->GetText(), "00:00");
    EXPECT_TRUE(Shown(cc().gameOverComplete));
    const float counted = cc().time;
    driver.RunSeconds(5);
    EXPECT_EQ(cc().time, counted);  // stops with the race
}

TEST_F(ScreenFlowTest, PauseAndResumeRestoreTheStateAndTimeScale) {
    Play();
    // A scale other than 1 is needed here: with 1, a resume that simply set normal speed would
    // pass as well.
    engine::Time::SetTimeScale(0.5f);
    const struct {
        const char* step;
        engine::Key key;
        GameState state;
        float scale;
        bool panel;
    } steps[] = {
        {"Esc pauses", engine::Key::Escape, GameState::Pause, 0, true},
        {"Esc resumes", engine::Key::Escape, GameState::Playing, 0.5f, false},
    };
    // The rows share one race and build on each other: the second Escape only resumes because the
    // first one paused.
    for (auto& s : steps) {
        Key(s.key);
        EXPECT_EQ(GameController::State, s.state) << s.step;
        EXPECT_EQ(engine::Time::TimeScale(), s.scale) << s.step;
        EXPECT_EQ(Shown(cc().pause), s.panel) << s.step;
    }
    // A second pause while paused is ignored: resume still returns to the race.
    cc().Pause(0);
    driver.RunFrames(1);
    cc().Pause(0);
    driver.RunFrames(1);
    // tmpGs holds the state to go back to. Had the second Pause stored the current state, it would
    // read Pause here and Resume would leave the game paused.
    EXPECT_EQ(cc().tmpGs, GameState::Playing);
    cc().Resume(0);
    driver.RunFrames(1);
    EXPECT_EQ(GameController::State, GameState::Playing);
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
}

TEST_F(ScreenFlowTest, FocusLossPausesTheRace) {
    Play();
    // Passing false is what pauses, in spite of the method's name, and it works within the call:
    // no frame runs before the checks.
    SocialSdkInitializer::OnHideGame(false);
    EXPECT_EQ(GameController::State, GameState::Pause);
    EXPECT_TRUE(Shown(cc().pause));
    SocialSdkInitializer::OnHideGame(true);  // back: still paused until resumed
    EXPECT_EQ(GameController::State, GameState::Pause);
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    Key(engine::Key::Escape);
    EXPECT_EQ(GameController::State, GameState::Playing);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
}

TEST_F(ScreenFlowTest, SpeedometerShowsTheCarsSpeedInEveryState) {
    StartMain();
    // Speed is cut to whole units before it is multiplied: 7.9 becomes 7, and 7 * 5 = 35, where
    // rounding would give 40. No race is started, so the readout has to work behind the menu.
    A::Player()->speed = 7.9f;
    driver.RunFrames(1);
    EXPECT_EQ(cc().SpeedTxt->GetText(), "35km/h");
    // A missing text or car is skipped.
    cc().SpeedTxt = {};
    // Nothing is expected after this frame or the next; getting through them without a crash is
    // the check.
    driver.RunFrames(1);
    A::LS()->PlayerOb = {};
    driver.RunFrames(1);
}

TEST_F(ScreenFlowTest, EnterGoesOnFromTheResultScreens) {
    Play();
    A::LevelCompleted();
    driver.RunFrames(2);
    ASSERT_TRUE(Shown(cc().levelCompleted));
    engine::Store::Current().SetInt(DataKeys::Replay, 1);
    Key(engine::Key::Return);  // Next: a new layout
    EXPECT_EQ(engine::Store::Current().GetInt(DataKeys::Replay, -1), 0);
    driver.RunFrames(2);
    EXPECT_EQ(GameController::State, GameState::Playing);  // the next level's race, at once

    Play();
    A::GameOver(true);
    driver.RunFrames(2);
    ASSERT_TRUE(Shown(cc().gameOverComplete));
    Key(engine::Key::Space);  // Replay: the same layout
    EXPECT_EQ(engine::Store::Current().GetInt(DataKeys::Replay, -1), 1);
}

TEST(ShopRulesTest, PressesChargeOnlyTheFirstTime) {
    const struct {
        bool owned;
        int balance, price;
        bool pressable, lock, hideTag;
        int after;
    } cases[] = {
        {false, 100, 100, true, false, false, 0},    // equal balance buys, leaving 0
        {false, 99, 100, false, true, false, -1},    // short by one: locked
        {true, 0, 100, true, false, true, 0},        // owned: free, always pressable
        {false, 500, 0, true, false, false, 500},    // a free skin
        {false, 5, INT_MIN, true, false, false, kMaxCoins},  // a negative price neither wraps nor overfills
    };
    for (auto& c : cases) {
        ShopLook look = LookOf(c.owned, c.balance, c.price);
        EXPECT_EQ(look.interactable, c.pressable) << c.balance << "/" << c.price;
        EXPECT_EQ(look.lockShown, c.lock) << c.balance << "/" << c.price;
        EXPECT_EQ(look.hidePriceBG, c.hideTag) << c.balance << "/" << c.price;
        EXPECT_EQ(BalanceAfterPress(c.owned, c.balance, c.price), c.after) << c.balance << "/" << c.price;
    }
}

TEST_F(ScreenFlowTest, ShopBuysOnceAndSharesOwnershipByName) {
    engine::Store::Current().SetInt("Coin", 300);
    StartMain();
    cc().ShopButton();
    driver.RunFrames(1);
    auto entries = engine::FindObjectsOfType<CarShopStock>();
    ASSERT_EQ(entries.size(), 9u);
    CarShopStock* second = entries[1];
    // Fixes the price so that the sums don't depend on the scene: 300 - 100 = 200.
    second->price = 100;
    second->CarClick();
    EXPECT_EQ(GameController::Coin, 200);
    EXPECT_TRUE(second->IsSold);
    EXPECT_EQ(cc().ShopCoin->txt->GetText(), "200");
    second->CarClick();  // owned now: repaints, charges nothing
    EXPECT_EQ(GameController::Coin, 200);
    driver.RunFrames(1);
    EXPECT_FALSE(second->PriceBG->ActiveSelf());
    // Another entry under the same name shares the ownership.
    entries[2]->GetGameObject().SetName(second->GetGameObject().Name());
    // Ownership goes by the object's name, so the renamed entry counts as bought although it was
    // never clicked before.
    entries[2]->CarClick();
    EXPECT_EQ(GameController::Coin, 200);
    EXPECT_EQ(ExtensionData::Get<int>(Data::Coin), 200);
    // A skin the car lacks is neither painted nor charged.
    A::Player()->CarTextures.resize(3);
    entries[5]->CarClick();
    EXPECT_EQ(GameController::Coin, 200);
    // The ownership flag lives in the store under the entry's object name; 0 shows that the click
    // left no mark there either.
    EXPECT_EQ(engine::Store::Current().GetInt(entries[5]->GetGameObject().Name(), 0), 0);
}

TEST(ShopRulesTest, EntriesSayTheirStateAndWhatIsMissing) {
    const struct {
        bool owned, equipped;
        int balance, price;
        const char* state;
        const char* lock;
    } cases[] = {
        {true, true, 0, 100, "EQUIPPED", ""},
        {true, false, 0, 100, "OWNED", ""},
        {false, false, 100, 100, "", ""},               // affordable: the price tag says it
        {false, false, 70, 100, "", "NEED 30 MORE"},
        {false, false, -2147483647 - 1, 2147483647, "", "NEED 4294967295 MORE"},  // no overflow
    };
    for (auto& c : cases) {
        const ShopWords w = WordsOf(c.owned, c.equipped, c.balance, c.price);
        EXPECT_EQ(w.state, c.state) << c.balance << "/" << c.price;
        EXPECT_EQ(w.lock, c.lock) << c.balance << "/" << c.price;
    }
    // The stored choice: 0 the car's own colour, entry k is texture k - 1.
    EXPECT_EQ(StoredSkinOf(0), 1);
    EXPECT_EQ(StoredSkinOf(8), 9);
    const int reads[][3] = {{0, 9, -1}, {1, 9, 0}, {9, 9, 8}, {10, 9, -1}, {-3, 9, -1}, {4, 3, -1}};
    for (auto& r : reads) EXPECT_EQ(SkinNumOf(r[0], r[1]), r[2]) << r[0];
}

// A bought skin stays on the car: on the menu, in the race and after the
// scene loads again (NEXT, REPLAY and a new launch all load it anew).
TEST_F(ScreenFlowTest, TheChosenSkinStaysOnTheCar) {
    engine::Store::Current().SetInt("Coin", 300);
    ExtensionData::Set(Data::Level, 2);  // the first level shows the car's own colour
    StartMain();
    cc().ShopButton();
    driver.RunFrames(1);
    auto entries = engine::FindObjectsOfType<CarShopStock>();
    ASSERT_EQ(entries.size(), 9u);
    entries[3]->CarClick();
    Player* car = A::Player();
    const auto skin = car->CarTextures[3];
    EXPECT_EQ(car->CarModel_Mat->MainTexture(), std::static_pointer_cast<engine::Texture>(skin));
    EXPECT_EQ(ExtensionData::Get<int>(Data::PlayerSkinIdx), 4);
    for (int load = 0; load < 2; ++load) {
        StartMain();
        driver.RunFrames(3);
        car = A::Player();
        ASSERT_TRUE(car);
        EXPECT_EQ(car->CarModel_Mat->MainTexture(), std::static_pointer_cast<engine::Texture>(car->CarTextures[3]))
            << "load " << load;
        cc().ShopButton();
        driver.RunFrames(1);
        auto now = engine::FindObjectsOfType<CarShopStock>();
        EXPECT_EQ(now[3]->stateText->GetText(), "EQUIPPED");
    }
}

// RESTART on the pause panel puts the player back on the start line of the
// same layout, the countdown running, not on the menu.
TEST_F(ScreenFlowTest, RestartGoesBackToTheStartLine) {
    Play();
    driver.RunFrames(30);
    const std::vector<TrackLayout::Tile> laid = A::LS()->LastLayout().tiles;
    cc().Pause(0);
    driver.RunFrames(2);
    ASSERT_TRUE(Shown(cc().pause));
    engine::Transform* restart = cc().pause->GetTransform().FindDeep("RestartButton");
    ASSERT_TRUE(restart);
    restart->GetGameObject().GetComponent<engine::Button>()->Press();
    driver.RunFrames(4);
    EXPECT_EQ(GameController::State, GameState::Playing);
    EXPECT_TRUE(Shown(cc().hud));
    EXPECT_FALSE(Shown(cc().menu));
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    ASSERT_EQ(A::LS()->LastLayout().tiles.size(), laid.size());
    for (size_t i = 0; i < laid.size(); ++i) EXPECT_EQ(A::LS()->LastLayout().tiles[i].kind, laid[i].kind);
    // MENU shows the menu, with the lost level's layout waiting there.
    A::GameOver(true);
    driver.RunFrames(2);
    engine::Store::Current().SetInt(DataKeys::Replay, 0);
    cc().gameOverComplete->GetTransform().FindDeep("MenuButton")->GetGameObject().GetComponent<engine::Button>()->Press();
    EXPECT_EQ(engine::Store::Current().GetInt(DataKeys::Replay, -1), 1);
    driver.RunFrames(3);
    EXPECT_EQ(GameController::State, GameState::Starting);
}
