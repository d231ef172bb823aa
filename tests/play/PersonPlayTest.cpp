// A person plays the game in a real window: the program's own window loop
// (SDL's offscreen driver, wall-clock frame times, its pacing), input only as
// SDL events pushed into SDL's queue (mouse, finger and keys, typed text),
// and the eyes of a player: the screen shown, the road ahead, the clock.
// The session: a long look at the menu, a typed name, a race won with an
// early swap, the result screen, MENU, another long look, a race with a
// wrong swap corrected late and a pause in the middle, NEXT or REPLAY into
// a race lost on purpose, REPLAY, and the next race under way.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/app/Engine.h"
#include "engine/app/window/WindowApp.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/ServicesSystem.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Store.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/car/CarRules.h"
#include "game/car/Player.h"
#include "game/car/RoadAhead.h"
#include "game/core/A.h"
#include "game/core/GameController.h"
#include "game/core/GameWorld.h"
#include "game/track/LevelSpawner.h"
#include "game/ui/ShownScreen.h"
#include "game/ui/Tray.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace engine;

double Now() { return static_cast<double>(SDL_GetPerformanceCounter()) / SDL_GetPerformanceFrequency(); }

// A new launch of the program on the data folder, up to its first scene.
void Launch(Engine& engine, const testsupport::TempDir& dir) {
    GameWorld::Reset();
    ServicesOptions services;
    services.dataDir = dir.Path().string();
    SetUpServices(engine.Systems(), services);
    content::RegisterAll();
    SceneManager::LoadScene(content::kFirstScene);
}

// What the person saw of one race.
struct Race {
    int level = 0;
    std::string result;       // "completed", "gameover" or "newbest"
    double goAt = -1;         // wall time of GO
    double movedAt = -1;      // wall time the car was first 5 m past the line
    double endedAt = -1;      // wall time the result screen came
    double pausedFor = 0;     // wall seconds spent paused
    bool playerFirst = false; // the player's car crossed the line first
};

// How the person swaps at the boundary of a race.
enum class Style {
    Early,          // the next tile's key 0.3 s before the nose reaches it
    WrongThenLate,  // a wrong key at the boundary, the right one 0.6 s after
    Never,          // no key at all: the first tile's set stays on
};

struct Plan {
    double screenLook = 5;  // seconds on a result screen before the next button
    double menuLook = 10;   // seconds on the menu
    int stallEvery = 0;     // frames; a 100 ms stall every so many (a slow phone)
};

