/*
 * Carries a race from load to recorded result and binds the game-wide values to GameWorld. Start
 * copies the stored progress into those shared values and fills the HUD; Update then keeps the
 * coin counter and level bar current and turns a tap into the start of play or the end of a pause.
 * GameOver and LevelCompleted ask RaceRules::Outcome, and report, change State, store and open a
 * screen only when the result is recorded. Outcome is told whether State is Playing, so it has to
 * be asked before State changes.
 */
#include "game/core/GameController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/math/Mathf.h"
#include "engine/services/Analytics.h"
#include "engine/storage/Store.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/car/Player.h"
#include "game/core/A.h"
#include "game/core/GameWorld.h"
#include "game/core/RaceRules.h"
#include "game/track/LevelSpawner.h"
#include "game/ui/CanvasController.h"

using ExtensionTypeCast::B;
using ExtensionTypeCast::F;
using ExtensionTypeCast::I;

// These references are bound once to the fields of GameWorld, so assigning GameController::Coin
// writes the world's Coin, and that object has to stay in place while they are used.
GameState& GameController::State = GameWorld::Get().State;
float& GameController::Score = GameWorld::Get().Score;
float& GameController::GameTime = GameWorld::Get().GameTime;
int& GameController::Level = GameWorld::Get().Level;
int& GameController::Diamond = GameWorld::Get().Diamond;
int& GameController::Coin = GameWorld::Get().Coin;
int& GameController::Kills = GameWorld::Get().Kills;
int& GameController::Life = GameWorld::Get().Life;
int& GameController::PlayerSkinIdx = GameWorld::Get().PlayerSkinIdx;
bool& GameController::RaceAtOnce = GameWorld::Get().RaceAtOnce;
std::string& GameController::PlayerName = GameWorld::Get().PlayerName;
bool& GameController::IsVibration = GameWorld::Get().IsVibration;

// The kind of a default matters as much as its value: GameSettings::ResetData writes it onto the
// matching field, and a value of another kind is not written, hence 0.0f for a float. The style is
// an int because settings edit it as an index.
const std::map<Data, DataValue> GameController::Datas = {
    {Data::IsWin, true},
    {Data::Score, 0.0f},
    {Data::Best, 0.0f},
    {Data::Level, 1},
    {Data::Diamond, 0},
    {Data::Coin, 0},
    {Data::PlayerName, std::string("Player")},
    {Data::IsVibration, true},
    {Data::PlayerSkinIdx, 0},
    {Data::LevelIdx, -1},
    {Data::playerCol, engine::Color::FromBytes(244, 67, 54, 255)},
    {Data::followType, static_cast<int>(FollowType::HudPointer)},
};

float GameController::Best() { return F(Data::Best); }
bool GameController::IsWin() { return B(Data::IsWin); }

std::vector<engine::Color> GameController::DefaultBotCols() {
    using engine::Color;
    return {Color::FromBytes(233, 30, 99),  Color::FromBytes(156, 39, 176), Color::FromBytes(103, 58, 183),
            Color::FromBytes(63, 81, 181),  Color::FromBytes(33, 150, 243), Color::FromBytes(3, 169, 244),
            Color::FromBytes(0, 188, 212),  Color::FromBytes(0, 150, 136),  Color::FromBytes(76, 175, 80),
            Color::FromBytes(139, 195, 74), Color::FromBytes(205, 220, 57), Color::FromBytes(255, 235, 59),
            Color::FromBytes(255, 193, 7),  Color::FromBytes(255, 152, 0),  Color::FromBytes(255, 87, 34),
            Color::FromBytes(121, 85, 72),  Color::FromBytes(158, 158, 158), Color::FromBytes(96, 125, 139)};
}

std::string ProgressionName(int level) {
    // Five digits after the sign too: level -7 gives level_-00007.
    char buf[32];
    // Widened before the sign is flipped, because the lowest int has no positive counterpart in
    // int. Five digits is the least width, not a cut: 123456 gives level_123456.
    long long n = level;
    std::snprintf(buf, sizeof buf, n < 0 ? "level_-%05lld" : "level_%05lld", n < 0 ? -n : n);
    return buf;
}

void GameController::Awake() { engine::Time::SetTargetFrameRate(60); }

// The shared values are loaded before the HUD calls that show them, and OnGameStarted needs the
// loaded Level for its event. Kills and Life are not loaded; each race starts them afresh.
void GameController::Start() {
    State = GameState::Starting;
    GameTime = gameTime;
    Score = F(Data::Score);
    Coin = I(Data::Coin);
    Diamond = I(Data::Diamond);
    Level = I(Data::Level);
    IsVibration = B(Data::IsVibration);
    PlayerSkinIdx = I(Data::PlayerSkinIdx);
    shownCoin_ = Coin;
    LoadLooks();
    Kills = 0;
    Life = 1;

    CanvasController* cc = A::CC();
    cc->HudScore(Score);
    cc->HudBest(F(Data::Best));
    cc->HudCoin(Coin);
    cc->ShopCoinF(Coin);
    cc->HudDiamond(Diamond);
    cc->HudKills(Kills);
    cc->HudLife(Life);
    cc->HudLevelBar(Level, 0, 0, "", 1);
    cc->MenuLevelBarF(Level, 0, 0, "", 1);

    A::LS()->Init();
    OnGameStarted();
}

