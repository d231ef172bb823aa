// The car behaviour in a small scene: mounting, grading, the finish, bumper
// levels and the wheel geometry as the physics wheels see it.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Haptics.h"
#include "game/car/Bumper.h"
#include "game/car/PlayerCollider.h"
#include "game/car/WheelCol.h"
#include "tests/game/car/CarScene.h"

using namespace cartest;

namespace {

Rigidbody& Body(Player* p) { return *p->GetGameObject().GetComponent<Rigidbody>(); }

// Relies on the car template's order: the third child of the car is the group of wheel holders,
// and its first four children are the holders. Reordering the template would send these tests to
// other objects.
std::vector<Transform*> Holders(Player* p) {
    std::vector<Transform*> out;
    Transform* group = p->GetTransform().GetChild(2);
    for (int i = 0; i < 4; ++i) out.push_back(group->GetChild(i));
    return out;
}

Collider& ColliderOf(const char* name) {
    GameObject* go = GameObject::Find(name);
    EXPECT_NE(go, nullptr) << name;
    return *go->GetComponent<Collider>();
}

// A trigger placed 50 below the road, out of reach of both cars. Tests hand its collider to
// OnTriggerEnter themselves, so the moment of contact is exact.
GameObject& Sign(const std::string& name, const char* tag) {
    GameObject& go = GameObject::Create(name);
    go.SetTag(tag);
    go.GetTransform().SetPosition({0, -50, 0});
    go.AddComponent<BoxCollider>().SetTrigger(true);
    return go;
}

}  // namespace

// The first tile is kind 1, so both cars are given the dirt set by the game itself. The static
// first-tile flag is used up in doing so, which keeps later tiles from mounting a set on their
// own.
TEST_F(CarScene, FirstTileMountsBothCarsWithoutGrading) {
    Build(7, {1, 3, 2});
    driver.RunFrames(2);
    EXPECT_EQ(player->WheelType, "DirtTile");
    EXPECT_EQ(rival->WheelType, "DirtTile");
    EXPECT_TRUE(player->boolFirst);
    EXPECT_FALSE(LevelSpawner::BoolFirstTile);
    EXPECT_FALSE(player->Texts->ActiveSelf());  // the first mount is not graded
    for (Transform* h : Holders(player)) {
        ASSERT_EQ(h->ChildCount(), 1);
        // Finding the text at position 0 is a prefix test, so anything appended to the model's
        // name does not matter.
        EXPECT_EQ(h->GetChild(0)->GetGameObject().Name().rfind("DirtTire", 0), 0u);
    }
}

TEST_F(CarScene, MountingTwiceInAFrameLeavesOneModelPerHolderAndGradesEachTime) {
    Build(7, {0, 1, 2});
    // Gives the cars time to drop onto the tile, so the sensors report a tile before the swap is
    // graded.
    driver.RunFrames(30);
    Go();
    driver.RunFrames(10);
    player->DirtWheel();
    player->BlackWheel();
    auto holders = Holders(player);
    for (size_t i = 0; i < holders.size(); ++i) {
        // Read before another frame runs: the newest model must already be the first child, even
        // if the models it replaces have not yet left the holder.
        Transform* model = holders[i]->GetChild(0);
        EXPECT_EQ(model->GetGameObject().Name().rfind("NewTire", 0), 0u);
        // Mirrored side rolled over.
        EXPECT_NEAR(model->EulerAngles().z, i % 2 ? 180 : 0, 1.0f) << i;
    }
    // The count is checked a frame later, once replaced models have been cleared away.
    driver.RunFrames(1);
    for (Transform* h : holders) EXPECT_EQ(h->ChildCount(), 1);
    // On asphalt with both sensors on it: graded late.
    EXPECT_TRUE(player->Texts->ActiveSelf());
    // Child 3 is the label for a late swap. Child 4 must stay hidden, so that two grades are not
    // shown on top of each other.
    EXPECT_TRUE(player->Texts->GetTransform().GetChild(3)->GetGameObject().ActiveSelf());
    EXPECT_FALSE(player->Texts->GetTransform().GetChild(4)->GetGameObject().ActiveSelf());
}