// A player's hands and eyes: SDL events pushed into SDL's queue (some held
// back a frame or two, as fingers take time), and what a player sees of the
// screen and the road.
class Hands : public EngineSystem {
public:
    Hands(Engine& engine, int width, int height) : engine_(engine), width_(width), height_(height) {}
    int Order() const override { return 1000; }

protected:
    // --- the hands: SDL events, some held back a frame or two ---
    void Later(int frames, SDL_Event e) { pending_.push_back({frame_ + frames, e}); }
    void Deliver() {
        for (size_t i = 0; i < pending_.size();) {
            if (pending_[i].first <= frame_) {
                SDL_PushEvent(&pending_[i].second);
                pending_.erase(pending_.begin() + static_cast<long>(i));
            } else {
                ++i;
            }
        }
    }
    // A key goes down, and comes up two frames later.
    void Press(SDL_Keycode key, int after = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        Later(after, e);
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        Later(after + 2, e);
    }
    void Type(const std::string& text, int after) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::snprintf(e.text.text, sizeof e.text.text, "%s", text.c_str());
        Later(after, e);
    }
    // Window point of a UI object's centre (SDL counts y from the top).
    bool Centre(const char* name, int& x, int& y) {
        GameObject* go = GameObject::Find(name);
        if (!go || !go->ActiveInHierarchy()) return false;
        auto* rt = dynamic_cast<RectTransform*>(&go->GetTransform());
        if (!rt) return false;
        const Rect r = rt->WorldRect();
        x = static_cast<int>(r.center().x);
        y = height_ - static_cast<int>(r.center().y);
        return true;
    }
    bool Click(const char* name) {
        int x = 0, y = 0;
        if (!Centre(name, x, y)) return false;
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        Later(0, e);
        e = SDL_Event{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.x = x;
        e.button.y = y;
        Later(1, e);
        e.type = SDL_MOUSEBUTTONUP;
        e.button.state = SDL_RELEASED;
        Later(3, e);
        return true;
    }
    bool Touch(const char* name) {
        int x = 0, y = 0;
        if (!Centre(name, x, y)) return false;
        SDL_Event e{};
        e.type = SDL_FINGERDOWN;
        e.tfinger.fingerId = 7;
        e.tfinger.x = static_cast<float>(x) / width_;
        e.tfinger.y = static_cast<float>(y) / height_;
        e.tfinger.pressure = 1;
        Later(0, e);
        e.type = SDL_FINGERUP;
        Later(3, e);
        return true;
    }

    // --- the eyes ---
    // Key of the tray button that shows terrain kind k (1, 2 or 3), or 0.
    SDL_Keycode KeyOf(int kind) {
        Tray* tray = FindObjectOfType<Tray>();
        if (!tray) return 0;
        const std::vector<Button*> buttons = tray->Buttons();
        for (size_t i = 0; i < buttons.size() && i < 3; ++i)
            if (buttons[i]->GetGameObject().Name() == CarRules::Set(kind).tag) return SDLK_1 + static_cast<int>(i);
        return 0;
    }
    SDL_Keycode WrongKey(int kind) {
        Tray* tray = FindObjectOfType<Tray>();
        if (!tray) return 0;
        const std::vector<Button*> buttons = tray->Buttons();
        for (size_t i = 0; i < buttons.size() && i < 3; ++i)
            if (buttons[i]->GetGameObject().Name() != CarRules::Set(kind).tag) return SDLK_1 + static_cast<int>(i);
        return 0;
    }
    // The next tile ahead of the car's nose: its kind and the seconds until the nose gets there.
    bool Ahead(int& kind, double& seconds) {
        Player* p = A::Player();
        if (!p) return false;
        const RoadAhead next = LookAhead(*p);
        kind = next.kind;
        seconds = next.seconds;
        return kind >= 0;
    }
    int KindUnder() {
        Player* p = A::Player();
        if (!p) return -1;
        const float nose = p->rb()->Position().z + 2.0f;
        int kind = -1;
        for (const TrackLayout::Tile& t : A::LS()->LastLayout().tiles)
            if (t.z <= nose) kind = t.kind;
        return kind;
    }

    Engine& engine_;
    int width_, height_;
    std::vector<std::pair<int64_t, SDL_Event>> pending_;
    int64_t frame_ = 0;
};

class Person : public Hands {
public:
    Person(Engine& engine, Plan plan, int width, int height) : Hands(engine, width, height), plan_(plan) {}

    void EndOfFrame() override {
        ++frame_;
        if (plan_.stallEvery > 0 && frame_ % plan_.stallEvery == 0) SDL_Delay(100);
        const double now = Now();
        if (start_ < 0) start_ = now;
        Deliver();
        const std::string screen = ShownScreen();
        if (screen != screen_) {
            screen_ = screen;
            since_ = now;
            seen.push_back(screen);
        }
        if (now - start_ > 300) {  // a stuck session ends, and says where
            failure = "stuck on '" + screen_ + "' at step " + std::to_string(step_);
            engine_.RequestQuit();
            return;
        }
        Act(now);
    }

