#pragma once
// The race scene's screens: menu, HUD, pause, the result screens and the
// shop. The game controller pushes numbers to the HUD through the setters
// and asks for the result screens, which appear after a delay. Each frame it
// runs the race clock, the live standings and the speedometer. Every widget
// may be missing; operations skip what is not there.
#include <string>

#include "engine/core/Ref.h"
#include "engine/time/Coroutine.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/GameState.h"
#include "game/core/Singleton.h"
#include "game/standings/LeaderBoardData.h"
#include "game/ui/FormatTxt.h"
#include "game/ui/GameOver.h"
#include "game/ui/HudTime.h"
#include "game/ui/LeaderBoard.h"
#include "game/ui/LevelBar.h"
#include "game/ui/LevelCompleted.h"
#include "game/ui/NewBest.h"

// Tutorial hints a scene may show; nothing reads it.
enum class TutorialType : int32_t { Line = 0, Infinity = 1, TapToPlay = 2, InputName = 3 };

class CanvasController : public Singleton<CanvasController> {
public:
    engine::Ref<engine::GameObject> menu;
    engine::Ref<engine::GameObject> hud;
    engine::Ref<::GameOver> gameOverComplete;    // shown when the race ended with isComplete
    engine::Ref<::GameOver> gameOverUnCompleted;
    engine::Ref<::NewBest> newBest;
    engine::Ref<::LevelCompleted> levelCompleted;
    engine::Ref<engine::GameObject> pause;
    engine::Ref<::HudTime> hudTime;
    engine::Ref<FormatTxt> hudKills;
    engine::Ref<FormatTxt> hudScore;
    engine::Ref<FormatTxt> hudBest;
    engine::Ref<FormatTxt> hudDiamond;
    engine::Ref<FormatTxt> hudCoin;
    engine::Ref<FormatTxt> ShopCoin;
    engine::Ref<FormatTxt> hudLife;
    engine::Ref<LevelBar> hudLevelBar;
    engine::Ref<LevelBar> MenuLevelBar;
    engine::Ref<LeaderBoard> hudLeaderBoard;
    GameState tmpGs = GameState::Starting;  // state to return to from the pause panel
    engine::Ref<engine::InputField> playerNameInp;
    float time = 0;  // seconds of race time so far
    engine::Ref<engine::GameObject> ShopPanel;
    engine::Ref<engine::Text> SpeedTxt;
    engine::Ref<engine::Text> EndCoin;  // reward line, written by the finish and the car

    // Shows the menu, hides the other screens, reads the player's name.
    void Start() override;
    void Update() override;

    void HudScore(float score) { FtData(hudScore, score); }
    void HudBest(float best) { FtData(hudBest, best); }
    void HudCoin(int coin) { FtData(hudCoin, static_cast<float>(coin)); }
    void ShopCoinF(int coin) { FtData(ShopCoin, static_cast<float>(coin)); }
    void HudDiamond(int diamond) { FtData(hudDiamond, static_cast<float>(diamond)); }
    void HudKills(int kills) { FtData(hudKills, static_cast<float>(kills)); }
    void HudLife(int life) { FtData(hudLife, static_cast<float>(life)); }
    void HudTime(float time);
    void HudLevelBar(int level, float progressScore, float progressBest, const std::string& progressText, int stage);
    void MenuLevelBarF(int level, float progressScore, float progressBest, const std::string& progressText,
                       int stage);
    void HudLeaderBoard(const LeaderBoardDatas& datas);
    // Shows `data` on a number text when it is there (also used by the shop).
    void FtData(const engine::Ref<FormatTxt>& txt, float data);

    // Takes the stored name into the "PlayerName" input field.
    void ReadPlayerName();
    // The start button: keeps the typed name and starts the race.
    void Play();
    void ShowHud();
    void ShopButton();
    void ExitButton();

    // Each starts its timed sequence and returns at once.
    void GameOver(float time, float score, float best, int level, const LeaderBoardDatas& datas, bool isComplete);
    void NewBest(float time, float score, int level, const LeaderBoardDatas& datas);
    void LevelCompleted(float time, int level, const LeaderBoardDatas& datas);
    void Pause(float time);
    void Resume(float time);
    void Replay(float time);

    // Opens the pause panel now (what Pause does after its wait). Ignored
    // while already paused, so the state to return to is never Pause.
    void PauseNow();
    void ResumeNow();

    void Show(engine::GameObject* go);
    void Hide(engine::GameObject* go);
    void Show(const engine::Ref<engine::GameObject>& go) { Show(go.Get()); }
    void Hide(const engine::Ref<engine::GameObject>& go) { Hide(go.Get()); }
    void Show(engine::Component* c) { Show(c ? &c->GetGameObject() : nullptr); }
    void Hide(engine::Component* c) { Hide(c ? &c->GetGameObject() : nullptr); }
    template <class T>
    void Show(const engine::Ref<T>& c) { Show(static_cast<engine::Component*>(c.Get())); }
    template <class T>
    void Hide(const engine::Ref<T>& c) { Hide(static_cast<engine::Component*>(c.Get())); }

private:
    engine::Coroutine GameOverCor(float time, float score, float best, int level, LeaderBoardDatas datas,
                                  bool isComplete);
    engine::Coroutine NewBestCor(float time, float score, int level, LeaderBoardDatas datas);
    engine::Coroutine LevelCompletedCor(float time, int level, LeaderBoardDatas datas);
    engine::Coroutine PauseCor(float time);
    engine::Coroutine ResumeCor(float time);
    engine::Coroutine ReplayCor(float time);

    float scaleBeforePause_ = 1;
};

// The speedometer text for a speed in m/s: whole m/s times 5, then "km/h"
// (7.9 gives "35km/h").
std::string SpeedText(float speed);