void GameController::LoadLooks() {
    // Only a saved choice: without one the scene's own values stand.
    const engine::KeyValueStore& store = engine::Store::Current();
    if (store.HasKey(DataName(Data::playerCol))) playerCol = ExtensionTypeCast::Col(Data::playerCol);
    if (store.HasKey(DataName(Data::followType))) followType = static_cast<FollowType>(I(Data::followType));
}

int GameController::CountedCoin(int shown, int coin, float dt) {
    const long long gap = static_cast<long long>(coin) - shown;
    // Written as !(dt > 0) so that NaN fails it too; with an unusable dt the number stays where it
    // is.
    if (gap == 0 || !(dt > 0) || !std::isfinite(dt)) return gap == 0 ? coin : shown;
    // A tenth of the gap per 1/60 s, at least one coin a frame.
    const long long step = std::max(1LL, static_cast<long long>(static_cast<float>(std::llabs(gap)) * std::min(dt * 6.0f, 1.0f)));
    // Lands exactly on coin instead of passing it. With shown 0, coin 55 and dt 0.05 the step is
    // 55 * 0.3 = 16.5, cut to 16, so 16 is returned; with a gap of 1 the step is raised to 1 and
    // coin comes back.
    if (std::llabs(gap) <= step) return coin;
    return static_cast<int>(shown + (gap > 0 ? step : -step));
}

void GameController::Update() {
    shownCoin_ = CountedCoin(shownCoin_, Coin, engine::Time::UnscaledDeltaTime());
    A::CC()->HudCoin(shownCoin_);
    // The level bar fills with the race: the player's way to the line.
    if (State == GameState::Playing) {
        ::Player* p = A::Player();
        LevelSpawner* ls = A::LS();
        if (p && ls && ls->finish) {
            const float progress = TrackLayout::ProgressToLine(p->GetTransform().Position().z, ls->finish->Position().z);
            A::CC()->HudLevelBar(Level, progress, 0, "", 1);
        }
    }
    // Each check reads the state anew: the tap that starts the race is not
    // also taken as a pause tap.
    if (State == GameState::Starting && RaceAtOnce) {
        // Cleared before the start, so one request gives one start and the next load waits for a
        // tap again.
        RaceAtOnce = false;  // RESTART: back on the start line, not the menu
        if (CanvasController* cc = A::CC()) cc->Play();
        return;
    }
    // A tap meant for a button (or the name field) is theirs; the start
    // button's own path keeps the typed name, so a tap takes it too.
    if (State == GameState::Starting && !isStartButton && IsDown() && !engine::EventSystem::IsPointerOverGameObject()) {
        if (CanvasController* cc = A::CC())
            cc->Play();
        else
            Play();
    }
    if (State == GameState::Pause && !isPauseButton && IsDown()) A::CC()->Resume(0);
}

// Start reads the score back from the store, so a stored score carries into the next race;
// clearing it here keeps it from reaching the next session.
void GameController::OnApplicationQuit() {
    engine::Time::SetTimeScale(1);
    ExtensionData::Set(Data::Score, 0.0f);
}

void GameController::Play() {
    State = GameState::Playing;
    A::CC()->ShowHud();
}

void GameController::GameOver(bool isComplete) { GameOver(isComplete, LeaderBoardData::GetDatas()); }

// isComplete reaches only the game-over screen: the analytics event is a Fail either way, and the
// win flag comes from Outcome.
void GameController::GameOver(bool isComplete, const LeaderBoardDatas& datas) {
    const RaceRules::Result r =
        RaceRules::Outcome({State == GameState::Playing, false, Score, F(Data::Best), Level, isNewBest});
    if (!r.recorded) return;
    OnGameFinished(false);
    LeaderBoardData::RemoveNames();
    State = GameState::GameOver;
    ExtensionData::Set(Data::IsWin, r.isWin);
    ExtensionData::Set(Data::Score, r.storedScore);
    // Stored before the screen opens, because the GameOver call below reads Data::Best again and
    // would otherwise show the old best.
    if (r.newBest) ExtensionData::Set(Data::Best, Score);
    if (r.screen == RaceRules::Screen::NewBest)
        A::CC()->NewBest(gameOverWaitTime, Score, Level, datas);
    else
        A::CC()->GameOver(gameOverWaitTime, Score, F(Data::Best), Level, datas, isComplete);
}

void GameController::LevelCompleted() { LevelCompleted(LeaderBoardData::GetDatas()); }

void GameController::AddCoins(int amount) {
    Coin = ExtensionData::AddedWithin(Data::Coin, Coin, amount);
    ExtensionData::Set(Data::Coin, Coin);
}

