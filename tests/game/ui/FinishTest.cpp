/*
 * Plays the end of a race in a running game and checks who is rewarded and how the pedestals look.
 * Each test sets an arrival flag on a car, runs frames, and then reads the game state, the coins,
 * and the pedestals' dressing and height. The order of the flags decides the outcome: the first
 * arrival is dressed as winner and rises to 22, the second as runner-up to 21. A race that was
 * already lost gives neither dressing nor coins.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/car/Player.h"
#include "game/core/A.h"
#include "game/track/Finish.h"
#include "game/track/LevelSpawner.h"
#include "game/ui/CanvasController.h"
#include "tests/game/core/GameFixture.h"

// The result stays between 0 and the height: 21.995 + 0.01 is cut to 22, 30 drops to 21 at once,
// and -1 comes up to 0.
TEST(FinishRulesTest, PedestalsRiseByOneStepToTheirHeight) {
    const struct {
        float y, height, after;
    } cases[] = {{0, 22, 0.01f}, {21.995f, 22, 22}, {30, 21, 21}, {-1, 21, 0}, {5, 0, 0}};
    for (auto& c : cases) EXPECT_FLOAT_EQ(RaisedY(c.y, c.height), c.after) << c.y << " " << c.height;
}

namespace {

class FinishTest : public GameFixture {
protected:
    void SetUp() override {
        StartMain();
        A::LS()->IsSpeedMode = false;
        A::CC()->levelCompleted->time = 0;  // stay on the finished level
        A::CC()->Play();
        driver.RunFrames(1);
        // The tests depend on a race in progress; without it an arrival would be judged in the
        // wrong state.
        ASSERT_EQ(GameController::State, GameState::Playing);
        // The finish tile's own podium stands aside: these pedestals are the test's.
        for (Finish* own : engine::FindObjectsOfType<Finish>(true)) own->SetEnabled(false);
        engine::GameObject& go = engine::GameObject::Create("Finish");
        // Kept inactive while the component is added and its pedestals are assigned, so that it
        // wakes with both references set.
        go.SetActive(false);
        finish = &go.AddComponent<Finish>();
        finish->PlayerPedestal = Pedestal("PlayerPedestal", go);
        finish->BotPedestal = Pedestal("BotPedestal", go);
        go.SetActive(true);
        driver.RunFrames(1);
    }
    // The order of creation matters: Dress reads child 0 as the winner's dressing and child 1 as
    // the runner-up's.
    engine::Ref<engine::GameObject> Pedestal(const char* name, engine::GameObject& parent) {
        engine::GameObject& p = engine::GameObject::Create(name, &parent.GetTransform());
        engine::GameObject::Create("Winner", &p.GetTransform());
        engine::GameObject::Create("RunnerUp", &p.GetTransform());
        return engine::Ref<engine::GameObject>(&p);
    }
    Player& Car(const engine::Ref<engine::GameObject>& ob) { return *ob->GetComponent<Player>(); }
    // "winner", "runner-up" or "" by which dressing is shown.
    std::string Dress(const engine::Ref<engine::GameObject>& ped) {
        // Both shown or both hidden gives "", so a half-done switch does not pass as a result.
        const bool w = ped->GetTransform().GetChild(0)->GetGameObject().ActiveSelf();
        const bool r = ped->GetTransform().GetChild(1)->GetGameObject().ActiveSelf();
        return w && !r ? "winner" : r && !w ? "runner-up" : "";
    }
    float Height(const engine::Ref<engine::GameObject>& ped) { return ped->GetTransform().LocalPosition().y; }

    Finish* finish = nullptr;
};

}  // namespace

TEST_F(FinishTest, PlayerFirstWinsTheLevelAndOneReward) {
    const int coins = GameController::Coin;
    Car(A::LS()->PlayerOb).IsPlayerOnPed = true;
    driver.RunFrames(10);
    EXPECT_EQ(GameController::State, GameState::LevelCompleted);
    EXPECT_EQ(GameController::Coin, coins + 100);
    // The reward must reach the store as well as the counter in memory.
    EXPECT_EQ(ExtensionData::Get<int>(Data::Coin), coins + 100);
    EXPECT_EQ(A::CC()->EndCoin->GetText(), "+100");
    EXPECT_EQ(Dress(finish->PlayerPedestal), "winner");
    Car(A::LS()->BotOb).IsBotOnPed = true;
    // Rising to 22 by 0.01 takes 2200 steps, so 3000 frames leave room to finish. They also give a
    // repeated reward time to show up in the coin check below.
    driver.RunFrames(3000);
    EXPECT_EQ(GameController::Coin, coins + 100);
    EXPECT_EQ(Dress(finish->BotPedestal), "runner-up");
    EXPECT_FLOAT_EQ(Height(finish->PlayerPedestal), 22);
    EXPECT_FLOAT_EQ(Height(finish->BotPedestal), 21);
}

TEST_F(FinishTest, RivalFirstLosesTheRaceForThePlayer) {
    const int coins = GameController::Coin;
    Car(A::LS()->BotOb).IsBotOnPed = true;
    driver.RunFrames(5);
    // The rival's arrival alone does not end the race; the game is over only once the player
    // arrives too.
    EXPECT_EQ(GameController::State, GameState::Playing);
    EXPECT_EQ(Dress(finish->BotPedestal), "winner");
    Car(A::LS()->PlayerOb).IsPlayerOnPed = true;
    driver.RunFrames(3000);
    EXPECT_EQ(GameController::State, GameState::GameOver);
    EXPECT_EQ(GameController::Coin, coins);
    EXPECT_EQ(Dress(finish->PlayerPedestal), "runner-up");
    EXPECT_FLOAT_EQ(Height(finish->PlayerPedestal), 21);
    EXPECT_FLOAT_EQ(Height(finish->BotPedestal), 22);
}

TEST_F(FinishTest, ARaceLostAnotherWayIsNotReportedAgain) {
    const int coins = GameController::Coin;
    // The loss comes before the arrival, so the finish meets a state that is no longer Playing.
    A::GameOver(true);
    Car(A::LS()->PlayerOb).IsPlayerOnPed = true;
    driver.RunFrames(50);
    EXPECT_EQ(GameController::State, GameState::GameOver);
    EXPECT_EQ(GameController::Coin, coins);
    EXPECT_EQ(A::CC()->EndCoin->GetText(), "");
    EXPECT_EQ(Dress(finish->PlayerPedestal), "");
    // The pedestal still rises, though nothing is awarded; 50 frames are enough to see movement,
    // not the full height.
    EXPECT_GT(Height(finish->PlayerPedestal), 0);
}
