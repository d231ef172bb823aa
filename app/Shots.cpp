#include "app/Shots.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/DataFolder.h"
#include "app/PrintTrack.h"
#include "content/Content.h"
#include "engine/app/Engine.h"
#include "engine/app/window/GlWindow.h"
#include "engine/app/window/WindowApp.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/services/ServicesSystem.h"
#include "engine/time/Time.h"
#include "game/car/AutoPilot.h"
#include "game/car/Player.h"
#include "game/core/A.h"
#include "game/core/GameController.h"
#include "game/track/LevelSpawner.h"
#include "game/ui/CanvasController.h"
#include "game/ui/CarShopStock.h"
#include "game/ui/Controls.h"
#include "game/ui/ShownScreen.h"
#include "game/ui/UIButton.h"

namespace fs = std::filesystem;

void AddShotsOptions(CLI::App& app, ShotsOptions& opt) {
    app.add_option("--shots", opt.dir,
                   "With --autoplay: play a scripted session in the window and save a PNG per screen change into DIR")
        ->type_name("DIR")
        ->check(CLI::Validator(
            [](std::string& dir) { return dir.empty() ? std::string("wants a folder, e.g. shots") : std::string(); },
            ""));
}

bool WantsShots(const ShotsOptions& opt) { return !opt.dir.empty(); }

namespace {

constexpr int kFps = 60;
constexpr float kMenuLook = 3.5f;  // seconds on the menu before PLAY or SHOP

// What the scripted player does next.
enum class Step { Menu, RaceToWin, Completed, RaceToLose, Lost, MenuAgain, Shop, Done };

// The autopilot, pressing the HUD buttons as a person would; one per level.
void Pilot() {
    if (engine::FindObjectOfType<AutoPilot>()) return;
    AutoPilot& p = engine::GameObject::Create("AutoPilot").AddComponent<AutoPilot>();
    p.skill = 1;
    p.reaction = 0.25f;
}

// The shop entry with the highest price the player can pay, not owned yet.
CarShopStock* Affordable() {
    CarShopStock* best = nullptr;
    for (CarShopStock* s : engine::FindObjectsOfType<CarShopStock>()) {
        // A price equal to the coins is still payable. With 500 coins and unowned entries at 200,
        // 500 and 800, the one at 500 is returned; with nothing to buy the result is null.
        if (s->IsOwned() || s->price > GameController::Coin) continue;
        if (!best || s->price > best->price) best = s;
    }
    return best;
}

class Session {
public:
    Session(engine::gl::RenderSystem& render, fs::path dir) : render_(render), dir_(std::move(dir)) {}

    // One frame's worth of looking and acting; false when the session is over.
    bool Frame() {
        ++frame_;
        std::string screen = ShownScreen();
        // The race over the line reads as a screen of its own: the finish strip.
        if (screen == "race" && A::Player() && A::Player()->hitFinish) screen = "finish";
        if (screen != screen_) {
            screen_ = screen;
            since_ = 0;
            saved_ = false;
        } else {
            ++since_;
        }
        // A picture once the screen has settled (the race once it is under way).
        // Result screens once the camera has swung round to the car.
        const bool result = screen_ == "completed" || screen_ == "gameover" || screen_ == "newbest";
        const int settle = screen_ == "race"        ? 2 * kFps
                           : screen_ == "countdown" ? kFps / 2
                           : screen_ == "finish"    ? kFps
                           : result                 ? kFps * 5 / 4
                                                    : kFps / 3;
        if (!screen_.empty() && !saved_ && since_ >= settle) Save();
        Act();
        return step_ != Step::Done && frame_ < 20 * 60 * kFps;
    }
    int Saved() const { return count_; }
    bool Failed() const { return failed_; }

private:
    void Save() {
        // Set before the attempt, so a failing write is reported once for the screen and not on
        // every frame.
        saved_ = true;
        char name[64];
        std::snprintf(name, sizeof name, "%03d-%s.png", ++count_, screen_.c_str());
        std::string error;
        if (!render_.SavePng((dir_ / name).string(), &error)) {
            std::fprintf(stderr, "tread: %s\n", error.c_str());
            failed_ = true;
        } else {
            std::printf("shot %s\n", name);
        }
    }
    bool Waited(float seconds) const { return since_ >= static_cast<int>(seconds * kFps); }

