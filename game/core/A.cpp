/*
 * Gives behaviours one place to ask for game state, input, the controllers and the player's car,
 * mostly by passing the call on to the engine or to a controller's current instance. Nothing is
 * cached here: each accessor looks its object up again on every call, so a result should not be
 * kept across a scene load. The remaining functions are small helpers that do their own work: text
 * formatting, clock text, vibration and centring a row.
 */
#include "game/core/A.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/services/Haptics.h"
#include "engine/time/Time.h"
#include "game/camera/CameraController.h"
#include "game/car/BotSpawner.h"
#include "game/car/Player.h"
#include "game/core/GameController.h"
#include "game/core/GameSettings.h"
#include "game/track/EnvSpawner.h"
#include "game/track/LevelSpawner.h"
#include "game/ui/CanvasController.h"

namespace A {

// Some entries repeat, so a name alone cannot identify a racer. The list is built during static
// initialization, so static initializers in other source files must not read it.
const std::vector<std::string> Names = {
    "Guy", "Hill", "Brittany", "Townsend", "Santos", "Roberson", "Jeffrey", "Jackson", "Lindsey", "Wheeler",
    "Madeline", "Cobb", "Paula", "Gibbs", "Angel", "Underwood", "Judy", "Adkins", "Johnathan", "Quinn",
    "Isabel", "Ray", "Kerry", "Schneider", "Milton", "Martin", "Robyn", "Farmer", "Clifford", "Dennis",
    "Leslie", "Marshall", "Marc", "Wise", "Alfonso", "Holmes", "Tyrone", "Gilbert", "Catherine", "Simon",
    "Nina", "Bowers", "Darryl", "Potter", "Jennie", "Sherman", "Danny", "Caldwell", "David", "James",
    "Adam", "Oliver", "Doyle", "Stephens", "Cody", "Mcguire", "Gerardo", "Hanson", "Jo", "Sanders",
    "Owen", "Andrews", "Archie", "Garcia", "Eric", "Turner", "Ella", "Cook", "Rudolph", "Franklin",
    "Perry", "Lindsey", "Dianne", "Medina", "Jane", "Rhodes", "Woodrow", "Gonzales", "Lila", "Ballard",
    "Christian", "Walsh", "Jon", "Hall", "Kate", "Love", "Elizabeth", "Griffin", "Elsie", "Keller",
    "Rosalie", "Fitzgerald", "Deanna", "Harris", "Cristina", "Gregory", "Jean", "Griffith", "Lori", "Olson",
    "Laura", "Bass", "Rex", "Lee", "Tara", "Morrison", "Dan", "Haynes", "Frances", "Shelton",
    "Lucas", "Walters", "Juana", "Singleton", "Wallace", "Shaw", "Craig", "Rivera", "Juanita", "Norris",
    "Tommy", "Gomez", "Roman", "Castro", "Carroll", "Todd", "Jaime", "Poole", "Scott", "Craig",
    "Laurie", "Frank", "Emily", "Hampton", "Guillermo", "Lynch", "Andre", "Flowers", "Betty", "Gutierrez",
    "Josh", "Willis", "Karen", "Williamson", "Peggy", "Peters", "Timmy", "Gross", "Joan", "Gill",
    "Cora", "Gonzalez", "Jacquelyn", "Curtis", "Traci", "Bates", "Homer", "Larson", "Tabitha", "Butler",
    "Molly", "Holt", "Arthur", "Meyer", "Jessie", "Torres", "Dora", "Foster", "Marty", "Stone",
    "Teri", "Berry", "Spencer", "Norton", "Hazel", "Reid", "Stuart", "Goodwin", "Oscar", "Freeman",
    "Ross", "Weber", "Michele", "Diaz", "Bernadette", "Chapman", "Erick", "Fleming", "Shannon", "Burke",
    "Vicky", "Maldonado", "Nancy", "Lewis", "Nathaniel", "Mcgee", "Alex", "Ferguson", "Johanna", "Estrada",
};

// The state tests read the static GameController::State, so they need no controller instance.
bool IsStarting() { return GameController::State == GameState::Starting; }
bool IsPlaying() { return GameController::State == GameState::Playing; }
bool IsPause() { return GameController::State == GameState::Pause; }
bool IsLevelCompleted() { return GameController::State == GameState::LevelCompleted; }
bool IsGameOver() { return GameController::State == GameState::GameOver; }
bool IsSettings() { return GameController::State == GameState::Settings; }
bool IsShifting() { return GameController::State == GameState::Shifting; }

bool IsClick() { return engine::Input::GetMouseButton(0); }
bool IsDown() { return engine::Input::GetMouseButtonDown(0); }
bool IsUp() { return engine::Input::GetMouseButtonUp(0); }
engine::Vector3 MP() { return engine::Input::MousePosition(); }
float DT() { return engine::Time::DeltaTime(); }

engine::Vector3 G() { return engine::Physics::Gravity(); }
// Gravity is one global physics setting: whoever changes it changes it for every other reader of
// G() too.
void SetG(const engine::Vector3& gravity) { engine::Physics::SetGravity(gravity); }

GameController* GC() { return GameController::Instance(); }
CanvasController* CC() { return CanvasController::Instance(); }
CameraController* CM() { return CameraController::Instance(); }
GameSettings* GS() { return GameSettings::Instance(); }
LevelSpawner* LS() { return LevelSpawner::Instance(); }
BotSpawner* BS() { return BotSpawner::Instance(); }
EnvSpawner* ES() { return EnvSpawner::Instance(); }

::Player* Player() {
    // Both cars carry a Player behaviour; callers always mean the one named
    // "Player": the first that FindObjectsOfType would list (on an active
    // object, objects and then their components in the order made), picked
    // from the few Players alive instead of every object of the race.
    ::Player* found = nullptr;
    // Inside namespace A the plain name Player means this function, so the class has to be written
    // ::Player. Made() can hold references whose object is gone, hence the null and destroyed
    // tests before anything is read.
    for (const engine::Ref<::Player>& ref : ::Player::Made()) {
        ::Player* p = ref.Get();
        if (!p || p->IsDestroyed()) continue;
        const engine::GameObject& go = p->GetGameObject();
        // The name test keeps the other car's Player out, and the active test skips a car that is
        // switched off itself or through a parent.
        if (go.Name() != "Player" || !go.ActiveInHierarchy()) continue;
        const int object = go.GetInstanceID();
        // The lowest object id wins, and on the same object the lowest component id. With matching
        // cars on objects 12 and 7, the one on 7 is returned whichever comes first in Made().
        if (!found || object < found->GetGameObject().GetInstanceID() ||
            (object == found->GetGameObject().GetInstanceID() && p->GetInstanceID() < found->GetInstanceID()))
            found = p;
    }
    return found;
}

engine::Camera* Cam() { return engine::Camera::Main(); }
::FollowType FollowType() { return GC()->followType; }
// Hands out the spawner's own list, not a copy: changes made through the reference change the
// spawner, and the reference must not outlive it.
std::vector<engine::Ref<Character>>& Characters() { return BS()->characters; }

// The calls from here to Replay use the controller pointer unchecked, so they are for scenes where
// that controller exists.
void GameOver(bool isComplete) { GC()->GameOver(isComplete); }
void GameOver(bool isComplete, const LeaderBoardDatas& datas) { GC()->GameOver(isComplete, datas); }
void LevelCompleted() { GC()->LevelCompleted(); }
void LevelCompleted(const LeaderBoardDatas& datas) { GC()->LevelCompleted(datas); }
void Replay(float time) { CC()->Replay(time); }

namespace {

// Replaces every occurrence of `key`, scanning only the original text, so a
// replacement that contains its own key cannot loop.
std::string ReplaceAll(const std::string& text, const std::string& key, const std::string& with) {
    // An empty key would match at every position without moving `from` forward, and the loop below
    // would never end.
    if (key.empty()) return text;
    std::string out;
    size_t from = 0;
    // `from` jumps past each match in the original text, so matches never overlap: "aaa" with key
    // "aa" and replacement "b" gives "ba". Likewise "aa" with "a" replaced by "ab" gives "abab".
    for (size_t at; (at = text.find(key, from)) != std::string::npos; from = at + key.size()) {
        out.append(text, from, at - from);
        out += with;
    }
    out.append(text, from, std::string::npos);
    return out;
}

// An empty key counts as missing, although find would report it at position 0. Format therefore
// appends for an empty key in a single pair and skips it among several.
bool Contains(const std::string& text, const std::string& key) {
    return !key.empty() && text.find(key) != std::string::npos;
}

}  // namespace

std::string Format(const std::string& format, const std::vector<std::string>& keyDatas) {
    // Exactly one pair is the only case that appends: "Lap " with {"#", "3"} gives "Lap 3", while
    // "Lap # of 5" gives "Lap 3 of 5".
    if (keyDatas.size() == 2) {
        return Contains(format, keyDatas[0]) ? ReplaceAll(format, keyDatas[0], keyDatas[1]) : format + keyDatas[1];
    }
    if (keyDatas.size() < 2) return format;
    std::string text = format;
    // Each pair works on the result of the pairs before it, so order matters: "a" with {"a", "b",
    // "b", "c"} ends as "c". The bound i + 1 keeps an unpaired last entry from being read as a
    // key.
    for (size_t i = 0; i + 1 < keyDatas.size(); i += 2) {
        if (Contains(text, keyDatas[i])) text = ReplaceAll(text, keyDatas[i], keyDatas[i + 1]);
    }
    return text;
}

std::string TimeStr(float time) {
    // Whole seconds toward zero; NaN counts as 0 and huge values saturate.
    long long total = std::llabs(static_cast<long long>(engine::Mathf::SaturatingToInt(std::trunc(time))));
    // Both fields are below 60 after the remainders, so the text is five characters plus the
    // terminator and always fits.
    char buf[16];
    // The sign is already gone: 75.9 and -75.9 both truncate to 75 seconds and print 01:15.
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", (total / 60) % 60, total % 60);
    return buf;
}

void Vibrate(long long ms) { engine::Haptics::Current().Vibrate(ms); }

// Unlike the overload taking milliseconds, this one obeys the player's vibration switch. A value
// without a case does nothing.
void Vibrate(Vib v) {
    if (!GameController::IsVibration) return;
    engine::Haptics& h = engine::Haptics::Current();
    switch (v) {
        case Vib::Success: h.VibratePattern({20, 20}); break;
        case Vib::Warning: h.VibratePattern({10, 10}); break;
        case Vib::Error: h.VibratePattern({20, 20, 20}); break;
        case Vib::Light: h.Vibrate(10); break;
        case Vib::Medium: h.Vibrate(15); break;
        case Vib::Heavy: h.Vibrate(20); break;
    }
}

// For n = 4 this is -1.5, so the items sit at -1.5, -0.5, 0.5 and 1.5; for n = 1 it is 0.
float Start(int n) { return (1.0f - static_cast<float>(n)) * 0.5f; }  // in float: 1 - INT_MIN would overflow

}  // namespace A
