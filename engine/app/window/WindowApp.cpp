#include "engine/app/window/WindowApp.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/app/window/GlWindow.h"
#include "engine/app/window/SdlEventTranslator.h"
#include "engine/app/window/WindowSession.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/ImageFile.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/services/Haptics.h"
#include "engine/time/Time.h"

namespace engine {

// Game controllers opened for rumble; closed when the run ends.
struct WindowSession::Controllers {
    Controllers() {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
        ready_ = true;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) Add(i);
        Haptics::Current().SetBackend([this](const HapticRequest& r) { Rumble(r); });
    }
    ~Controllers() {
        Haptics::Current().SetBackend({});
        for (SDL_GameController* c : open_) SDL_GameControllerClose(c);
        if (ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    Controllers(const Controllers&) = delete;
    Controllers& operator=(const Controllers&) = delete;

    void Add(int deviceIndex) {
        if (!SDL_IsGameController(deviceIndex)) return;
        if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex)) open_.push_back(c);
    }
    void Remove(SDL_JoystickID id) {
        for (auto it = open_.begin(); it != open_.end(); ++it) {
            if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == id) {
                SDL_GameControllerClose(*it);
                open_.erase(it);
                return;
            }
        }
    }

    void Rumble(const HapticRequest& r) {
        // A pattern alternates pause and vibration; a controller plays one
        // rumble, so the vibrating parts are summed (at most 2 s).
        long long ms = 0;
        if (!r.isPattern) {
            ms = r.pattern.empty() ? 0 : r.pattern[0];
        } else {
            for (size_t i = 1; i < r.pattern.size(); i += 2) ms += r.pattern[i];
        }
        ms = std::clamp(ms, 0LL, 2000LL);
        if (ms == 0) return;
#ifdef __EMSCRIPTEN__
        // A phone's own vibration. The browser's patterns start with a
        // vibration, ours with a pause: a zero-length vibration first.
        std::vector<int> steps{static_cast<int>(ms)};
        if (r.isPattern) {
            steps = {0};
            for (long long step : r.pattern) steps.push_back(static_cast<int>(std::clamp(step, 0LL, 10000LL)));
        }
        emscripten_vibrate_pattern(steps.data(), static_cast<int>(steps.size()));
#endif
        for (SDL_GameController* c : open_) SDL_GameControllerRumble(c, 0xC000, 0xC000, static_cast<Uint32>(ms));
    }

    bool ready_ = false;
    std::vector<SDL_GameController*> open_;
};

namespace {
constexpr double kMaxScreenshotSeconds = 3600.0;
}  // namespace

bool ParseWindowSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    auto number = [](const std::string& s, int& out) {
        if (s.empty() || s.size() > 5) return false;
        int v = 0;
        for (char c : s) {
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
        }
        if (v < 1 || v > 8192) return false;
        out = v;
        return true;
    };
    int w = 0, h = 0;
    if (!number(text.substr(0, x), w) || !number(text.substr(x + 1), h)) return false;
    width = w;
    height = h;
    return true;
}

DisplayKind ProbeDisplay(std::string* why) {
    // Starting video is enough to learn the driver SDL settled on; no probe
    // window or context (the video subsystem stays up for the real window).
    if (!GlWindow::StartVideo(why)) return DisplayKind::None;
    if (SDL_GetNumVideoDisplays() < 1) {
        if (why) *why = "no screen attached";
        return DisplayKind::None;
    }
    // A window nobody can see counts as no display, unless that driver was asked for.
    std::string driver = GlWindow::VideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        if (why) *why = "no X11 or Wayland session";
        return DisplayKind::OffscreenOnly;
    }
    return DisplayKind::Window;
}

std::unique_ptr<WindowSession> WindowSession::Open(Engine& engine, const WindowRunOptions& options,
                                                  std::string* error) {
    GlWindowOptions o;
    o.width = options.width;
    o.height = options.height;
    o.title = options.title;
    o.fullScreen = options.fullScreen;
    o.gles = options.gles;
    std::unique_ptr<WindowSession> s(new WindowSession(engine));
    std::string why;
    s->window_ = GlWindow::Open(o, &why);
    if (!s->window_) {
        if (error) *error = "cannot open a display (" + why + ")";
        return nullptr;
    }
    s->window_->SetVsync(true);  // refused under Xvfb: the pacing still holds the rate
    s->render_ = &engine.GetOrAddSystem<gl::RenderSystem>();
    if (!s->render_->Ok()) {
        if (error) *error = "the OpenGL backend failed (" + s->render_->Error() + ")";
        return nullptr;
    }
    s->render_->SetOffscreenSize(0, 0);
    s->controllers_ = std::make_unique<Controllers>();
    s->SyncSizes();
    Screen::SetFullScreen(s->window_->FullScreen());
    SDL_StartTextInput();
    return s;
}

WindowSession::WindowSession(Engine& engine) : engine_(engine) {}

WindowSession::~WindowSession() {
    if (window_) SDL_StopTextInput();
}

void WindowSession::SyncSizes() {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window_->Window(), &ww, &wh);
    window_->DrawableSize(pw, ph);
    if (ww == lastWindowW_ && wh == lastWindowH_ && pw == lastPixelW_ && ph == lastPixelH_) return;
    lastWindowW_ = ww, lastWindowH_ = wh, lastPixelW_ = pw, lastPixelH_ = ph;
    input_.SetSizes(ww, wh, pw, ph);
    render_->SetDrawableSize(pw, ph);
}

void WindowSession::SetFullScreen(bool on) {
    window_->SetFullScreen(on);
    Screen::SetFullScreen(window_->FullScreen());
    SyncSizes();
}