    std::vector<Race> races;
    std::vector<std::string> seen;
    std::string failure;
    std::string typedName = "Ada Lovelace";
    bool nextRaceStarted = false;

private:
    // --- the person ---
    void Act(double now) {
        const double on = now - since_;
        switch (step_) {
            case 0:  // the menu: a long look, then the name
                if (screen_ == "menu" && on > plan_.menuLook && Click("PlayerName")) step_ = 1;
                break;
            case 1:  // erase the name there and type one
                if (on > 0.3) {
                    for (int i = 0; i < 12; ++i) Press(SDLK_BACKSPACE, 4 * i);  // one tap at a time
                    Type(typedName.substr(0, 3), 60);
                    Type(typedName.substr(3), 64);
                    step_ = 2;
                    at_ = now;
                }
                break;
            case 2:  // done typing, a look at the name, then PLAY
                if (!pending_.empty()) at_ = now;
                if (now - at_ > 0.8 && Click("PlayButton")) StartRace(now, Style::Early, 3);
                break;
            case 3:  // racing; the result leads on
                Drive(now);
                if (Result()) {
                    step_ = 4;
                    at_ = now;
                }
                break;
            case 4:  // look at the result, then MENU with a finger
                if (now - at_ > plan_.screenLook && Touch("MenuButton")) step_ = 5;
                break;
            case 5:  // the menu again, a long look, PLAY from the keyboard
                if (screen_ == "menu" && on > plan_.menuLook) {
                    Press(SDLK_SPACE);
                    StartRace(now, Style::WrongThenLate, 6);
                }
                break;
            case 6:
                Drive(now);
                // Mid-race, a pause of five seconds (Esc), then on (Esc).
                if (!paused_ && screen_ == "race" && race().goAt > 0 && now - race().goAt > 2.5) {
                    Press(SDLK_ESCAPE);
                    paused_ = true;
                }
                if (screen_ == "pause" && pauseFrom_ < 0) pauseFrom_ = now;
                if (screen_ == "pause" && now - pauseFrom_ > 5 && !resumed_) {
                    Press(SDLK_ESCAPE);
                    resumed_ = true;
                }
                if (resumed_ && screen_ != "pause" && race().pausedFor == 0) race().pausedFor = now - pauseFrom_;
                if (Result()) {
                    step_ = 7;
                    at_ = now;
                }
                break;
            case 7:  // a win goes on to the next level, a loss replays: at once
                if (now - at_ > plan_.screenLook &&
                    (race().result == "completed" ? Click("NextButton") : Click("ReplayButton")))
                    step_ = 8;
                break;
            case 8:  // a race lost on purpose: no swap at all
                if (screen_ == "menu") failure = "NEXT or REPLAY showed the menu";
                if (screen_ == "race") StartRace(now, Style::Never, 9);
                break;
            case 9:
                Drive(now);
                if (Result()) {
                    step_ = 10;
                    at_ = now;
                }
                break;
            case 10:  // REPLAY after a while, by finger
                if (now - at_ > plan_.screenLook && Touch("ReplayButton")) step_ = 12;
                break;
            case 12:  // the replayed race gets under way: done
                if (screen_ == "race") {
                    Player* p = A::Player();
                    if (p && p->rb()->Position().z > 5) {
                        nextRaceStarted = true;
                        engine_.RequestQuit();
                    }
                }
                break;
            default: break;
        }
    }

    Race& race() { return races.back(); }

    void StartRace(double now, Style style, int next) {
        (void)now;
        races.push_back({});
        race().level = GameController::Level;
        style_ = style;
        swapped_ = wrongAt_ = -1;
        step_ = next;
    }

    void Drive(double now) {
        Race& r = race();
        if (screen_ != "race" || !A::LS()->IsGo) return;
        if (r.goAt < 0) r.goAt = now;
        Player* p = A::Player();
        if (!p) return;
        if (r.movedAt < 0 && p->rb()->Position().z > 5) r.movedAt = now;
        int kind = -1;
        double seconds = 0;
        const bool ahead = Ahead(kind, seconds);
        switch (style_) {
            case Style::Early:
                if (ahead && seconds <= 0.3 && kind != KindUnder() && swapped_ < 0) {
                    Press(KeyOf(kind));
                    swapped_ = now;
                }
                break;
            case Style::WrongThenLate: {
                // At the boundary a wrong key; the right one 0.6 s later.
                const int under = KindUnder();
                if (wrongAt_ < 0 && ahead && seconds <= 0.02 && kind != under) {
                    Press(WrongKey(kind));
                    wrongAt_ = now;
                    lateKind_ = kind;
                }
                if (wrongAt_ > 0 && swapped_ < 0 && now - wrongAt_ >= 0.6) {
                    Press(KeyOf(lateKind_));
                    swapped_ = now;
                }
                break;
            }
            case Style::Never: break;
        }
    }

    bool Result() {
        if (screen_ != "completed" && screen_ != "gameover" && screen_ != "newbest") return false;
        Race& r = race();
        r.result = screen_;
        r.endedAt = Now();
        r.playerFirst = !A::LS()->IsBotWin;
        return true;
    }

