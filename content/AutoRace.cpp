/*
 * Steps the engine one frame at a time and watches shared game state (the active scene, the
 * statics of A, GameController and the game clock) to play a race and measure it. Run brings
 * "Main" to its waiting state, adds the autopilot, starts the race and polls until a result or the
 * time limit, then fills a RaceResult. Leave belongs after Run, since it presses a button of the
 * result screen or requests the next load itself. Every wait is bounded, so a race that stalls
 * still returns.
 */
#include "content/AutoRace.h"

#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/storage/Store.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/car/AutoPilot.h"
#include "game/car/CarRules.h"
#include "game/car/Player.h"
#include "game/core/A.h"
#include "game/core/Data.h"
#include "game/core/GameController.h"
#include "game/track/LevelSpawner.h"

namespace content {
namespace {

using namespace engine;

constexpr double kRaceLimit = 240;  // game seconds: the race clock ends a race at 120

// Gives the first interactable button of that name, or null, which callers use as "not there yet"
// or "none here".
Button* ActiveButton(const char* name) {
    for (Button* b : FindObjectsOfType<Button>())
        if (b->GetGameObject().Name() == name && b->IsInteractable()) return b;
    return nullptr;
}

bool Ended() { return A::IsLevelCompleted() || A::IsGameOver(); }

// Kinds of the placed tiles in order, the finish tile last.
std::vector<int> LaidTrack() {
    std::vector<int> out;
    for (const TrackLayout::Tile& t : A::LS()->LastLayout().tiles) out.push_back(t.kind);
    return out;
}

// Folds the float's four bytes into h, lowest first, by shifting the value, so the machine's byte
// order has no effect. Exact bits count: 0.0 and -0.0 hash differently.
void Mix(uint64_t& h, float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 4; ++i) {
        h ^= (bits >> (8 * i)) & 0xffu;
        h *= 0x100000001b3ull;
    }
}

}  // namespace

uint64_t CarPoseHash() {
    uint64_t h = 0xcbf29ce484222325ull;
    for (const char* name : {"Player", "Car (1)"}) {
        GameObject* go = GameObject::Find(name);
        // A missing car adds nothing; with neither present the result is the starting value.
        if (!go) continue;
        // The simulated pose: the drawn one also depends on where the frame
        // falls between two physics steps.
        Vector3 p = go->GetTransform().Position();
        Quaternion q = go->GetTransform().Rotation();
        if (auto* body = go->GetComponent<engine::Rigidbody>()) {
            p = body->Position();
            q = body->Rotation();
        }
        for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) Mix(h, v);
    }
    return h;
}

void RaceRunner::RunUntilMainStarts() {
    // Gives up silently after 600 frames, and Run then carries on regardless.
    for (int i = 0; i < 600; ++i) {
        if (SceneManager::GetActiveScene().name == "Main" && SceneManager::PendingScene().empty() &&
            A::IsStarting() && A::Player())
            return;
        driver_.RunFrames(1);
    }
}

RaceResult RaceRunner::Run(const PilotSetup& setup) {
    // A load already pending, such as one requested by Leave, is left to finish rather than
    // requested twice.
    if (SceneManager::GetActiveScene().name != "Main" && SceneManager::PendingScene().empty())
        SceneManager::LoadScene("Main");
    RunUntilMainStarts();
    driver_.RunFrames(2);  // first activations and the first physics steps
    if (setup.menuSeconds > 0) driver_.RunSeconds(setup.menuSeconds);
    RaceResult r;
    r.level = GameController::Level;
    const int coins = GameController::Coin;
    // Read after the menu wait, so menuSeconds counts neither towards kRaceLimit nor in
    // gameSeconds.
    const double start = Time::GameTimeAsDouble();

    AutoPilot& pilot = GameObject::Create("AutoPilot").AddComponent<AutoPilot>();
    pilot.skill = setup.skill;
    pilot.reaction = setup.reaction;
    pilot.seed = setup.seed;
    pilot.anticipate = setup.anticipate;

    // Start as a person does: the play button, or a tap where there is none.
    for (int i = 0; i < 10 && A::IsStarting(); ++i) {
        if (Button* play = ActiveButton("PlayButton"))
            play->Press();
        else
            ScriptedInput::Tap({270, 480});
        driver_.RunFrames(1);
    }
    // Game time of the first frame seen with IsGo set; -1 until then, which keeps finish times
    // from being recorded.
    double go = -1;
    Player* player = A::Player();
    Player* rival = nullptr;
    if (GameObject* rg = GameObject::Find("Car (1)")) rival = rg->GetComponent<Player>();
    while (!Ended() && Time::GameTimeAsDouble() - start < kRaceLimit) {
        driver_.RunFrames(1);
        const double now = Time::GameTimeAsDouble();
        if (go < 0 && A::LS()->IsGo) go = now;
        if (go < 0) continue;
        // The r.player < 0 test keeps the first frame that shows the finish. With go at 3.0 and
        // now at 45.5 the time is 42.5, exact only to one frame.
        if (player && player->hitFinish && r.player < 0) r.player = static_cast<float>(now - go);
        if (rival && rival->hitFinish && r.rival < 0) r.rival = static_cast<float>(now - go);
    }
    const double end = Time::GameTimeAsDouble();
    r.ended = Ended();
    r.won = A::IsLevelCompleted();
    // Without a player finish this is the time from go to the end, or 0 if the countdown never
    // ended.
    r.time = r.player >= 0 ? r.player : static_cast<float>(go >= 0 ? end - go : 0);
    r.coins = GameController::Coin - coins;
    r.track = LaidTrack();
    r.poseHash = CarPoseHash();
    r.gameSeconds = end - start;
    return r;
}

void RaceRunner::Leave(bool won) {
    // MENU leads on as NEXT (after a win) or REPLAY would, through the menu,
    // where each race of a run starts.
    const char* name = "MenuButton";
    // The result screens come after their delays.
    for (int i = 0; i < 600; ++i) {
        if (Button* b = ActiveButton(name)) {
            b->Press();
            // Steps on until the press takes effect: a load is pending, the scene has changed, or
            // the game is back at its start.
            for (int j = 0; j < 600 && SceneManager::PendingScene().empty() &&
                            SceneManager::GetActiveScene().name == "Main" && !A::IsStarting();
                 ++j)
                driver_.RunFrames(1);
            return;
        }
        // Frames 0 to 120 are stepped, so the search stops on its 122nd look.
        if (i > 120) break;
        driver_.RunFrames(1);
    }
    // No result screen in this scene: what its buttons do.
    Store::Current().SetInt(DataKeys::Replay, won ? 0 : 1);
    Time::SetTimeScale(1);
    SceneManager::LoadScene("Main");
}

// Negative times print as "-", others with two decimals, so 42.5 gives "42.50". Kinds 0, 3, 6 end
// the line as "track=0,3,6"; an empty track leaves nothing after the equals sign.
std::string RaceLine(int n, const RaceResult& r) {
    auto secs = [](float s) {
        if (s < 0) return std::string("-");
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2f", s);
        return std::string(buf);
    };
    std::string line = "race " + std::to_string(n) + " level=" + std::to_string(r.level) +
                       " result=" + (r.won ? "won" : "lost") + " time=" + secs(r.time) +
                       " coins=" + std::to_string(r.coins) + " player=" + secs(r.player) + " rival=" + secs(r.rival) +
                       " track=";
    for (size_t i = 0; i < r.track.size(); ++i) line += (i ? "," : "") + std::to_string(r.track[i]);
    return line;
}

}  // namespace content
