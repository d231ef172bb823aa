#pragma once
// One run of the game in a window: the window and its GL context, the
// renderer, input from SDL's events, and sizes that follow the window's
// drawable size every frame (resizes, full-screen switches and high-DPI
// scale alike), so the viewport, Screen and the canvas always agree.
// RunWindowed drives one; tests drive one frame by frame.
#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/app/window/GlWindow.h"
#include "engine/app/window/WindowInput.h"
#include "engine/app/window/WindowApp.h"
#include "engine/render/gl/RenderSystem.h"

namespace engine {

class WindowSession {
public:
    // Null with the reason in `error` (no display, no GL context, the
    // backend failed).
    static std::unique_ptr<WindowSession> Open(Engine& engine, const WindowRunOptions& options, std::string* error);
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    // Handles every queued SDL event (input, resizes, F11, quit requests).
    void PumpEvents();
    // Reads the window's sizes into input, Screen and the renderer; a frame
    // does it first, so a size change shows in the very next frame.
    void SyncSizes();
    // One frame of `seconds`, drawn and presented.
    void Frame(double seconds);
    void SetFullScreen(bool on);

    GlWindow& Window() { return *window_; }
    gl::RenderSystem& Renderer() { return *render_; }

private:
    struct Controllers;
    explicit WindowSession(Engine& engine);
    Engine& engine_;
    std::unique_ptr<GlWindow> window_;
    gl::RenderSystem* render_ = nullptr;
    WindowInput input_;
    std::unique_ptr<Controllers> controllers_;
    int lastWindowW_ = 0, lastWindowH_ = 0, lastPixelW_ = 0, lastPixelH_ = 0;
};

}  // namespace engine