    Plan plan_;
    double start_ = -1, since_ = 0, at_ = 0;
    std::string screen_;
    int step_ = 0;
    Style style_ = Style::Early;
    double swapped_ = -1, wrongAt_ = -1, pauseFrom_ = -1;
    int lateKind_ = 0;
    bool paused_ = false, resumed_ = false;
};

struct Shape {
    int width, height, stallEvery;
};

class PersonPlays : public ::testing::TestWithParam<Shape> {};

TEST_P(PersonPlays, ASessionOfRacesInTheWindow) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const Shape shape = GetParam();
    testsupport::TempDir dir;
    std::vector<Race> races;
    std::vector<std::string> seen;
    std::string failure, typed;
    bool nextStarted = false;
    {
        Engine engine;
        Launch(engine, dir);
        Plan plan;
        plan.stallEvery = shape.stallEvery;
        Person& person = engine.AddSystem<Person>(engine, plan, shape.width, shape.height);
        WindowRunOptions window;
        window.width = shape.width;
        window.height = shape.height;
        const int rc = RunWindowed(engine, window);
        if (rc != 0) GTEST_SKIP() << "no window could be opened here";
        races = person.races;
        seen = person.seen;
        failure = person.failure;
        typed = person.typedName;
        nextStarted = person.nextRaceStarted;
    }
    ASSERT_EQ(failure, "");
    ASSERT_EQ(races.size(), 3u);
    for (size_t i = 0; i < races.size(); ++i) {
        const Race& r = races[i];
        SCOPED_TRACE("race " + std::to_string(i + 1) + " at level " + std::to_string(r.level));
        ASSERT_GT(r.goAt, 0) << "GO never came";
        EXPECT_GT(r.movedAt, r.goAt) << "the car did not move after GO";
        EXPECT_LT(r.movedAt - r.goAt, 3) << "the car was slow to leave the line";
        ASSERT_GT(r.endedAt, 0);
        EXPECT_LT(r.endedAt - r.goAt - r.pausedFor, 60) << "a result well before the 120 s clock";
        // The result the play deserves: the first over the line wins.
        EXPECT_EQ(r.result == "completed", r.playerFirst) << r.result;
    }
    EXPECT_EQ(races[0].result, "completed") << "an early swap wins";
    EXPECT_GT(races[1].pausedFor, 4.5) << "the pause held";
    EXPECT_NE(races[2].result, "completed") << "the first tile's set all the way loses";
    EXPECT_TRUE(nextStarted) << "the replayed race got under way";

    // What the person would find on the next launch.
    auto store = KeyValueStore::Open((dir.Path() / kStoreFileName).string());
    ASSERT_TRUE(store);
    const int wins = races[1].result == "completed" ? 2 : 1;
    EXPECT_EQ(store->GetInt("Level"), 1 + wins);
    EXPECT_GE(store->GetInt("Coin"), 10 * wins);
    EXPECT_EQ(store->GetString("PlayerName"), typed);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PersonPlays,
                         ::testing::Values(Shape{540, 960, 0}, Shape{1280, 720, 0}, Shape{540, 960, 4}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
                                    (info.param.stallEvery ? "_slow" : "");
                         });


// Whether the player's car wears skin texture k of its list.
bool Wears(int k) {
    Player* p = A::Player();
    if (!p || !p->CarModel_Mat || k >= static_cast<int>(p->CarTextures.size())) return false;
    return p->CarModel_Mat->MainTexture() == std::static_pointer_cast<Texture>(p->CarTextures[static_cast<size_t>(k)]);
}

// A player buys a skin in the shop, races in it, goes on with NEXT; another
// launch finds the car in it still.
class Shopper : public Hands {
public:
    using Hands::Hands;
    bool onMenu = false, inRace = false, afterNext = false, done = false;
    std::string failure;