TEST_F(CarScene, StairsKeepTheMassLiftTheCarAndHighlightNothing) {
    Build(7, {0, 1, 2});
    MakeButtons();
    driver.RunFrames(2);
    Go();  // racing: on the menu the start pose holds the car where it starts
    player->DirtWheel();
    EXPECT_TRUE(Green(1, 1));
    // An unusual mass, different from the 1500 that the ice set writes below, so it is plain
    // whether a swap touched it.
    Body(player).SetMass(900);
    float y = Body(player).Position().y;
    player->StairsWheel();
    EXPECT_EQ(Body(player).Mass(), 900);
    EXPECT_EQ(player->WheelType, "StairTile");
    driver.RunFrames(2);  // the lift lands with the next physics step
    EXPECT_NEAR(Body(player).Position().y, y + 1, 0.05f);
    EXPECT_TRUE(Green(1, 1));  // unchanged
    player->IceWheel();
    // The ice set writes its own mass, so the 900 kept by the stairs is gone, and the highlight
    // moves from the second holder to the third.
    EXPECT_EQ(Body(player).Mass(), 1500);
    EXPECT_FALSE(Green(1, 1));
    EXPECT_TRUE(Green(2, 2));
}

// With two kinds on offer, the first belongs to the left holder, index 0, and the second to the
// right one, index 2; the middle holder is passed over. Kinds 0 and 1 therefore light Green(0, 0)
// and Green(2, 1).
TEST_F(CarScene, TwoButtonLevelsHighlightTheOuterButtons) {
    Build(2, {0, 1});
    MakeButtons();
    LevelSpawner::a = 0;
    LevelSpawner::b = 1;
    player->DirtWheel();
    EXPECT_TRUE(Green(2, 1));
    EXPECT_FALSE(Green(0, 0));
    player->BlackWheel();
    EXPECT_TRUE(Green(0, 0));
    EXPECT_FALSE(Green(2, 1));
    player->IceWheel();  // not offered: nothing changes
    EXPECT_TRUE(Green(0, 0));
    rival->DirtWheel();  // the rival has no buttons
    EXPECT_TRUE(Green(0, 0));
}

TEST_F(CarScene, WrongWheelTakesTheFirstOtherKindOfTheLevel) {
    struct Case {
        std::vector<int> abc;
        int m;
        const char* want;
    } cases[] = {{{0, 3, 5}, 0, "SnowTile"}, {{0, 3, 5}, 3, "BlackTile"}, {{2, 2, 2}, 2, "DirtTile"}};
    Build(7, {1});
    for (auto& k : cases) {
        ls->abc = k.abc;
        // Starts each case from dirt, so a case that mounts nothing is recognised by dirt still
        // being there.
        rival->DirtWheel();
        rival->wrongWheel(k.m);
        EXPECT_EQ(rival->WheelType, k.want) << k.m;  // all equal: nothing mounted
    }
    // 9 is not a kind, so the rival keeps the dirt set left by the last case.
    rival->SetwrongWheel(9);
    EXPECT_EQ(rival->WheelType, "DirtTile");
}

// On level 1 the rival gets no skin and its skill is 1 / 2 rounded down, 0. Giving it a skin
// afterwards has to turn the main colour white as well, or the rival's own colour would tint the
// texture.
TEST_F(CarScene, RivalOnLevelOneWearsItsPlainColour) {
    Build(1, {0, 1});
    driver.RunFrames(1);
    EXPECT_EQ(rival->CarModel_Mat->MainTexture(), nullptr);
    EXPECT_EQ(rival->CarModel_Mat->GetMainColor(), rival->BotColor);
    EXPECT_EQ(rival->BotSkillLVL, 0);
    rival->GetCarSkin(Skins()[3]);
    EXPECT_EQ(rival->CarModel_Mat->MainTexture(), Skins()[3]);
    EXPECT_EQ(rival->CarModel_Mat->GetMainColor(), Color::white);
}

