#pragma once
// The static facade every behaviour asks: game state, input, the
// single-instance controllers, the player's car and small shared helpers.
// The generic search helpers of the same facade come from util/A.h.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/time/Coroutine.h"
#include "game/core/GameState.h"
#include "game/standings/FollowType.h"
#include "game/standings/LeaderBoardData.h"
#include "util/A.h"  // the generic half of the facade

namespace engine {
class Camera;
}
class GameController;
class CanvasController;
class CameraController;
class GameSettings;
class LevelSpawner;
class BotSpawner;
class EnvSpawner;
class Player;
class Character;

namespace A {

// Reusable waits of scaled time. Wfs05 is 0.25 s and Wfs025 is 0.5 s: the
// names are swapped on purpose, callers rely on the durations.
inline const engine::WaitFor Wfs01 = engine::Wait(0.1f);
inline const engine::WaitFor Wfs02 = engine::Wait(0.2f);
inline const engine::WaitFor Wfs05 = engine::Wait(0.25f);
inline const engine::WaitFor Wfs025 = engine::Wait(0.5f);
inline const engine::WaitFor Wfs1 = engine::Wait(1.0f);

// The 200 generated racer names.
extern const std::vector<std::string> Names;

bool IsStarting();
bool IsPlaying();
bool IsPause();
bool IsLevelCompleted();
bool IsGameOver();
bool IsSettings();
bool IsShifting();

bool IsClick();
bool IsDown();
bool IsUp();
engine::Vector3 MP();
float DT();

engine::Vector3 G();  // physics gravity
void SetG(const engine::Vector3& gravity);

GameController* GC();
CanvasController* CC();
CameraController* CM();
GameSettings* GS();
LevelSpawner* LS();
BotSpawner* BS();
EnvSpawner* ES();

// The player's car: the Player behaviour on the object named "Player"
// (searched on every call); null when there is none.
::Player* Player();
engine::Camera* Cam();
::FollowType FollowType();
std::vector<engine::Ref<Character>>& Characters();

void GameOver(bool isComplete);
void GameOver(bool isComplete, const LeaderBoardDatas& datas);
void LevelCompleted();
void LevelCompleted(const LeaderBoardDatas& datas);
// After `time` seconds of scaled time: time scale 1, reload "Main".
void Replay(float time);

// Replaces keys in a text: with exactly one pair, a missing key appends the
// replacement; with more, each pair in order replaces its key (a last
// unpaired entry is ignored); with fewer, the text is returned unchanged.
std::string Format(const std::string& format, const std::vector<std::string>& keyDatas);
// mm:ss of whole seconds; hours are dropped (3725 s gives 02:05).
std::string TimeStr(float time);

void Vibrate(long long ms);  // always
void Vibrate(Vib v);         // only when vibration is switched on

// First coordinate of n items one unit apart centred on 0: (1 - n) / 2.
float Start(int n);

// Development-environment operations: nothing happens in the game.
inline void SetGameViewScale() {}
inline void SaveOpenScenes() {}
inline void PlayerSettingsChange() {}

}  // namespace A
