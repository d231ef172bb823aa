/*
 * Switches the race scene's screens and keeps the race clock. Start puts up the menu, Play stores
 * the name and hands over to the game controller, and Update then refreshes standings, time and
 * speed. Result screens run as coroutines that wait first and then swap the HUD for the screen.
 * Pausing and resuming work as a pair through the saved time scale and game state.
 */
#include "game/ui/CanvasController.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "game/car/Player.h"
#include "game/core/A.h"
#include "game/core/GameController.h"
#include "game/track/LevelSpawner.h"


std::string SpeedText(float speed) {
    // The fraction is dropped before the multiplication, so the reading moves in steps of 5. NaN
    // and infinity show as 0, because converting them to an integer is undefined.
    const long long whole = std::isfinite(speed) ? static_cast<long long>(std::trunc(speed)) : 0;
    return std::to_string(whole * 5) + "km/h";
}

void CanvasController::Start() {
    Show(menu);
    Hide(hud);
    Hide(gameOverComplete);
    Hide(gameOverUnCompleted);
    Hide(newBest);
    Hide(levelCompleted);
    Hide(pause);
    ReadPlayerName();
}

void CanvasController::Update() {
    if (IsPlaying()) {
        if (hudLeaderBoard) HudLeaderBoard(LeaderBoardData::GetDatas());
        // The clock depends on its widget: without hudTime no time is counted and the race does
        // not end here by running out.
        if (hudTime) {
            time += DT();
            const float left = GameController::GameTime - time;
            if (left > 0) {
                HudTime(left);
            } else {
                // The last frame usually overshoots, so 0 is shown instead of a negative rest
                // before the race is ended.
                HudTime(0);
                A::GC()->GameOver(true);
            }
        }
    }
    // The car is looked up each frame: it may come and go with the level.
    LevelSpawner* ls = A::LS();
    ::Player* car = ls && ls->PlayerOb ? ls->PlayerOb->GetComponent<::Player>() : nullptr;
    if (SpeedTxt && car) SpeedTxt->SetText(SpeedText(car->speed));
}

void CanvasController::FtData(const engine::Ref<FormatTxt>& txt, float data) {
    if (txt) txt->Data(data);
}

void CanvasController::HudTime(float t) {
    if (hudTime) hudTime->Data(t);
}
void CanvasController::HudLevelBar(int level, float score, float best, const std::string& text, int stage) {
    if (hudLevelBar) hudLevelBar->Data(level, score, best, text, stage);
}
void CanvasController::MenuLevelBarF(int level, float score, float best, const std::string& text, int stage) {
    if (MenuLevelBar) MenuLevelBar->Data(level, score, best, text, stage);
}
void CanvasController::HudLeaderBoard(const LeaderBoardDatas& datas) {
    if (hudLeaderBoard) hudLeaderBoard->Data(datas);
}

void CanvasController::ReadPlayerName() {
    engine::GameObject* go = engine::GameObject::Find("PlayerName");
    // With no object or no input field the name is not loaded from the store, and Play later saves
    // PlayerName as it stands.
    if (!go) return;
    playerNameInp = engine::Ref<engine::InputField>(go->GetComponent<engine::InputField>());
    if (!playerNameInp) return;
    GameController::PlayerName = ExtensionData::Get<std::string>(Data::PlayerName);
    playerNameInp->SetText(GameController::PlayerName);
}

// The name is stored and given to the standings before the race starts. The field is read only
// here, so typing has no effect until the button is pressed.
void CanvasController::Play() {
    if (playerNameInp) GameController::PlayerName = playerNameInp->GetText();
    ExtensionData::Set(Data::PlayerName, GameController::PlayerName);
    LeaderBoardData::SetPlayerData(GameController::PlayerName);
    A::GC()->Play();
}

void CanvasController::ShowHud() {
    Hide(menu);
    Show(hud);
}

void CanvasController::ShopButton() { Show(ShopPanel); }
void CanvasController::ExitButton() { Hide(ShopPanel); }

void CanvasController::Show(engine::GameObject* go) {
    if (go) go->SetActive(true);
}
void CanvasController::Hide(engine::GameObject* go) {
    if (go) go->SetActive(false);
}

void CanvasController::GameOver(float t, float score, float best, int level, const LeaderBoardDatas& datas,
                                bool isComplete) {
    StartCoroutine(GameOverCor(t, score, best, level, datas, isComplete));
}
void CanvasController::NewBest(float t, float score, int level, const LeaderBoardDatas& datas) {
    StartCoroutine(NewBestCor(t, score, level, datas));
}
void CanvasController::LevelCompleted(float t, int level, const LeaderBoardDatas& datas) {
    StartCoroutine(LevelCompletedCor(t, level, datas));
}
void CanvasController::Pause(float t) { StartCoroutine(PauseCor(t)); }
void CanvasController::Resume(float t) { StartCoroutine(ResumeCor(t)); }
void CanvasController::Replay(float t) { StartCoroutine(ReplayCor(t)); }

// datas is taken by value because the coroutine goes on after its caller has returned; a reference
// could be dangling once the wait is over. The other result sequences do the same.
engine::Coroutine CanvasController::GameOverCor(float t, float score, float best, int level, LeaderBoardDatas datas,
                                                bool isComplete) {
    co_await engine::Wait(t);
    engine::Ref<::GameOver> screen = isComplete ? gameOverComplete : gameOverUnCompleted;
    // Tested before the HUD is hidden, so a missing screen leaves the HUD up instead of an empty
    // view.
    if (!screen) co_return;
    Hide(hud);
    Show(screen);
    screen->Data(score, best, level, datas);
}

engine::Coroutine CanvasController::NewBestCor(float t, float score, int level, LeaderBoardDatas datas) {
    co_await engine::Wait(t);
    if (!newBest) co_return;
    Hide(hud);
    Show(newBest);
    newBest->Data(score, level, datas);
}

engine::Coroutine CanvasController::LevelCompletedCor(float t, int level, LeaderBoardDatas datas) {
    co_await engine::Wait(t);
    if (!levelCompleted) co_return;
    Hide(hud);
    Show(levelCompleted);
    levelCompleted->Data(level, datas);
}

void CanvasController::PauseNow() {
    // A second pause would save scale 0 and state Pause over the real values, and resuming would
    // then leave the game frozen.
    if (!pause || GameController::State == GameState::Pause) return;
    Show(pause);
    // Both values must be saved before they are overwritten; ResumeNow puts back exactly these, so
    // a scale other than 1 survives a pause.
    scaleBeforePause_ = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0);
    tmpGs = GameController::State;
    GameController::State = GameState::Pause;
}

void CanvasController::ResumeNow() {
    // Outside a pause the saved scale and state are stale or still at their defaults, so restoring
    // them would disturb a running race.
    if (!pause || GameController::State != GameState::Pause) return;
    Hide(pause);
    engine::Time::SetTimeScale(scaleBeforePause_);
    GameController::State = tmpGs;
}

engine::Coroutine CanvasController::PauseCor(float t) {
    co_await engine::Wait(t);
    PauseNow();
}

engine::Coroutine CanvasController::ResumeCor(float t) {
    co_await engine::Wait(t);
    ResumeNow();
}

engine::Coroutine CanvasController::ReplayCor(float t) {
    co_await engine::Wait(t);
    // A replay chosen while paused still has scale 0. It is set to 1, not to the saved scale, so
    // the reloaded scene starts at normal speed.
    engine::Time::SetTimeScale(1);
    engine::SceneManager::LoadScene("Main");
}