    void EndOfFrame() override {
        ++frame_;
        Deliver();
        const double now = Now();
        if (start_ < 0) start_ = now;
        const std::string screen = ShownScreen();
        if (screen != screen_) {
            screen_ = screen;
            since_ = now;
        }
        const double on = now - since_;
        if (now - start_ > 120) {
            failure = "stuck on '" + screen_ + "' at step " + std::to_string(step_);
            engine_.RequestQuit();
            return;
        }
        switch (step_) {
            case 0:
                if (screen_ == "menu" && on > 2 && Click("ShopButton")) step_ = 1;
                break;
            case 1:  // the fourth skin, by finger
                if (screen_ == "shop" && on > 1 && Touch("Skin4")) step_ = 2;
                break;
            case 2:
                if (on > 1.5 && Click("BackButton")) step_ = 3;
                break;
            case 3:
                if (screen_ == "menu" && on > 1) {
                    onMenu = Wears(3);
                    if (Click("PlayButton")) step_ = 4;
                }
                break;
            case 4: {  // race: each swap a little before the tile
                if (screen_ == "race") {
                    inRace = inRace || Wears(3);
                    int kind = -1;
                    double seconds = 0;
                    if (Ahead(kind, seconds) && seconds <= 0.3 && kind != pressedFor_) {
                        pressedFor_ = kind;
                        if (SDL_Keycode k = KeyOf(kind)) Press(k);
                    }
                }
                if (screen_ == "completed" || screen_ == "gameover" || screen_ == "newbest") step_ = 5;
                break;
            }
            case 5:
                if (on > 2 && (Touch("NextButton") || Touch("ReplayButton"))) step_ = 6;
                break;
            case 6:  // NEXT races at once
                if (screen_ == "race" && on > 1) {
                    afterNext = Wears(3);
                    done = true;
                    engine_.RequestQuit();
                }
                break;
            default: break;
        }
    }

private:
    double start_ = -1, since_ = 0;
    std::string screen_;
    int step_ = 0, pressedFor_ = -1;
};

// A look at the menu of a new launch.
class Looker : public EngineSystem {
public:
    explicit Looker(Engine& engine) : engine_(engine) {}
    bool wears = false, looked = false;
    std::string seen;
    void EndOfFrame() override {
        seen = ShownScreen();
        if (++all_ > 60 * 60) engine_.RequestQuit();  // a minute without the menu: not looked
        if (seen != "menu") return;
        if (++frames_ < 30) return;
        wears = Wears(3);
        looked = true;
        engine_.RequestQuit();
    }

private:
    Engine& engine_;
    int frames_ = 0, all_ = 0;
};

TEST(PersonShops, ABoughtSkinStaysOnTheCarThroughARaceNextAndANewLaunch) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    testsupport::TempDir dir;
    const std::string file = (dir.Path() / kStoreFileName).string();
    {
        auto store = KeyValueStore::Open(file);
        store->SetInt("Coin", 300);
        store->SetInt("Level", 2);  // the first level shows the car's own colour
        ASSERT_TRUE(store->Commit());
    }
    // One launch of the game with a player system; false when no window opens.
    auto launch = [&](const std::function<void(Engine&)>& addPlayer, const std::function<void()>& read) {
        Engine engine;
        Launch(engine, dir);
        addPlayer(engine);
        WindowRunOptions window;
        if (RunWindowed(engine, window) != 0) return false;
        read();
        return true;
    };
    Shopper* shopper = nullptr;
    bool onMenu = false, inRace = false, afterNext = false;
    std::string failure;
    const bool opened = launch([&](Engine& e) { shopper = &e.AddSystem<Shopper>(e, 540, 960); },
                               [&] {
                                   onMenu = shopper->onMenu, inRace = shopper->inRace;
                                   afterNext = shopper->afterNext, failure = shopper->failure;
                               });
    if (!opened) GTEST_SKIP() << "no window could be opened here";
    ASSERT_EQ(failure, "");
    EXPECT_TRUE(onMenu) << "the menu car wears the skin at once";
    EXPECT_TRUE(inRace) << "and in the race";
    EXPECT_TRUE(afterNext) << "and after NEXT";
    Looker* looker = nullptr;
    bool looked = false, wears = false;
    std::string seen;
    ASSERT_TRUE(launch([&](Engine& e) { looker = &e.AddSystem<Looker>(e); },
                       [&] { looked = looker->looked, wears = looker->wears, seen = looker->seen; }));
    ASSERT_TRUE(looked) << "the new launch showed '" << seen << "', not the menu";
    EXPECT_TRUE(wears) << "and at the next launch";
}

}  // namespace
