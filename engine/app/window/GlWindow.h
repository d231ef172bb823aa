#pragma once
// An SDL window with an OpenGL 3.3 core (or OpenGL ES 3.0) context and the
// GL entry points loaded. Owns SDL's video subsystem for as long as it
// lives; destroying it destroys the context (GL objects still alive are
// freed with it).
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct GlWindowOptions {
    int width = 540;
    int height = 960;
    std::string title = "Tread";
    bool hidden = false;     // for offscreen rendering
    bool resizable = true;
    bool fullScreen = false;
    bool gles = false;       // an OpenGL ES 3.0 context, as phones have

    // A hidden, fixed-size window: a GL context for offscreen drawing.
    static GlWindowOptions Offscreen(int width, int height) {
        GlWindowOptions o;
        o.width = width;
        o.height = height;
        o.hidden = true;
        o.resizable = false;
        return o;
    }
};

class GlWindow {
public:
    // Null with the reason in `error` when no window or context can be made.
    static std::unique_ptr<GlWindow> Open(const GlWindowOptions& options, std::string* error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* Window() const { return window_; }
    // Pixel size of the framebuffer (at least 1x1, also when minimised).
    void DrawableSize(int& width, int& height) const;
    void Swap();
    // Vertical sync; false when the driver refuses (normal under Xvfb).
    bool SetVsync(bool on);
    void SetFullScreen(bool on);
    bool FullScreen() const { return fullScreen_; }
    // Resizes the window as a user's drag would (in window units).
    void SetSize(int width, int height);
    // "OpenGL 4.5 (Core Profile) Mesa ..., llvmpipe" or similar.
    std::string Description() const;
    // SDL's video driver in use ("x11", "wayland", "offscreen" ...); empty before Open.
    static std::string VideoDriver();

    // Whether what the display libraries print on their own (SDL, Wayland,
    // the GL driver: "XDG_RUNTIME_DIR is invalid ...") reaches stderr while
    // video starts and contexts are made. Off by default: our own messages
    // say what failed.
    static void SetDriverMessages(bool shown);
    // Starts SDL's video subsystem once for the process (quietly unless
    // driver messages are shown) and keeps it; false with SDL's reason.
    static bool StartVideo(std::string* error);

private:
    GlWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullScreen_ = false;
    static constexpr int kUnknownPosition = -1000000;
    int windowedWidth_ = 1, windowedHeight_ = 1;  // to go back to after full screen
    int windowedX_ = kUnknownPosition, windowedY_ = kUnknownPosition;
};

}  // namespace engine
