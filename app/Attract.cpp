/*
 * Plays the game through its own screens at the end of each frame: the name of the shown screen
 * and the time spent on it decide whether to press a button or to put an autopilot into the scene.
 * A new screen name restarts the timer, so each wait counts from when that screen was first seen.
 */
#include "app/Attract.h"

#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/car/AutoPilot.h"
#include "game/ui/Controls.h"
#include "game/ui/ShownScreen.h"
#include "game/ui/UIButton.h"

namespace {

class AttractSystem : public engine::EngineSystem {
public:
    int Order() const override { return 900; }
    void EndOfFrame() override {
        const std::string screen = ShownScreen();
        if (screen != screen_) {
            screen_ = screen;
            since_ = 0;
            engine::Log::Info(std::string("attract: ").append(screen_).append(" at ").append(
                std::to_string(engine::Time::GameTime())));
        }
        since_ += engine::Time::UnscaledDeltaTime();
        // A person looks at the menu a while before PLAY.
        if (screen_ == "menu" && since_ > 3.5f) Press(UIButtonType::Play);
        // This runs on each countdown frame, so the search is what keeps it to one pilot instead
        // of adding another every frame.
        if (screen_ == "countdown" && !engine::FindObjectOfType<AutoPilot>()) {
            AutoPilot& p = engine::GameObject::Create("AutoPilot").AddComponent<AutoPilot>();
            p.skill = 0.9f;  // a good player, not a perfect one
            p.reaction = 0.3f;
        }
        if (screen_ == "completed" && since_ > 3) Press(UIButtonType::Next);
        if ((screen_ == "gameover" || screen_ == "newbest") && since_ > 3) Press(UIButtonType::Replay);
    }

private:
    void Press(UIButtonType type) {
        // A press that did not take leaves the timer alone, so the next frame tries again.
        if (!Controls::PressScreenButton(type)) return;
        engine::Log::Info(std::string("attract: ").append(screen_).append(", pressed ").append(
            std::to_string(static_cast<int>(type))));
        since_ = -1000;  // once per screen
    }
    std::string screen_;
    float since_ = 0;
};

}  // namespace

void AddAttractMode(engine::Engine& engine) { engine.AddSystem<AttractSystem>(); }