// The order of the two calls is the order of arrival. The rival is first here, so the player's
// later crossing counts as a loss and must not take the win back.
TEST_F(CarScene, FinishOrderDecidesWhoWins) {
    Build(7, {0});
    driver.RunFrames(2);
    Go();
    Collider& line = ColliderOf("FinishLine");
    rival->OnTriggerEnter(line);
    EXPECT_TRUE(ls->IsBotWin);
    player->OnTriggerEnter(line);
    EXPECT_TRUE(player->IsPlayerLose);
    EXPECT_TRUE(ls->IsBotWin);
    rival->OnTriggerEnter(line);  // a second collider of the rival: still the rival's win
    EXPECT_TRUE(ls->IsBotWin);
}

// The reverse order: once the player has crossed first, the rival's crossing may not set either
// losing flag.
TEST_F(CarScene, RivalSecondLeavesThePlayersWin) {
    Build(7, {0});
    driver.RunFrames(2);
    Go();
    Collider& line = ColliderOf("FinishLine");
    player->OnTriggerEnter(line);
    rival->OnTriggerEnter(line);
    EXPECT_FALSE(player->IsPlayerLose);
    EXPECT_FALSE(ls->IsBotWin);
}

TEST_F(CarScene, MultiplierTilesAndHintsReadTheirNames) {
    Build(7, {0});
    engine::LogCapture log;
    player->OnTriggerEnter(ColliderOf("3"));
    // The latest tile replaces the one before, so the multiplier is that of the farthest tile
    // reached, not a sum.
    player->OnTriggerEnter(ColliderOf("4"));
    EXPECT_EQ(player->FinMulti, 4);
    // A name that is not a plain number is logged as an error and the last good value stays.
    player->OnTriggerEnter(*Sign("x4", "FinMulti").GetComponent<Collider>());
    EXPECT_EQ(player->FinMulti, 4);
    EXPECT_TRUE(log.Contains(LogKind::Error, "x4"));
    rival->OnTriggerEnter(*Sign("3", "BumperHint").GetComponent<Collider>());
    EXPECT_EQ(rival->BumpTypeForBot, 3);
    // All digits, but above the limit of 1000 for names, so it is refused in the same way and hint
    // 3 stays.
    rival->OnTriggerEnter(*Sign("5000", "BumperHint").GetComponent<Collider>());
    EXPECT_EQ(rival->BumpTypeForBot, 3);
    EXPECT_TRUE(log.Contains(LogKind::Error, "5000"));
}

// The finish is set up by hand: over the line, braking and standing still. The reward is 10 coins
// for each step of the multiplier, so 5 pays 50.
TEST_F(CarScene, AWonRaceStopsThenPaysTheMultiplierOnce) {
    Build(7, {0});
    driver.RunFrames(2);
    Go();
    const int coins = GameController::Coin;
    player->hitFinish = true;
    player->IsBrake = true;
    player->FinMulti = 5;
    Body(player).SetVelocity(Vector3::zero);
    // Many more frames than the payment needs: if it were repeated every frame, the total would be
    // far above 50.
    driver.RunFrames(30);
    EXPECT_EQ(GameController::State, GameState::LevelCompleted);
    EXPECT_EQ(GameController::Coin, coins + 50);
    // The stored total must match the one in memory, or the coins would be lost at the next start.
    EXPECT_EQ(ExtensionTypeCast::I(Data::Coin), coins + 50);
    EXPECT_TRUE(player->IscoinAdded);
}

TEST_F(CarScene, ArrivingSecondEndsInGameOverWithoutCoins) {
    Build(7, {0});
    driver.RunFrames(2);
    Go();
    const int coins = GameController::Coin;
    // The rival is marked as finished before the player touches the line, so that touch is a
    // second place. The multiplier of 5 set below must then pay nothing.
    rival->hitFinish = true;
    player->OnTriggerEnter(ColliderOf("FinishLine"));
    player->IsBrake = true;
    player->FinMulti = 5;
    Body(player).SetVelocity(Vector3::zero);
    driver.RunFrames(30);
    EXPECT_EQ(GameController::State, GameState::GameOver);
    EXPECT_EQ(GameController::Coin, coins);
    EXPECT_FALSE(player->IscoinAdded);
}

