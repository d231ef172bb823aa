#pragma once
// The race scene's screens: menu, HUD, pause and the result screens. The game
// controller pushes numbers to the HUD through the setters below and asks for
// the result screens, which appear after a delay.
#include <string>

#include "engine/core/Ref.h"
#include "game/core/GameState.h"
#include "game/core/Singleton.h"
#include "game/standings/LeaderBoardData.h"

class CanvasController : public Singleton<CanvasController> {
public:
    // Which result screen is up (the widgets come with the screens themselves).
    enum class Screen { Menu, Hud, GameOverComplete, GameOverUnCompleted, NewBest, LevelCompleted };

    engine::Ref<engine::GameObject> menu;
    engine::Ref<engine::GameObject> hud;
    engine::Ref<engine::GameObject> pause;
    GameState tmpGs = GameState::Starting;
    float time = 0;

    // HUD values as last pushed (shown by the widgets).
    float hudScore = 0, hudBest = 0, shopCoin = 0, hudDiamond = 0, hudKills = 0, hudLife = 0, hudCoin = 0;
    int levelBarLevel = 0;
    Screen screen = Screen::Menu;
    float resultScore = 0, resultBest = 0;
    int resultLevel = 0;

    // Shows the menu and hides the other screens.
    void Start() override;

    void HudScore(float score) { hudScore = score; }
    void HudBest(float best) { hudBest = best; }
    void HudCoin(int coin) { hudCoin = static_cast<float>(coin); }
    void ShopCoinF(int coin) { shopCoin = static_cast<float>(coin); }
    void HudDiamond(int diamond) { hudDiamond = static_cast<float>(diamond); }
    void HudKills(int kills) { hudKills = static_cast<float>(kills); }
    void HudLife(int life) { hudLife = static_cast<float>(life); }
    void HudLevelBar(int level, float progressScore, float progressBest, const std::string& progressText, int stage);
    void MenuLevelBarF(int level, float progressScore, float progressBest, const std::string& progressText,
                       int stage);
    void ShowHud();

    // Each starts its timed sequence and returns at once.
    void GameOver(float time, float score, float best, int level, const LeaderBoardDatas& datas, bool isComplete);
    void NewBest(float time, float score, int level, const LeaderBoardDatas& datas);
    void LevelCompleted(float time, int level, const LeaderBoardDatas& datas);
    void Pause(float time);
    void Resume(float time);
    void Replay(float time);

private:
    engine::Coroutine GameOverCor(float time, float score, float best, int level, bool isComplete);
    engine::Coroutine NewBestCor(float time, float score, int level);
    engine::Coroutine LevelCompletedCor(float time, int level);
    engine::Coroutine PauseCor(float time);
    engine::Coroutine ResumeCor(float time);
    engine::Coroutine ReplayCor(float time);
};
