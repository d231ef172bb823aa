#pragma once
// Entry points of the windowed program: the game in an SDL window with the
// OpenGL backend, a display check, and offscreen screenshots of a
// headless-timed run.
#include <memory>
#include <string>

#include "engine/app/Engine.h"

namespace engine {

struct WindowRunOptions {
    int width = 540;
    int height = 960;
    bool fullScreen = false;
    bool gles = false;     // draw through an OpenGL ES 3.0 context
    bool verbose = false;  // also log the window's GL description
    std::string title = "Tread";
};

// Opens the window and runs frames (paced at Time::TargetFrameRate(), 60
// when unset) until the game or the window asks to quit. Returns 0; 1 with
// a one-line message on stderr when no display can be opened.
int RunWindowed(Engine& engine, const WindowRunOptions& options);
// The same for an engine handed over. In a browser the page calls each
// frame and this returns at once: the engine and the window then live as
// long as the page (stack objects would not, once main has returned).
int RunWindowed(std::unique_ptr<Engine> engine, const WindowRunOptions& options);

// What this machine can show: a real window, only SDL's invisible
// offscreen driver (a server: SDL falls back to it silently), or nothing.
enum class DisplayKind { Window, OffscreenOnly, None };
DisplayKind ProbeDisplay(std::string* why);

// Whether a visible GL window can be opened here; the reason in `why` when not.
inline bool CanOpenDisplay(std::string* why) { return ProbeDisplay(why) == DisplayKind::Window; }

// Runs `engine` with fixed 1/60 s frames until `atSeconds` of game time,
// then draws one frame offscreen at width x height and writes it to pngPath.
// Returns 0, or 1 with a message on stderr (no GL context, bad size, write
// error). Works with SDL_VIDEODRIVER=offscreen and under Xvfb.
// With `gles` the frame is drawn through an OpenGL ES 3.0 context.
int RenderScreenshot(Engine& engine, const std::string& pngPath, double atSeconds, int width, int height,
                     bool gles = false);

// Reads "WxH" (e.g. "540x960") into width and height, each 1..8192; false
// (values untouched) for anything else.
bool ParseWindowSize(const std::string& text, int& width, int& height);

// The hint printed when no display is available.
inline constexpr const char* kHeadlessHint =
    "run headless with --headless, or set SDL_VIDEODRIVER=offscreen for screenshots";

}  // namespace engine