// A full race under physics, with nothing set by hand after the start. It ties driving, finish,
// braking and payment together, so a change to torque, boost or braking can move the final tile
// and fail here.
TEST_F(CarScene, AWholeRaceOnTheFirstSetEndsOnTheMultiplierTiles) {
    Build(7, {0, 0});  // one kind: nothing to swap
    driver.RunFrames(2);
    Go();
    const int coins = GameController::Coin;
    driver.RunSeconds(40);
    EXPECT_TRUE(player->hitFinish);
    EXPECT_TRUE(player->IsBrake);
    EXPECT_GE(player->FinMulti, 1);
    EXPECT_LE(player->FinMulti, 10);
    // The number of boost effects alive at once is bounded, however long the finish run lasts.
    EXPECT_LE(player->LiveBoosts(), CarRules::kMaxBoosts);
    // Both cars keep the right set all the way and finish close together:
    // the player's is over the line first, brakes and stops on tile 5. A
    // change that moves where it stops names itself here.
    EXPECT_EQ(GameController::State, GameState::LevelCompleted);
    EXPECT_FALSE(player->IsPlayerLose);
    EXPECT_FALSE(ls->IsBotWin);
    EXPECT_TRUE(rival->hitFinish) << "the rival finished too";
    EXPECT_EQ(player->FinMulti, 5);
    EXPECT_EQ(GameController::Coin, coins + 10 * player->FinMulti);
}

TEST_F(CarScene, WrongSetOnSoftGroundSinksOnceBothSensorsAreOnIt) {
    Build(7, {1, 1});
    // Clears the first-tile flag, so the game does not mount dirt by itself and hide the wrong set
    // under test.
    LevelSpawner::BoolFirstTile = false;
    driver.RunFrames(2);
    player->BlackWheel();
    Go();
    driver.RunFrames(30);
    // Both sensors must be on dirt first; until then the verdict is held and the wheel keeps its
    // full radius.
    EXPECT_EQ(player->WheelSphereCols[0]->ColyTile, "DirtTile");
    EXPECT_EQ(player->WheelSphereCols[2]->ColyTile, "DirtTile");
    EXPECT_FALSE(player->isRightWheel);
    EXPECT_FLOAT_EQ(player->wheels[0].collider->Radius(), 0.15f);
    // The drive falls from 1.15 to 0.1 of its power, so a sunk car is slow as well as low.
    EXPECT_EQ(player->RightWheelSpeed, CarRules::kWrongFactor);
    // The right set must lift the wheel out again within a few frames, with no trace of the wrong
    // one.
    player->DirtWheel();
    driver.RunFrames(5);
    EXPECT_FLOAT_EQ(player->wheels[0].collider->Radius(), 0.6f);
    EXPECT_TRUE(player->isRightWheel);
}

// On stairs the car moves at about 10, a speed of its own. The larger radius of 0.95 belongs to
// the stair set while it is the right one.
TEST_F(CarScene, StairsClimbAtTheirOwnSpeedOnStairs) {
    Build(7, {CarRules::kStairs, CarRules::kStairs});
    driver.RunFrames(2);
    EXPECT_EQ(player->WheelType, "StairTile");
    Go();
    driver.RunFrames(120);
    EXPECT_TRUE(player->isRightWheel);
    EXPECT_NEAR(Body(player).Velocity().z, 10, 0.5f);
    EXPECT_FLOAT_EQ(player->wheels[0].collider->Radius(), 0.95f);
}

