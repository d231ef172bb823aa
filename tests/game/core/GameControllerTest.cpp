#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "game/core/A.h"
#include "game/track/LevelSpawner.h"
#include "game/ui/CanvasController.h"
#include "tests/game/core/GameFixture.h"

using ExtensionTypeCast::B;
using ExtensionTypeCast::F;
using ExtensionTypeCast::I;
using Screen = CanvasController::Screen;

namespace {

class GameControllerTest : public GameFixture {
protected:
    void Tap() {
        engine::ScriptedInput::Tap({270, 480});
        driver.RunFrames(1);
    }
    void StartRace() {
        StartMain();
        Tap();
        ASSERT_EQ(GameController::State, GameState::Playing);
    }
};

}  // namespace

TEST_F(GameControllerTest, FirstLaunchSendsTheLevelZeroPairOnce) {
    StartMain();
    EXPECT_EQ(GameController::State, GameState::Starting);
    EXPECT_EQ(EventLines(), (std::vector<std::string>{"start level_00000", "complete level_00000",
                                                       "start level_00001"}));
    engine::SceneManager::LoadScene("Main");  // next race: only its own start
    driver.RunFrames(1);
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
    EXPECT_EQ(A::CC()->hudCoin, 42);
    EXPECT_EQ(A::CC()->hudBest, 3.5f);
    EXPECT_EQ(A::CC()->levelBarLevel, 7);
    EXPECT_EQ(A::LS()->initCount, 1);
    EXPECT_EQ(EventLines().back(), "start level_00007");
}

TEST_F(GameControllerTest, TapStartsTheRaceUnlessTheStartButtonIsRequired) {
    StartMain();
    A::GC()->isStartButton = true;
    Tap();
    EXPECT_EQ(GameController::State, GameState::Starting);
    A::GC()->isStartButton = false;
    Tap();
    EXPECT_EQ(GameController::State, GameState::Playing);
    EXPECT_EQ(A::CC()->screen, Screen::Hud);
}

TEST_F(GameControllerTest, LostRaceWithoutANewBestShowsGameOverOnce) {
    StartRace();
    A::GameOver(false);
    A::GameOver(true);  // ignored: no longer Playing
    A::LevelCompleted();
    driver.RunFrames(2);
    EXPECT_EQ(GameController::State, GameState::GameOver);
    EXPECT_EQ(A::CC()->screen, Screen::GameOverUnCompleted);
    EXPECT_FALSE(B(Data::IsWin));
    EXPECT_EQ(F(Data::Best), 0);
    auto lines = EventLines();
    EXPECT_EQ(lines.back(), "fail level_00001 0");
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](auto& l) { return l.rfind("fail", 0) == 0 || l.rfind("complete level_00001", 0) == 0; }),
              1);
}

TEST_F(GameControllerTest, LostRaceThatBeatsTheBestShowsOnlyTheNewBestScreen) {
    engine::Store::Current().SetFloat("Score", 12.5f);
    StartRace();
    A::GameOver(false);
    driver.RunFrames(2);
    EXPECT_EQ(A::CC()->screen, Screen::NewBest);
    EXPECT_EQ(F(Data::Best), 12.5f);
    EXPECT_EQ(F(Data::Score), 0);
    EXPECT_EQ(EventLines().back(), "fail level_00001 12");

    // With the new-best screen switched off the game-over screen shows the stored best.
    engine::Store::Current().SetFloat("Score", 20.0f);
    engine::SceneManager::LoadScene("Main");
    driver.RunFrames(1);
    A::GC()->isNewBest = false;
    Tap();
    A::GameOver(true);
    driver.RunFrames(2);
    EXPECT_EQ(A::CC()->screen, Screen::GameOverComplete);
    EXPECT_EQ(A::CC()->resultBest, 20.0f);
}

TEST_F(GameControllerTest, WonRaceAtLevelFourStoresLevelFive) {
    engine::Store::Current().SetInt("Level", 4);
    StartRace();
    A::LevelCompleted();
    driver.RunFrames(2);
    EXPECT_EQ(GameController::State, GameState::LevelCompleted);
    EXPECT_EQ(I(Data::Level), 5);
    EXPECT_EQ(GameController::Level, 4);
    EXPECT_TRUE(B(Data::IsWin));
    EXPECT_EQ(A::CC()->screen, Screen::LevelCompleted);
    EXPECT_EQ(A::CC()->resultLevel, 4);
    EXPECT_EQ(EventLines().back(), "complete level_00004 0");
}

TEST_F(GameControllerTest, QuitStoresAZeroScore) {
    engine::Store::Current().SetFloat("Score", 9);
    StartMain();
    engine::Time::SetTimeScale(0);
    engine.Quit();
    EXPECT_EQ(F(Data::Score), 0);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
}

TEST_F(GameControllerTest, VarTimeSetLetsTheLaterRequestWin) {
    struct Timed : MB {
        VarTime<int> speed{1, 0};
        const engine::FieldTable* GetFieldTable() const override {
            static const engine::FieldTable t = engine::FieldTable::Of<Timed>().Add("speed", &Timed::speed);
            return &t;
        }
    };
    StartMain();
    Timed& t = engine::GameObject::Create("timed").AddComponent<Timed>();
    VarTime<int>::Set(t, "speed", 10, 1.0f);
    driver.RunSeconds(0.5);
    VarTime<int>::Set(t, "speed", 20, 1.0f);
    driver.RunSeconds(0.9);
    EXPECT_EQ(t.speed.value, 1);  // the first request was cancelled by the second
    driver.RunSeconds(0.2);
    EXPECT_EQ(t.speed.value, 20);
    EXPECT_NEAR(t.speed.time, 1.5f, 0.05f);

    engine::LogCapture log;
    VarTime<int>::Set(t, "nope", 1, 0.1f);
    driver.RunFrames(1);
    EXPECT_EQ(log.Count(engine::LogKind::Error), 1);
}