void GameController::LevelCompleted(const LeaderBoardDatas& datas) {
    // A reward added straight onto Coin may have passed the bound (which
    // leaves room for it, so nothing wrapped): a full purse stays full.
    if (Coin != ExtensionData::AddedWithin(Data::Coin, Coin, 0)) AddCoins(0);
    const RaceRules::Result r =
        RaceRules::Outcome({State == GameState::Playing, true, Score, F(Data::Best), Level, isNewBest});
    if (!r.recorded) return;
    OnGameFinished(true);
    State = GameState::LevelCompleted;
    ExtensionData::Set(Data::IsWin, r.isWin);
    ExtensionData::Set(Data::Score, r.storedScore);
    // Only the store gets the new level. Level stays at the race just run, which the screen below
    // shows, and Start loads the stored one next time.
    ExtensionData::Set(Data::Level, r.level);
    A::CC()->LevelCompleted(levelCompletedWaitTime, Level, datas);
}

// Has to run before LevelCompleted for the points to count there, because Score changes only in
// memory here. The text shows the full pay even when the purse's bound lets in fewer coins.
void GameController::PayFinish(const RaceRules::Payout& pay) {
    CanvasController* cc = A::CC();
    if (cc && cc->EndCoin) cc->EndCoin->SetText("+" + std::to_string(pay.coins));
    AddCoins(pay.coins);  // stops at the purse's bound
    Score += static_cast<float>(pay.points);
    if (cc) cc->HudScore(Score);
}

void GameController::OnGameStarted() {
    engine::KeyValueStore& store = engine::Store::Current();
    engine::Analytics& analytics = engine::Analytics::Current();
    // The level_00000 pair is sent once per store; after GameSettings::Clear has emptied the
    // store, the next race start sends it again.
    if (store.GetInt(DataKeys::LevelZero, 0) == 0) {
        store.SetInt(DataKeys::LevelZero, 1);
        analytics.ProgressionEvent(engine::ProgressionStatus::Start, "level_00000");
        analytics.ProgressionEvent(engine::ProgressionStatus::Complete, "level_00000");
    }
    analytics.ProgressionEvent(engine::ProgressionStatus::Start, ProgressionName(Level));
}

// Level must still be the level raced, so that the name matches the event from OnGameStarted. The
// score is cut toward zero: 12.9 is sent as 12.
void GameController::OnGameFinished(bool isLevelComplete) {
    engine::Analytics::Current().ProgressionEvent(
        isLevelComplete ? engine::ProgressionStatus::Complete : engine::ProgressionStatus::Fail,
        ProgressionName(Level), engine::Mathf::SaturatingToInt(std::trunc(Score)));
}

// The settings rows find a controller field by the text given here, so a renamed entry breaks the
// rows bound to it. The table is built at the first call and shared afterwards.
const engine::FieldTable& GameController::Table() {
    using G = GameController;
    static const engine::FieldTable t = engine::FieldTable::Of<G>()
        .AddStatic("State", &G::State)
        .AddStatic("Score", &G::Score)
        .AddStatic("GameTime", &G::GameTime)
        .AddStatic("Level", &G::Level)
        .AddStatic("Diamond", &G::Diamond)
        .AddStatic("Coin", &G::Coin)
        .AddStatic("Kills", &G::Kills)
        .AddStatic("Life", &G::Life)
        .AddStatic("PlayerSkinIdx", &G::PlayerSkinIdx)
        .AddStatic("PlayerName", &G::PlayerName)
        .AddStatic("IsVibration", &G::IsVibration)
        .Add("isStartButton", &G::isStartButton)
        .Add("isNewBest", &G::isNewBest)
        .Add("isPauseButton", &G::isPauseButton)
        .Add("gameTime", &G::gameTime)
        .Add("gameOverWaitTime", &G::gameOverWaitTime)
        .Add("levelCompletedWaitTime", &G::levelCompletedWaitTime)
        .Add("isLbhBgColConst", &G::isLbhBgColConst)
        .Add("LbhPlayerCol", &G::LbhPlayerCol)
        .Add("LbhBotCol", &G::LbhBotCol)
        .Add("isLbgNameUseCol", &G::isLbgNameUseCol)
        .Add("LbgPlayerCol", &G::LbgPlayerCol)
        .Add("LbgBotCol", &G::LbgBotCol)
        .Add("showFollowLive", &G::showFollowLive)
        .Add("followType", &G::followType)
        .Add("isNameUppercase", &G::isNameUppercase)
        .Add("playerCol", &G::playerCol)
        .Add("botCols", &G::botCols)
        .Add("companyName", &G::companyName)
        .Add("companyWebSite", &G::companyWebSite)
        .Add("productName", &G::productName)
        .Add("version", &G::version)
        .Add("icon", &G::icon)
        .Add("iPhoneLaunchScreen", &G::iPhoneLaunchScreen)
        .Add("iPadLaunchScreen", &G::iPadLaunchScreen)
        .Add("screenshotName", &G::screenshotName);
    return t;
}