    void Act() {
        switch (step_) {
            case Step::Menu:
            case Step::MenuAgain:
                // A person looks at the menu a while before pressing anything.
                if (screen_ == "menu" && Waited(kMenuLook)) {
                    if (step_ == Step::MenuAgain) {
                        A::CC()->ShopButton();
                        step_ = Step::Shop;
                    } else {
                        Controls::PressScreenButton(UIButtonType::Play);
                        step_ = Step::RaceToWin;
                    }
                }
                break;
            case Step::RaceToWin:
                if (screen_ == "countdown") Pilot();
                if (screen_ == "race") {
                    if (!paused_ && Waited(3)) {
                        paused_ = Controls::PressScreenButton(UIButtonType::Pause);
                    }
                }
                if (screen_ == "pause" && Waited(1)) Controls::PressScreenButton(UIButtonType::Resume);
                if (screen_ == "completed") step_ = Step::Completed;
                if (screen_ == "gameover" || screen_ == "newbest") step_ = Step::Lost;  // the pilot lost anyway
                break;
            case Step::Completed:
                // MENU, as NEXT would lead on, but by the menu: one more picture of it.
                if (Waited(1.5f) && Controls::PressScreenButton(UIButtonType::Menu)) step_ = Step::RaceToLose;
                break;
            case Step::RaceToLose:
                // Hands off the buttons: the wrong wheels lose the race.
                if (screen_ == "menu" && Waited(kMenuLook)) Controls::PressScreenButton(UIButtonType::Play);
                if (screen_ == "gameover" || screen_ == "newbest") step_ = Step::Lost;
                break;
            case Step::Lost:
                if (Waited(1.5f) && Controls::PressScreenButton(UIButtonType::Menu)) step_ = Step::MenuAgain;
                break;
            case Step::Shop:
                if (screen_ == "shop" && Waited(1) && !bought_) {
                    if (CarShopStock* s = Affordable()) {
                        if (auto* b = s->GetComponent<engine::Button>()) b->Press();
                    }
                    bought_ = true;
                    saved_ = false;  // the shop again, with the purchase
                    since_ = 0;
                }
                if (bought_ && screen_ == "shop" && since_ >= kFps) A::CC()->ExitButton();
                // The menu again, with the car in its new skin.
                if (bought_ && screen_ == "menu" && saved_) step_ = Step::Done;
                break;
            case Step::Done: break;
        }
    }

    engine::gl::RenderSystem& render_;
    fs::path dir_;
    Step step_ = Step::Menu;
    std::string screen_;
    int frame_ = 0, since_ = 0, count_ = 0;
    bool saved_ = false, paused_ = false, bought_ = false, failed_ = false;
};

}  // namespace

int RunShots(const ShotsOptions& opt, const std::string& size, const std::string& dataDir,
             std::optional<unsigned long long> seed, std::optional<int> level, const std::string& remoteConfig) {
    int width = 540, height = 960;
    engine::ParseWindowSize(size, width, height);
    std::error_code ec;
    fs::create_directories(opt.dir, ec);
    if (!fs::is_directory(opt.dir, ec)) {
        std::fprintf(stderr, "tread: cannot make the folder '%s' for the shots\n", opt.dir.c_str());
        return 1;
    }
    // A fresh progress store unless one is asked for.
    std::unique_ptr<app::RunFolder> data = app::RunFolder::Make(dataDir, "shots");
    if (!data) return 1;
    int rc = 0;
    {
        std::string error;
        engine::GlWindowOptions wo;
        wo.width = width;
        wo.height = height;
        wo.title = "Tread";
        wo.resizable = false;
        std::unique_ptr<engine::GlWindow> window = engine::GlWindow::Open(wo, &error);
        if (!window) {
            std::fprintf(stderr, "tread: no OpenGL window for the shots (%s); %s\n", error.c_str(),
                         engine::kHeadlessHint);
            return 1;
        }
        engine::Engine engine;
        engine::Random::SetSeed(seed.value_or(7));
        engine::ServicesOptions services;
        services.dataDir = data->Path();
        services.remoteConfigPath = remoteConfig;  // e.g. the pedestal finish
        if (!app::SetUpServicesOrSay(engine, services)) return 1;
        if (level) app::ApplyStartLevel(*level);  // the session starts there (--level)
        engine::Screen::SetSize(width, height);
        engine::gl::RenderSystem& render = engine.GetOrAddSystem<engine::gl::RenderSystem>();
        if (!render.Ok() || !render.SetOffscreenSize(width, height)) {
            std::fprintf(stderr, "tread: the OpenGL backend failed (%s)\n", render.Error().c_str());
            return 1;
        }
        content::RegisterAll();
        engine::SceneManager::LoadScene("Main");
        engine::HeadlessDriver driver(engine, 1.0 / kFps);
        Session session(render, opt.dir);
        do {
            driver.RunFrames(1);
        } while (session.Frame());
        engine.Quit();
        std::printf("%d shots in %s\n", session.Saved(), opt.dir.c_str());
        rc = session.Failed() ? 1 : 0;
    }
    return rc;
}