TEST_F(CarScene, BumperLevelRunsAtTwelveAndHalvesInsideTheWrongObstacles) {
    Build(5, {0, 0, 0});
    // Cement in both lanes: the wood bumper of the first activation is wrong.
    GameObject& lane = GameObject::Create("Obstacles");
    content::BuildObstacleGroup(2, lane.GetTransform(), 1.5f, 60);
    driver.RunFrames(2);
    EXPECT_EQ(player->BumperType, "WoodParent");
    Go();
    float maxBefore = 0, minInside = 99;
    bool sawSnow = false;
    // Twelve seconds, enough at a speed of 12 to reach the obstacles at z 60 and pass through
    // them.
    for (int i = 0; i < 60 * 12; ++i) {
        driver.RunFrames(1);
        float vz = Body(player).Velocity().z;
        float z = player->GetTransform().Position().z;
        // Leaves out the first second and everything from z 50 on, so the maximum is that of the
        // steady run before the obstacles.
        if (z < 50 && i > 60) maxBefore = std::max(maxBefore, vz);
        if (player->HitOb) {
            minInside = std::min(minInside, vz);
            Bumper* b = player->BumperParent->GetComponentInChildren<Bumper>();
            // Latched over the whole run, as the effect need not be active in every frame spent
            // inside the group.
            sawSnow = sawSnow || (b->Snow && b->Snow->ActiveSelf());
        }
    }
    EXPECT_NEAR(maxBefore, 12, 0.3f);
    EXPECT_NEAR(minInside, 6, 0.3f);
    EXPECT_EQ(player->ObstacleType, "Cement");
    EXPECT_TRUE(sawSnow);  // the effect follows the group, not the bumper
}

// At level 1 the rival's skill is 0, so of the two draws tried, 0 counts as skilled and picks ice,
// while 1 leaves it on dirt.
TEST_F(CarScene, RivalOnLevelOneTakesTheIceSetOnlyOnADrawOfZero) {
    Build(1, {2, 2, 2});
    LevelSpawner::BoolFirstTile = false;
    driver.RunFrames(2);
    rival->DirtWheel();
    GameController::State = GameState::Playing;  // waiting for the countdown: the cars stand
    Vector3 p = rival->GetTransform().Position();
    // A lead of 10 is below the 35 that counts as far ahead, so skill decides and a draw is
    // needed.
    rival->GetTransform().SetPosition({p.x, p.y, 10});  // 10 ahead: the random zone
    driver.RunFrames(6);
    ASSERT_EQ(rival->TileCheck, "IceTile");
    struct Case {
        double r;
        const char* want;
    } cases[] = {{1, "DirtTile"}, {0, "IceTile"}};
    for (auto& k : cases) {
        engine::Random::ScopedScript draws({k.r});
        // Asks for a decision directly. The few frames run here are far short of the 1.5 s timer,
        // so no other decision uses up a draw.
        rival->ChangeWheelBool = true;
        driver.RunFrames(2);
        // The decision takes exactly one draw: with none taken one would be left over.
        EXPECT_EQ(engine::Random::ScriptLeft(), 0u) << k.r;
        EXPECT_EQ(rival->WheelType, k.want) << k.r;
        EXPECT_FALSE(rival->ChangeWheelBool);
    }
}

TEST_F(CarScene, RivalOnABumperLevelFollowsHintThreeOrKeepsItsBumper) {
    Build(5, {0, 0});
    driver.RunFrames(2);
    GameController::State = GameState::Playing;
    rival->BumpTypeForBot = 3;
    struct Case {
        std::vector<double> draws;
        const char* want;
    } cases[] = {{{0}, "Cement"}, {{1, 3}, "Cement"}, {{1, 0}, "WoodParent"}, {{0}, "Cement"}};
    for (auto& k : cases) {
        // Just below the 1.5 s at which a choice falls due, so the next frames trigger one.
        rival->TimerForBonus = 1.49f;
        engine::Random::ScopedScript draws(k.draws);
        driver.RunFrames(2);
        EXPECT_EQ(engine::Random::ScriptLeft(), 0u);
        EXPECT_EQ(rival->BumperType, k.want);
        EXPECT_TRUE(rival->BumperParent->ActiveSelf());
    }
}

