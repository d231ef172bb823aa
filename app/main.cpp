// The `tread` program: the game in a window, or headless for servers, tests
// and benchmarks.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Attract.h"
#include "app/Autoplay.h"
#include "app/OptionChecks.h"
#include "app/PrintTrack.h"
#include "app/DataFolder.h"
#include "app/Shots.h"
#include "app/DisplayOptions.h"
#include "app/GameData.h"
#ifdef TREAD_WEB_PAGE
#include <emscripten.h>

#include "app/WebPage.h"
#include "engine/app/PageQuery.h"
#endif
#include "content/Content.h"
#include "content/ui/Screens.h"
#include "engine/audio/AudioSystem.h"
#include "engine/app/Engine.h"
#include "engine/app/window/WindowApp.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/log/LogText.h"
#include "engine/math/Random.h"
#include "engine/services/RemoteConfig.h"
#include "engine/services/ServicesSystem.h"
#include "engine/storage/Store.h"
#include "game/core/Data.h"
#include "game/core/GameController.h"

namespace {

// Command-line arguments are parsed into this struct, and main then picks one way of running from
// it, testing them in a fixed order: shots, autoplay, track print, screenshot, headless, window.
// Headless, screenshot and window runs each make an engine, pass it through SetUp before the first
// frame and hand it to a driver that plays the frames. The track print hands SetUp to its tool as
// a callback instead. A command line that cannot be used ends with exit code 2, a failed set-up
// with 1.
struct Options {
    bool headless = false;
    // Zero means not given, as the option's check starts at 1; RunHeadless then goes by seconds.
    long long frames = 0;
    double seconds = 0;
    std::string dataDir;
    std::string remoteConfig;
    // Optional, so that a seed of 0 can be told from no seed at all.
    std::optional<unsigned long long> seed;
    std::string screenshot;
    double at = 3.0;
    // Kept as text; each run that needs numbers has ParseWindowSize split it, so 540x960 gives
    // width 540 and height 960.
    std::string size = "540x960";
    bool fullScreen = false;
    std::string scene = content::kFirstScene;
    std::optional<int> level;
    bool printTrack = false;
    bool mute = false;
    bool fps = false;
    app::DisplayOptions display;
};

// The switch has no default, so a compiler that warns about unhandled enumerators can point here
// when a state is added.
const char* StateName(GameState s) {
    switch (s) {
        case GameState::Starting: return "Starting";
        case GameState::Playing: return "Playing";
        case GameState::Pause: return "Pause";
        case GameState::LevelCompleted: return "LevelCompleted";
        case GameState::GameOver: return "GameOver";
        case GameState::Settings: return "Settings";
        case GameState::Shifting: return "Shifting";
    }
    // Reached only by a value outside the cases above; the caller prints the result with %s and so
    // needs a real string.
    return "?";
}

// Store, analytics, random seed and scenes: shared by every way of running.
// False (said on stderr) when another running game holds the data folder.
bool SetUp(engine::Engine& engine, const Options& opt) {
    // Seeded before anything else, so that random numbers drawn during the rest of the set-up
    // already follow the given seed.
    if (opt.seed) engine::Random::SetSeed(*opt.seed);
    engine::ServicesOptions services;
    services.dataDir = opt.dataDir;
    services.remoteConfigPath = opt.remoteConfig;
    if (!app::SetUpServicesOrSay(engine, services)) return false;
    // After the services, which open the store, because the level is applied as if the store held
    // it; before the scene is asked for, so that it starts there.
    if (opt.level) app::ApplyStartLevel(*opt.level);
    content::ui::SetShowFps(opt.fps);
    content::RegisterAll();
    // The scene is asked for by name, so the content has to be registered first. The load itself
    // is performed by the next frame, not by this call.
    engine::SceneManager::LoadScene(opt.scene);
    return true;
}

// A frame count wins over a time: --frames 600 --seconds 5 runs 600 frames. With neither, ten
// seconds of game time are played.
int RunHeadless(const Options& opt) {
    engine::Engine engine;
    if (!SetUp(engine, opt)) return 1;
    engine::HeadlessDriver driver(engine);
    if (opt.frames > 0) {
        driver.RunFrames(opt.frames);
    } else {
        driver.RunSeconds(opt.seconds > 0 ? opt.seconds : 10.0);
    }
    engine.Quit();
    engine::FrameStats s = engine.Stats();
    // The casts make the arguments match %lld whatever integer type the counters have.
    std::printf("frames %lld, fixed steps %lld, game time %.3f s\n", static_cast<long long>(s.frames),
                static_cast<long long>(s.fixedSteps), s.gameTime);
    std::printf("scene %s, state %s, level %d, coins %d\n", engine::SceneManager::GetActiveScene().name.c_str(),
                StateName(GameController::State), GameController::Level, GameController::Coin);
    return 0;
}

// The exit code is the renderer's own, and the closing line is printed only when that is 0.
int RunScreenshot(const Options& opt) {
    int width = 0, height = 0;
    engine::ParseWindowSize(opt.size, width, height);  // checked when the options were read
    engine::Engine engine;
    if (!SetUp(engine, opt)) return 1;
    int rc = engine::RenderScreenshot(engine, opt.screenshot, opt.at, width, height, opt.display.gles);
    if (rc == 0) std::printf("wrote %s (%dx%d at %.2f s)\n", opt.screenshot.c_str(), width, height, opt.at);
    return rc;
}

// The display is probed before an engine is made: the fallback to RunHeadless makes its own, and
// only one may exist at a time.
int RunWindow(const Options& opt, bool attract = false) {
    app::QuietWindowRun(opt.display);
    std::string why;
    switch (engine::ProbeDisplay(&why)) {
        case engine::DisplayKind::Window: break;
        case engine::DisplayKind::OffscreenOnly:
            // A server: show the game running anyway, without a window.
            std::printf("tread: no display to open a window on (%s); running headless instead.\n", why.c_str());
            std::fflush(stdout);  // before anything the run logs
            // The same options apply, so without --frames or --seconds this ends after ten seconds
            // of game time, where a window would stay open.
            return RunHeadless(opt);
        case engine::DisplayKind::None:
            std::fprintf(stderr, "tread: no display can be opened (%s); %s\n", why.c_str(), engine::kHeadlessHint);
            return 1;
    }
    engine::WindowRunOptions window;
    window.fullScreen = opt.fullScreen;
    window.gles = opt.display.gles;
    window.verbose = opt.display.verbose;
    engine::ParseWindowSize(opt.size, window.width, window.height);  // checked when the options were read
    // On the heap: in a browser the game runs on after main has returned.
    auto engine = std::make_unique<engine::Engine>();
    if (!SetUp(*engine, opt)) return 1;
    // Sound in the window only: headless runs open no device, and --mute none
    // either. The device opens beside the first frames, so none waits for it
    // (a browser has no threads for it, and opens it at once).
    if (!opt.mute) {
        engine::AudioOptions audio;
#ifndef __EMSCRIPTEN__
        audio.openInBackground = true;
#endif
        engine::SetUpAudio(engine->Systems(), audio);
    }
    if (attract) AddAttractMode(*engine);
#ifdef TREAD_WEB_PAGE
    // Must follow SetUp, as it takes the store's file path from the current store at the moment it
    // is called.
    app::AddWebPage(*engine);
#endif
    // Ownership moves to the window loop; the local pointer is null from here on, so systems have
    // to be added above.
    return engine::RunWindowed(std::move(engine), window);
}

}  // namespace