void WindowSession::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_CONTROLLERDEVICEADDED) controllers_->Add(e.cdevice.which);
        if (e.type == SDL_CONTROLLERDEVICEREMOVED) controllers_->Remove(e.cdevice.which);
        const SdlEventResult r = TranslateSdlEvent(e, input_);
        if (r.quit) engine_.RequestQuit();
        if (r.toggleFullScreen) SetFullScreen(!window_->FullScreen());
        if (r.resized) SyncSizes();
    }
}

void WindowSession::Frame(double seconds) {
    // Window managers apply full-screen switches and resizes when they
    // please; reading the sizes every frame keeps drawing and layout in step
    // even when the event comes late or not at all.
    SyncSizes();
    engine_.Frame(seconds);
    window_->Swap();
}

int RunWindowed(Engine& engine, const WindowRunOptions& options) {
    std::string error;
    std::unique_ptr<WindowSession> session = WindowSession::Open(engine, options, &error);
    if (!session) {
        std::fprintf(stderr, "tread: %s; %s\n", error.c_str(), kHeadlessHint);
        return 1;
    }
    if (options.verbose) Log::Info("window: " + session->Window().Description());

    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    while (!engine.QuitRequested()) {
        session->PumpEvents();
        if (engine.QuitRequested()) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        session->Frame(static_cast<double>(now - last) / frequency);
        last = now;

        // Pacing: sleep off what is left of this frame's time slot.
        const int fps = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : 60;
        const double slot = 1.0 / fps;
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        if (spent < slot) SDL_Delay(static_cast<Uint32>((slot - spent) * 1000.0));
    }
    // Objects go while the context still exists, so the backend can free
    // its GL objects one by one.
    engine.Quit();
    return 0;
}

#ifdef __EMSCRIPTEN__
namespace {
// The page's run: what lives on after main has returned.
struct BrowserRun {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<WindowSession> session;
    Uint64 last = 0;
};

void BrowserFrame(void* arg) {
    BrowserRun& run = *static_cast<BrowserRun*>(arg);
    run.session->PumpEvents();
    const Uint64 now = SDL_GetPerformanceCounter();
    run.session->Frame(static_cast<double>(now - run.last) / static_cast<double>(SDL_GetPerformanceFrequency()));
    run.last = now;
    if (run.engine->QuitRequested()) {
        emscripten_cancel_main_loop();
        run.engine->Quit();
    }
}
}  // namespace
#endif

int RunWindowed(std::unique_ptr<Engine> engine, const WindowRunOptions& options) {
#ifdef __EMSCRIPTEN__
    static std::unique_ptr<BrowserRun> run;
    run = std::make_unique<BrowserRun>();
    std::string error;
    run->session = WindowSession::Open(*engine, options, &error);
    if (!run->session) {
        std::fprintf(stderr, "tread: %s\n", error.c_str());
        return 1;
    }
    if (options.verbose) Log::Info("window: " + run->session->Window().Description());
    run->engine = std::move(engine);
    run->last = SDL_GetPerformanceCounter();
    // The browser paces the frames (requestAnimationFrame); main returns.
    emscripten_set_main_loop_arg(&BrowserFrame, run.get(), 0, 0);
    return 0;
#else
    return RunWindowed(*engine, options);
#endif
}

int RenderScreenshot(Engine& engine, const std::string& pngPath, double atSeconds, int width, int height,
                     bool gles) {
    if (width < 1 || height < 1 || width > 8192 || height > 8192) {
        std::fprintf(stderr, "tread: screenshot size %dx%d is out of range (1..8192)\n", width, height);
        return 1;
    }
    if (!(atSeconds >= 0)) atSeconds = 0;  // NaN and negatives: the first frame
    // Every frame up to the picture is simulated: an hour is already minutes
    // of work, and infinity would never finish.
    if (atSeconds > kMaxScreenshotSeconds) {
        std::fprintf(stderr, "tread: screenshot time %g s is out of range (0..%g)\n", atSeconds,
                     kMaxScreenshotSeconds);
        return 1;
    }
    if (pngPath.empty() || !ImageFileFormatFor(pngPath)) {
        std::fprintf(stderr, "tread: cannot write '%s': not a %s file\n", pngPath.c_str(), ImageFileExtensions().c_str());
        return 1;
    }
    std::string error;
    GlWindowOptions o = GlWindowOptions::Offscreen(width, height);
    o.gles = gles;
    std::unique_ptr<GlWindow> window = GlWindow::Open(o, &error);
    if (!window) {
        std::fprintf(stderr, "tread: no OpenGL context for the screenshot (%s); %s\n", error.c_str(), kHeadlessHint);
        return 1;
    }
    Screen::SetSize(width, height);
    gl::RenderSystem& render = engine.GetOrAddSystem<gl::RenderSystem>();
    if (!render.Ok() || !render.SetOffscreenSize(width, height)) {
        std::fprintf(stderr, "tread: the OpenGL backend failed (%s)\n", render.Error().c_str());
        return 1;
    }
    HeadlessDriver driver(engine, 1.0 / 60.0);
    // Every frame draws (the game may read back what it drew); the last one
    // is the picture, taken at the first frame at or after atSeconds.
    const int64_t frames = std::max<int64_t>(1, static_cast<int64_t>(atSeconds * 60.0 + 0.5));
    driver.RunFrames(frames);
    const bool saved = WriteImageFile(pngPath, render.ReadPixels(), width, height, ImageRows::BottomFirst, &error);
    engine.Quit();
    if (!saved) {
        std::fprintf(stderr, "tread: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace engine
