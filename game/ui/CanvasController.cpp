#include "game/ui/CanvasController.h"

#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "game/core/GameController.h"

void CanvasController::Start() {
    if (menu) menu->SetActive(true);
    if (hud) hud->SetActive(false);
    if (pause) pause->SetActive(false);
    screen = Screen::Menu;
}

void CanvasController::HudLevelBar(int level, float, float, const std::string&, int) { levelBarLevel = level; }
void CanvasController::MenuLevelBarF(int level, float, float, const std::string&, int) { levelBarLevel = level; }

void CanvasController::ShowHud() {
    if (menu) menu->SetActive(false);
    if (hud) hud->SetActive(true);
    screen = Screen::Hud;
}

void CanvasController::GameOver(float t, float score, float best, int level, const LeaderBoardDatas&, bool isComplete) {
    StartCoroutine(GameOverCor(t, score, best, level, isComplete));
}
void CanvasController::NewBest(float t, float score, int level, const LeaderBoardDatas&) {
    StartCoroutine(NewBestCor(t, score, level));
}
void CanvasController::LevelCompleted(float t, int level, const LeaderBoardDatas&) {
    StartCoroutine(LevelCompletedCor(t, level));
}
void CanvasController::Pause(float t) { StartCoroutine(PauseCor(t)); }
void CanvasController::Resume(float t) { StartCoroutine(ResumeCor(t)); }
void CanvasController::Replay(float t) { StartCoroutine(ReplayCor(t)); }

engine::Coroutine CanvasController::GameOverCor(float t, float score, float best, int level, bool isComplete) {
    co_await engine::Wait(t);
    if (hud) hud->SetActive(false);
    screen = isComplete ? Screen::GameOverComplete : Screen::GameOverUnCompleted;
    resultScore = score;
    resultBest = best;
    resultLevel = level;
}

engine::Coroutine CanvasController::NewBestCor(float t, float score, int level) {
    co_await engine::Wait(t);
    if (hud) hud->SetActive(false);
    screen = Screen::NewBest;
    resultScore = score;
    resultLevel = level;
}

engine::Coroutine CanvasController::LevelCompletedCor(float t, int level) {
    co_await engine::Wait(t);
    if (hud) hud->SetActive(false);
    screen = Screen::LevelCompleted;
    resultLevel = level;
}

engine::Coroutine CanvasController::PauseCor(float t) {
    co_await engine::Wait(t);
    if (!pause) co_return;
    pause->SetActive(true);
    engine::Time::SetTimeScale(0);
    tmpGs = GameController::State;
    GameController::State = GameState::Pause;
}

engine::Coroutine CanvasController::ResumeCor(float t) {
    co_await engine::Wait(t);
    if (!pause) co_return;
    pause->SetActive(false);
    engine::Time::SetTimeScale(1);
    GameController::State = tmpGs;
}

engine::Coroutine CanvasController::ReplayCor(float t) {
    co_await engine::Wait(t);
    engine::Time::SetTimeScale(1);
    engine::SceneManager::LoadScene("Main");
}
