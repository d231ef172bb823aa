// The `tread` program: the game in a window, or headless for servers, tests
// and benchmarks.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "content/Content.h"
#include "engine/app/Engine.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"

namespace {

struct Options {
    bool headless = false;
    long long frames = 0;
    double seconds = 0;
};

int RunHeadless(const Options& opt) {
    engine::Engine engine;
    content::RegisterAll();
    engine::SceneManager::LoadScene(content::kFirstScene);
    engine::HeadlessDriver driver(engine);
    if (opt.frames > 0) {
        driver.RunFrames(opt.frames);
    } else {
        driver.RunSeconds(opt.seconds > 0 ? opt.seconds : 10.0);
    }
    engine.Quit();
    engine::FrameStats s = engine.Stats();
    std::printf("frames %lld, fixed steps %lld, game time %.3f s\n", static_cast<long long>(s.frames),
                static_cast<long long>(s.fixedSteps), s.gameTime);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Tread: a two-lane terrain racing game"};
    app.set_version_flag("--version", std::string("tread ") + TREAD_VERSION);
    Options opt;
    app.add_flag("--headless", opt.headless, "Run without a window");
    app.add_option("--frames", opt.frames, "Headless: number of frames to run")->check(CLI::PositiveNumber);
    app.add_option("--seconds", opt.seconds, "Headless: seconds of game time to run")->check(CLI::PositiveNumber);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = app.exit(e);
        return e.get_exit_code() == 0 ? 0 : (code == 0 ? 0 : 2);
    }
    if (!opt.headless) {
        std::puts("tread: the window is not built yet; running headless instead.");
    }
    return RunHeadless(opt);
}