// The options write into opt, shots and autoplay by reference, so these must outlive the parse. A
// field whose option is not given keeps its initial value.
int main(int argc, char** argv) {
    CLI::App app{"Tread: a two-lane terrain racing game"};
    app.set_version_flag("--version", std::string("tread ") + TREAD_VERSION);
    Options opt;
    app.add_flag("--headless", opt.headless, "Run without a window");
    app.add_option("--frames", opt.frames, "Headless: number of frames to run")
        ->type_name("N")
        ->check(app::WholeNumberBetween(1, app::kMaxRunFrames, "a day of game time"));
    app.add_option("--seconds", opt.seconds, "Headless: seconds of game time to run (default 10)")
        ->type_name("SECONDS")
        ->check(app::NumberBetween(0, false, app::kMaxRunSeconds, "a day"));
    app.add_option("--data-dir", opt.dataDir, "Folder for progress and analytics (default: " +
                                                  engine::DefaultDataDir() + ")")
        ->type_name("DIR");
    // The file is examined during the parse, so an unusable one ends the program with code 2
    // before an engine exists.
    app.add_option("--remote-config", opt.remoteConfig,
                   "Remote configuration JSON file (default: <data dir>/remote-config.json, when it exists)")
        ->type_name("FILE")
        ->check(CLI::Validator(
            [](std::string& path) {
                std::string problem = engine::RemoteConfigFileProblem(path);
                // CLI11 takes an empty string as a pass and other text as the error to report,
                // which is why an empty problem is handed back as it is.
                return problem.empty() ? problem : "cannot use '" + engine::LogSafe(path) + "': " + problem;
            },
            ""));
    app.add_option("--seed", opt.seed, "Seed of the random source, 0 to 2^64-1 (default: a new one each launch)")
        ->type_name("N")
        ->check(app::SeedNumber());
    app.add_option("--screenshot", opt.screenshot,
                   "Render one frame of a headless-timed run to this .png, .jpg, .bmp or .tga file")
        ->type_name("FILE")
        ->check(app::ImageFileName());
    app.add_option("--at", opt.at, "Screenshot: seconds of game time before the frame (default 3)")
        ->type_name("SECONDS")
        ->check(app::NumberBetween(0, true, app::kMaxScreenshotAt, "an hour"));
    app.add_option("--size", opt.size, "Window or screenshot size, WIDTHxHEIGHT, each 1 to 8192 (default 540x960)")
        ->type_name("WxH")
        ->check(app::WindowSizeText());
    app.add_flag("--fullscreen", opt.fullScreen, "Start in full screen (F11 toggles)");
    app.add_flag("--mute", opt.mute, "Window: no sound (the stored sound setting is kept)");
    app.add_flag("--fps", opt.fps, "Show the frames drawn per second in a corner of the screen");
    // Names are matched exactly: Main is accepted, main is refused.
    app.add_option("--scene", opt.scene,
                   "Scene to start in: Boot (the game, from its loading screen), Main (the race scene at once, "
                   "skipping the loading screen and its social and A/B-test set-up) or FirstLook (a looping demo "
                   "of what the engine draws)")
        ->type_name("SCENE")
        ->check(CLI::IsMember({"Boot", "Main", "FirstLook"}));
    app.add_option("--level", opt.level,
                   "Start at this level (1 to " + std::to_string(kMaxLevel) + "), as if the store held it")
        ->type_name("L")
        ->check(app::WholeNumberBetween(1, kMaxLevel, ""));
    app.add_flag("--print-track", opt.printTrack,
                 "Headless: print the chain of tiles, the finish and the standings the level builds");
    ShotsOptions shots;
    AddShotsOptions(app, shots);
    app::AddDisplayOptions(app, opt.display);
    AutoplayOptions autoplay;
    AddAutoplayOptions(app, autoplay);
    // Both options must already be added, as get_option throws for a name it does not know. With
    // this link, --shots without --autoplay is a parse error.
    app.get_option("--shots")->needs(app.get_option("--autoplay"));
#ifdef TREAD_WEB_PAGE
    // The page's address takes the program's options: ?level=5&autoplay=1.
    std::vector<std::string> args{argc > 0 ? argv[0] : "tread"};
    // The program's own arguments come first and those from the page's address are added behind
    // them.
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    char* search = emscripten_run_script_string("location.search");
    // The callback tells options that take no value from those that do: level needs one, so 5 is
    // its value, while a flag's minimum is 0. The lookup that does not throw matters because this
    // runs outside the try block below; an unknown name just gives false.
    for (std::string& a : engine::ArgumentsFromQuery(search ? search : "", [&app](const std::string& name) {
             const CLI::Option* o = app.get_option_no_throw("--" + name);
             return o && o->get_expected_min() == 0;  // takes no value
         }))
        args.push_back(std::move(a));
    // Pointers are taken only once the list is complete: another push_back could move the strings
    // and leave them dangling. Both vectors live until main returns, so argv stays valid through
    // the parse.
    std::vector<char*> argPointers;
    for (std::string& a : args) argPointers.push_back(a.data());
    argc = static_cast<int>(argPointers.size());
    argv = argPointers.data();
#endif
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = app.exit(e);
        // Help and version also arrive as a ParseError, with code 0. CLI11's various other codes
        // are folded into 2.
        return code == 0 ? 0 : 2;
    }
    // After the parse, so that --help or a bad command line ends without it, and before the first
    // way of running.
    app::UseGameData(opt.display.verbose);
    // --autoplay --shots DIR: the autopilot's session drawn and pictured.
    if (WantsShots(shots)) return RunShots(shots, opt.size, opt.dataDir, opt.seed, opt.level, opt.remoteConfig);
    // With --headless or a balance value the autopilot skips this block and goes to RunAutoplay
    // below.
    if (WantsAutoplay(autoplay) && !opt.headless && autoplay.balance.empty()) {
        // On a screen the autopilot plays for show, in a progress folder of
        // its own unless one is given.
        std::string why;
        // Without a real window the block is left and the autopilot runs headless, so the same
        // command line works on a server too.
        if (engine::ProbeDisplay(&why) == engine::DisplayKind::Window) {
            // Counts whether the option was typed; autoplay.races cannot tell, as it may hold its
            // default. Even typing the default number is refused here.
            if (app.count("--races") > 0) {
                std::fprintf(stderr,
                             "tread: --races counts the races of a headless run; in a window the autopilot plays "
                             "until the window is closed (add --headless to play %d race(s) and print them)\n",
                             autoplay.races);
                return 2;
            }
            // The folder object is kept in this scope until RunWindow returns, since the run's
            // dataDir is only its path.
            std::unique_ptr<app::RunFolder> own = app::RunFolder::Make(opt.dataDir, "attract");
            if (!own) return 1;
            Options shown = opt;
            shown.dataDir = own->Path();
            return RunWindow(shown, true);
        }
    }
    if (WantsAutoplay(autoplay)) return RunAutoplay(autoplay, opt.level, opt.dataDir, opt.remoteConfig, opt.seed);
    if (opt.printTrack) {
        // A tool, like the autopilot: the person's progress is never touched.
        std::unique_ptr<app::RunFolder> own = app::RunFolder::Make(opt.dataDir, "print-track");
        if (!own) return 1;
        Options printed = opt;
        printed.dataDir = own->Path();
        // Overrides --scene: the race scene builds the level at once, without the loading screen.
        printed.scene = "Main";
        // SetUp is local to this file, so it is passed in as a callback. The lambda holds printed
        // by reference and must not be called after this statement.
        return app::RunPrintTrack([&printed](engine::Engine& engine) { return SetUp(engine, printed); });
    }
    // Tested before --headless, so giving both still writes the picture.
    if (!opt.screenshot.empty()) return RunScreenshot(opt);
    if (opt.headless) return RunHeadless(opt);
    return RunWindow(opt);
}