TEST_F(CarScene, PedestalModeStopsEachCarOnItsOwnPedestal) {
    Build(7, {0, 0});
    ls->IsSpeedMode = false;
    GameObject& section = GameObject::Create("FinishSection");
    GameObject& mine = GameObject::Create("PlayerPedestal", &section.GetTransform());
    mine.GetTransform().SetPosition({1.5f, 0, 30});
    GameObject& theirs = GameObject::Create("BotPedestal", &section.GetTransform());
    theirs.GetTransform().SetPosition({-1.5f, 0, 60});
    // The cars look for their pedestals under this transform, so it has to be set before the race
    // begins.
    ls->finish = Ref<Transform>(&section.GetTransform());
    driver.RunFrames(2);
    Go();
    player->hitFinish = true;
    rival->hitFinish = true;
    Body(player).SetVelocity({0, 0, 10});
    // Stops at the first frame on the pedestal, so the position below is the stopping point; the
    // cap of 600 frames ends the loop if the car never arrives.
    for (int i = 0; i < 600 && !player->IsPlayerOnPed; ++i) driver.RunFrames(1);
    ASSERT_TRUE(player->IsPlayerOnPed);
    float z = Body(player).Position().z;
    EXPECT_GE(z, 30);
    EXPECT_LE(z, 30.85f + 0.2f);  // stopped within a step of the pedestal's 0.85
    // The rival's pedestal stands 30 farther on, so one car's arrival must not count for the
    // other.
    EXPECT_FALSE(rival->IsBotOnPed);
    EXPECT_EQ(GameController::State, GameState::Playing);  // the finish behaviour decides, not the car
}

TEST_F(CarScene, MountingTheMountedSetAgainReplacesTheModelsAndGradesAgain) {
    Build(7, {0, 1, 2});
    driver.RunFrames(30);
    Go();
    driver.RunFrames(10);
    std::vector<GameObject*> before;
    for (Transform* h : Holders(player)) before.push_back(&h->GetChild(0)->GetGameObject());
    // Hidden by hand, so that its return proves the second mount was graded too.
    player->Texts->SetActive(false);
    player->BlackWheel();
    EXPECT_TRUE(player->Texts->ActiveSelf());
    auto holders = Holders(player);
    // Compared by address: the name would be the same for an old and a new asphalt wheel.
    for (size_t i = 0; i < holders.size(); ++i) EXPECT_NE(&holders[i]->GetChild(0)->GetGameObject(), before[i]);
    EXPECT_EQ(player->WheelType, "BlackTile");
}

// A car waiting for the race rests where it stands, on any terrain with any
// wheel set: held at its start pose on the menu, on its wheels through the
// countdown (sunk where a set sinks, never through the road), and frozen
// while paused.
struct RestingCar : CarScene, ::testing::WithParamInterface<int> {};

TEST_P(RestingCar, OnEveryTerrainWithEverySet) {
    const int kind = GetParam();
    Build(7, {kind, kind});
    driver.RunFrames(2);
    auto y = [&] { return Body(player).Position().y; };
    // Covers every set on the terrain given by the parameter, matching or not, since a sinking set
    // and a lifting one rest at different heights.
    for (int set = 0; set < CarRules::kKinds; ++set) {
        GameController::State = GameState::Starting;
        player->MountKind(set);
        // One second to take its pose, then nine more in which it may not creep.
        driver.RunSeconds(1);
        const float menu = y();
        driver.RunSeconds(9);
        EXPECT_NEAR(y(), menu, 1e-4f) << "menu, set " << set << " on kind " << kind;
        // A car held in place while gravity still adds to its velocity would look still here and
        // then shoot downwards on release; the velocity gives that away.
        EXPECT_GT(Body(player).Velocity().y, -0.5f) << "menu, set " << set << " on kind " << kind;

        GameController::State = GameState::Playing;  // the countdown: IsGo not yet set
        // Without the hold the car now stands on its wheels, so it gets three seconds to sink or
        // rise with the new set before its height is taken as settled.
        driver.RunSeconds(3);
        const float settled = y();
        driver.RunSeconds(7);
        EXPECT_NEAR(y(), settled, 0.01f) << "countdown, set " << set << " on kind " << kind;
        EXPECT_GT(y(), -0.25f) << "countdown, set " << set << " on kind " << kind << ": through the road";

        GameController::State = GameState::Pause;
        Time::SetTimeScale(0);
        const float paused = y();
        driver.RunSeconds(5);
        // Exact equality, as no physics step may run at all while the time scale is 0.
        EXPECT_EQ(y(), paused) << "paused, set " << set << " on kind " << kind;
        // The time scale is global: left at 0 it would freeze the next round of this loop.
        Time::SetTimeScale(1);
    }
}

