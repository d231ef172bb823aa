/*
 * Plays whole races through the controller: a test seeds the store, loads "Main", taps to start,
 * ends the race and then checks the state, the screens, the stored progress and the analytics
 * events. Seeding comes before the scene load because the controller takes coins and level from
 * the store at race start. State, level and counters are static and the store outlives a scene,
 * whereas the tuning fields belong to the controller of the loaded scene. A few tests need no race
 * and check event names, tuning defaults and the coin counter alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <climits>

#include "engine/input/Input.h"
#include "game/core/A.h"
#include "game/track/LevelSpawner.h"
#include "game/ui/CanvasController.h"
#include "tests/game/core/GameFixture.h"

using ExtensionTypeCast::B;
using ExtensionTypeCast::F;
using ExtensionTypeCast::I;

namespace {

// False for a reference that is empty or whose object is gone, and also when a parent is inactive,
// so a widget inside a hidden screen counts as hidden.
template <class T>
bool Shown(const engine::Ref<T>& widget) {
    return widget && widget->GetGameObject().ActiveInHierarchy();
}
bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->ActiveInHierarchy(); }
// The placeholder turns a missing label into a failed comparison instead of a null dereference.
std::string TextOf(const engine::Ref<FormatTxt>& f) { return f && f->txt ? f->txt->GetText() : "(none)"; }

class GameControllerTest : public GameFixture {
protected:
    // The scripted tap needs a frame to run before the game can react to it.
    void Tap() {
        engine::ScriptedInput::Tap({270, 480});
        driver.RunFrames(1);
    }
    // Store values a test wants loaded must be set before this call. The assertion at the end
    // returns from this helper but does not stop the calling test.
    void StartRace() {
        StartMain();
        A::GC()->isStartButton = false;  // the scene asks for its play button
        Tap();
        ASSERT_EQ(GameController::State, GameState::Playing);
    }
};

}  // namespace

// The sign stands outside the five digits, so -7 gives "-00007". Longer numbers are not cut, and
// INT_MIN, whose magnitude does not fit an int, must still print in full.
TEST(ProgressionNameTest, FiveDigitsAfterTheSign) {
    const std::pair<int, const char*> cases[] = {
        {0, "level_00000"}, {7, "level_00007"}, {12345, "level_12345"}, {123456, "level_123456"},
        {-7, "level_-00007"}, {INT_MIN, "level_-2147483648"}};
    for (auto [level, name] : cases) EXPECT_EQ(ProgressionName(level), name) << level;
}

TEST_F(GameControllerTest, TuningValuesStartAtTheirDefaults) {
    using engine::Color;
    // Starts from a rate other than 60, so the check at the end proves that creating the
    // controller sets it.
    engine::Time::SetTargetFrameRate(30);
    // Added to a bare object, because the one in "Main" carries the scene's own settings, such as
    // the required play button.
    GameController& gc = engine::GameObject::Create("gc").AddComponent<GameController>();
    EXPECT_FALSE(gc.isStartButton);
    EXPECT_TRUE(gc.isNewBest);
    EXPECT_FALSE(gc.isPauseButton);
    EXPECT_EQ(gc.gameTime, 120);
    EXPECT_EQ(gc.gameOverWaitTime, 0);
    EXPECT_EQ(gc.levelCompletedWaitTime, 0);
    EXPECT_TRUE(gc.isLbhBgColConst);
    EXPECT_TRUE(gc.isLbgNameUseCol);
    const std::pair<Color, Color> colors[] = {
        {gc.LbhPlayerCol, Color(1, 1, 1, 100 / 255.0f)}, {gc.LbhBotCol, Color(0, 0, 0, 100 / 255.0f)},
        {gc.LbgPlayerCol, Color(1, 1, 1, 100 / 255.0f)}, {gc.LbgBotCol, Color(0, 0, 0, 0)},
        {gc.playerCol, Color(244 / 255.0f, 67 / 255.0f, 54 / 255.0f, 1)},
        {gc.botCols.front(), Color(233 / 255.0f, 30 / 255.0f, 99 / 255.0f, 1)},
        {gc.botCols.back(), Color(96 / 255.0f, 125 / 255.0f, 139 / 255.0f, 1)}};
    // The colours come from byte values divided by 255, so channels are compared with a small
    // tolerance; the index in the message tells which pair failed.
    for (size_t i = 0; i < std::size(colors); ++i) {
        const auto& [got, want] = colors[i];
        EXPECT_NEAR(got.r, want.r, 1e-6f) << i;
        EXPECT_NEAR(got.g, want.g, 1e-6f) << i;
        EXPECT_NEAR(got.b, want.b, 1e-6f) << i;
        EXPECT_NEAR(got.a, want.a, 1e-6f) << i;
    }
    EXPECT_EQ(gc.botCols.size(), 18u);
    EXPECT_EQ(gc.showFollowLive, 3);
    EXPECT_EQ(gc.followType, FollowType::None);
    EXPECT_FALSE(gc.isNameUppercase);
    EXPECT_EQ(gc.companyName, "Quillmere");
    EXPECT_EQ(gc.productName, "Game Name");
    EXPECT_EQ(gc.version, "1.0");
    EXPECT_EQ(gc.icon, nullptr);
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
    EXPECT_TRUE(A::Field(gc, "iPadLaunchScreen"));
}

TEST_F(GameControllerTest, FirstLaunchSendsTheLevelZeroPairOnce) {
    StartMain();
    EXPECT_EQ(GameController::State, GameState::Starting);
    EXPECT_EQ(EventLines(), (std::vector<std::string>{"start level_00000", "complete level_00000",
                                                       "start level_00001"}));
    engine::SceneManager::LoadScene("Main");  // next race: only its own start
    driver.RunFrames(1);
    // Three lines from the first launch plus one start: the store survives the scene load, so the
    // level zero pair is not sent again.
    EXPECT_EQ(EventLines().size(), 4u);
    EXPECT_EQ(EventLines().back(), "start level_00001");
}

TEST_F(GameControllerTest, RaceStartLoadsProgressAndFillsTheHud) {
    auto& store = engine::Store::Current();
    store.SetInt("Coin", 42);
    store.SetInt("Level", 7);
    store.SetFloat("Best", 3.5f);
    StartMain();
    EXPECT_EQ(GameController::Coin, 42);
    EXPECT_EQ(GameController::Level, 7);
    EXPECT_EQ(GameController::GameTime, 120);
    CanvasController& cc = *A::CC();
    EXPECT_EQ(TextOf(cc.hudCoin), "42");
    EXPECT_EQ(TextOf(cc.ShopCoin), "42");
    // The scene shows no score, best, diamond, kill or life counters.
    EXPECT_EQ(GameController::Score, 0);
    EXPECT_EQ(GameController::Diamond, 0);
    EXPECT_EQ(GameController::Kills, 0);
    EXPECT_EQ(GameController::Life, 1);
    ASSERT_TRUE(cc.MenuLevelBar && cc.hudLevelBar);
    EXPECT_EQ(cc.MenuLevelBar->lvlTxt->GetText(), "LEVEL 7");
    EXPECT_EQ(cc.MenuLevelBar->curLvlTxt->GetText(), "7");
    // The right-hand label is the level after the current one, 7 + 1.
    EXPECT_EQ(cc.hudLevelBar->nxtLvlTxt->GetText(), "8");
    EXPECT_GT(A::LS()->boxRanges, -35.0f);  // Init laid the background boxes
    EXPECT_EQ(EventLines().back(), "start level_00007");
}

TEST_F(GameControllerTest, TapStartsTheRaceUnlessTheStartButtonIsRequired) {
    StartMain();
    A::GC()->isStartButton = true;
    // The same tap is tried twice. While the button is required it must leave the state at
    // Starting, so the second tap shows that the flag alone made the difference.
    Tap();
    EXPECT_EQ(GameController::State, GameState::Starting);
    A::GC()->isStartButton = false;
    Tap();
    EXPECT_EQ(GameController::State, GameState::Playing);
    EXPECT_TRUE(Shown(A::CC()->hud));
    EXPECT_FALSE(Shown(A::CC()->menu));
}

TEST_F(GameControllerTest, LostRaceWithoutANewBestShowsGameOverOnce) {
    StartRace();
    A::GameOver(false);
    // The first ending wins. Were either of these two calls accepted, the state, the screens or
    // IsWin checked below would change.
    A::GameOver(true);  // ignored: no longer Playing
    A::LevelCompleted();
    driver.RunFrames(2);
    EXPECT_EQ(GameController::State, GameState::GameOver);
    EXPECT_TRUE(Shown(A::CC()->gameOverUnCompleted));
    EXPECT_FALSE(Shown(A::CC()->gameOverComplete));
    EXPECT_FALSE(Shown(A::CC()->hud));
    EXPECT_FALSE(B(Data::IsWin));
    EXPECT_EQ(F(Data::Best), 0);
    auto lines = EventLines();
    EXPECT_EQ(lines.back(), "fail level_00001 0");
    // Counts failures and completions of level 1 together, so a second ending of either sort would
    // give 2. The "complete level_00000" of the first launch does not match the prefix.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](auto& l) { return l.rfind("fail", 0) == 0 || l.rfind("complete level_00001", 0) == 0; }),
              1);
}

TEST_F(GameControllerTest, LostRaceThatBeatsTheBestShowsOnlyTheNewBestScreen) {
    // Stored before the race starts so that the race ends with 12.5 against a best of 0. The score
    // then moves to Best and is reset to 0, and the event carries it as the whole number 12.
    engine::Store::Current().SetFloat("Score", 12.5f);
    StartRace();
    A::GameOver(false);
    driver.RunFrames(2);
    EXPECT_TRUE(Shown(A::CC()->newBest));
    EXPECT_FALSE(Shown(A::CC()->gameOverComplete));
    EXPECT_FALSE(Shown(A::CC()->gameOverUnCompleted));
    EXPECT_EQ(F(Data::Best), 12.5f);
    EXPECT_EQ(F(Data::Score), 0);
    EXPECT_EQ(EventLines().back(), "fail level_00001 12");

    // With the new-best screen switched off the game-over screen shows the stored best.
    engine::Store::Current().SetFloat("Score", 20.0f);
    engine::SceneManager::LoadScene("Main");
    driver.RunFrames(1);
    // Set after the load, since the new scene brings a new controller and flags set on the old one
    // are lost with it.
    A::GC()->isNewBest = false;
    A::GC()->isStartButton = false;
    Tap();
    A::GameOver(true);
    driver.RunFrames(2);
    EXPECT_TRUE(Shown(A::CC()->gameOverComplete));
    // 20 beats the stored 12.5, so the best is updated even though its own screen is switched off.
    EXPECT_EQ(TextOf(A::CC()->gameOverComplete->best), "BEST 20");
}

TEST_F(GameControllerTest, WonRaceAtLevelFourStoresLevelFive) {
    engine::Store::Current().SetInt("Level", 4);
    StartRace();
    A::LevelCompleted();
    driver.RunFrames(2);
    EXPECT_EQ(GameController::State, GameState::LevelCompleted);
    EXPECT_EQ(I(Data::Level), 5);
    // The store moves on to 5 while the running level stays 4, which lets the screen and the event
    // name the level just won.
    EXPECT_EQ(GameController::Level, 4);
    EXPECT_TRUE(B(Data::IsWin));
    EXPECT_TRUE(Shown(A::CC()->levelCompleted));
    EXPECT_EQ(TextOf(A::CC()->levelCompleted->level), "LEVEL 4");
    EXPECT_EQ(EventLines().back(), "complete level_00004 0");
}

TEST_F(GameControllerTest, QuitStoresAZeroScore) {
    engine::Store::Current().SetFloat("Score", 9);
    StartMain();
    // Quits while paused, so the check for 1 shows that quitting also restores the time scale.
    engine::Time::SetTimeScale(0);
    engine.Quit();
    EXPECT_EQ(F(Data::Score), 0);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
}

TEST_F(GameControllerTest, VarTimeSetLetsTheLaterRequestWin) {
    struct Timed : MB {
        VarTime<int> speed{1, 0};
        // The setter finds its target by name, so the field has to be registered in this table.
        const engine::FieldTable* GetFieldTable() const override {
            static const engine::FieldTable t = engine::FieldTable::Of<Timed>().Add("speed", &Timed::speed);
            return &t;
        }
    };
    StartMain();
    Timed& t = engine::GameObject::Create("timed").AddComponent<Timed>();
    VarTime<int>::Set(t, "speed", 10, 1.0f);
    driver.RunSeconds(0.5);
    // The first request would fire at 1.0 s; this one, made at 0.5 s, replaces it and is due at
    // 1.5 s. At 1.4 s the value is therefore still 1, neither 10 nor 20, and by 1.6 s it is 20.
    VarTime<int>::Set(t, "speed", 20, 1.0f);
    driver.RunSeconds(0.9);
    EXPECT_EQ(t.speed.value, 1);  // the first request was cancelled by the second
    driver.RunSeconds(0.2);
    EXPECT_EQ(t.speed.value, 20);
    EXPECT_NEAR(t.speed.time, 1.5f, 0.05f);

    engine::LogCapture log;
    VarTime<int>::Set(t, "nope", 1, 0.1f);
    driver.RunFrames(1);
    // A single frame is far shorter than the 0.1 s delay, so an unknown name is reported without
    // waiting for the value to fall due.
    EXPECT_EQ(log.Count(engine::LogKind::Error), 1);
}

TEST_F(GameControllerTest, WinningTheLastLevelOfAnEditedStoreSaturates) {
    engine::Store::Current().SetInt("Level", INT_MAX);
    StartRace();
    // The stored INT_MAX is already clamped on loading, and adding one for the win stops at the
    // same bound.
    EXPECT_EQ(GameController::Level, kMaxLevel);
    A::LevelCompleted();
    EXPECT_EQ(I(Data::Level), kMaxLevel);
    // A win is ignored unless the state is Playing, so it has to be put back before the second
    // one.
    GameController::State = GameState::Playing;
    GameController::Level = INT_MAX;  // as the settings panel may set it
    A::LevelCompleted();
    EXPECT_EQ(I(Data::Level), kMaxLevel);
}

TEST(CoinCounterTest, CountsToTheBalanceWithinHalfASecond) {
    // One step covers a tenth of the gap at 60 frames a second: 0 to 60 moves 6, and 100 to 40
    // moves down 6 to 94. For a gap of 5 the tenth is half a coin, so the minimum of one applies.
    // A zero or NaN time leaves the count alone, and 5 s goes straight to the balance without
    // passing it.
    const struct {
        int shown, coin;
        float dt;
        int want;
    } cases[] = {
        {0, 60, 1 / 60.0f, 6},    // a tenth of the gap a frame
        {0, 5, 1 / 60.0f, 1},     // at least one coin a frame
        {59, 60, 1 / 60.0f, 60},  // the last step lands on the balance
        {100, 40, 1 / 60.0f, 94}, // down after a purchase
        {7, 7, 1 / 60.0f, 7},
        {3, 9, 0, 3},             // no time, no change
        {3, 9, NAN, 3},
        {0, 9, 5, 9},             // a long frame lands at once
    };
    for (auto& c : cases)
        EXPECT_EQ(GameController::CountedCoin(c.shown, c.coin, c.dt), c.want) << c.shown << " to " << c.coin;
    // The widest gap moves part of the way, without overflowing.
    const int far = GameController::CountedCoin(-2147483647 - 1, 2147483647, 1 / 60.0f);
    // The gap is 2^32 - 1, too wide for an int. A tenth is about 429 million, which leads to
    // roughly -1718 million: above this bound and still below zero.
    EXPECT_GT(far, -2147483647 - 1 + 400000000);
    EXPECT_LT(far, 0);
    int shown = 0, frames = 0;
    // The cap of 100 frames keeps a counter that never arrives from hanging the test; 30 frames
    // are the half second allowed.
    for (; shown != 50 && frames < 100; ++frames) shown = GameController::CountedCoin(shown, 50, 1 / 60.0f);
    EXPECT_LE(frames, 30);
}