// The range leaves out its end, so the terrains are kinds 0 to 5.
INSTANTIATE_TEST_SUITE_P(Kinds, RestingCar, ::testing::Range(0, 6));

TEST_F(CarScene, TheRivalFirstOverTheLineDecidesThePlayersRaceAtOnce) {
    Build(7, {0, 0});
    driver.RunFrames(2);
    Go();
    driver.RunFrames(10);
    rival->OnTriggerEnter(ColliderOf("FinishLine"));
    EXPECT_TRUE(ls->IsBotWin);
    // The loss is fixed as soon as the rival crosses, though the state changes later. Code that
    // needs to know the outcome should read the flag, not the state.
    EXPECT_TRUE(player->IsPlayerLose);
    EXPECT_EQ(GameController::State, GameState::Playing);  // a beat to see the rival cross
    // The tenth of a second on top keeps the check clear of the exact end of the beat.
    driver.RunSeconds(CarRules::kLostBeat + 0.1f);
    EXPECT_EQ(GameController::State, GameState::GameOver);
    // The race ended without the player reaching the line.
    EXPECT_FALSE(player->hitFinish);
}

TEST_F(CarScene, ACarOffTheEndOfTheStripStillGetsItsResult) {
    Build(7, {0});
    driver.RunFrames(2);
    Go();
    const int coins = GameController::Coin;
    player->hitFinish = true;
    player->isCorRunning = true;
    player->FinMulti = 10;
    // Past the strip's end, falling fast: it never stands still on the road.
    Body(player).MovePosition({1.5f, -10, 400});
    Body(player).SetVelocity({0, -20, 30});
    // Three frames are enough, so the result does not wait for the car to stop: at this speed it
    // never would. The multiplier reached before still pays, 10 x 10 = 100.
    driver.RunFrames(3);
    EXPECT_EQ(GameController::State, GameState::LevelCompleted);
    EXPECT_EQ(GameController::Coin, coins + 100);
}

// The vibration setting is felt: a tick for a right set, a strong buzz for
// a wrong one, a pattern at the finish; nothing when it is switched off.
TEST_F(CarScene, SwapsAndTheFinishAreFelt) {
    Build(7, {0, 1, 2});
    driver.RunFrames(30);
    Go();
    driver.RunFrames(10);
    engine::Haptics& h = engine::Haptics::Current();
    // Drops what the first mount and the start may have asked for, so the counts below belong to
    // the swaps alone.
    h.ClearRequests();
    player->BlackWheel();  // right on asphalt
    player->BlackWheel();
    EXPECT_EQ(player->streak, 2);
    player->DirtWheel();   // wrong: the streak ends
    EXPECT_EQ(player->streak, 0);
    // The streak counts right swaps in a row, while marks counts graded swaps of either kind: two
    // right and one wrong make 3.
    EXPECT_EQ(player->marks, 3);
    ASSERT_EQ(h.Requests().size(), 3u);
    EXPECT_EQ(h.Requests()[0].pattern, std::vector<long long>{10});
    EXPECT_EQ(h.Requests()[2].pattern, std::vector<long long>{20});
    h.ClearRequests();
    player->BlackWheel();
    player->DirtWheel();
    // The same pair again, starting from a broken streak: the strength depends on right or wrong,
    // not on what came before.
    ASSERT_EQ(h.Requests().size(), 2u);
    EXPECT_EQ(h.Requests()[0].pattern, std::vector<long long>{10});
    EXPECT_EQ(h.Requests()[1].pattern, std::vector<long long>{20});
    player->OnTriggerEnter(ColliderOf("FinishLine"));
    // The finish adds one request to the two swaps, and it is the one marked as a pattern.
    ASSERT_EQ(h.Requests().size(), 3u);
    EXPECT_TRUE(h.Requests()[2].isPattern);
    // Switched off, a right swap must not even file a request, so the setting is honoured before
    // the haptics are called.
    GameController::IsVibration = false;
    h.ClearRequests();
    player->BlackWheel();
    EXPECT_TRUE(h.Requests().empty());
}
