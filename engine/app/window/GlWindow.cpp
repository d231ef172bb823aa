#include "engine/app/window/GlWindow.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdio>

#include "engine/render/gl/GlApi.h"

namespace engine {
namespace {
void* LookupGl(const char* name) { return SDL_GL_GetProcAddress(name); }

bool g_driverMessages = false;

// Sends stderr to /dev/null for its life (libraries print there directly).
class QuietStderr {
public:
    QuietStderr() {
        if (g_driverMessages) return;
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ < 0 || null < 0) {
            if (null >= 0) close(null);
            return;
        }
        dup2(null, STDERR_FILENO);
        close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

bool g_videoStarted = false;
}  // namespace

void GlWindow::SetDriverMessages(bool shown) { g_driverMessages = shown; }

bool GlWindow::StartVideo(std::string* error) {
    if (g_videoStarted) return true;
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("no video device: ") + SDL_GetError();
        return false;
    }
    g_videoStarted = true;  // this reference is kept for the process: windows come and go
    return true;
}

std::unique_ptr<GlWindow> GlWindow::Open(const GlWindowOptions& options, std::string* error) {
    GlWindowOptions o = options;
#ifdef __EMSCRIPTEN__
    o.gles = true;  // a browser's WebGL 2 is OpenGL ES 3.0
#endif
#if defined(__GLIBC__)
    // A software GL driver draws on a thread per core, and each of those
    // threads would get a malloc arena of its own that keeps what it once
    // held: 25 MB of a racing window's memory. One arena serves them as fast.
    mallopt(M_ARENA_MAX, 1);
#endif
    if (!StartVideo(error)) return nullptr;
    QuietStderr quiet;
    SDL_InitSubSystem(SDL_INIT_VIDEO);  // the window's own reference, given back by the destructor
    std::unique_ptr<GlWindow> w(new GlWindow());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, o.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, o.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    w->windowedWidth_ = std::max(1, o.width);
    w->windowedHeight_ = std::max(1, o.height);
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, width = w->windowedWidth_, height = w->windowedHeight_;
    SDL_Rect screen;
    if (o.fullScreen && SDL_GetDisplayBounds(0, &screen) == 0) {
        // Made at the screen's size: without a window manager to honour the
        // full-screen request the window would keep its first size while
        // SDL reports the screen's, and the picture would be cut off.
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        x = screen.x, y = screen.y, width = screen.w, height = screen.h;
    }
    w->window_ = SDL_CreateWindow(o.title.c_str(), x, y, width, height, flags);
    if (!w->window_) {
        if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;  // the destructor gives the video subsystem back
    }
    w->fullScreen_ = o.fullScreen;
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        if (error)
            *error = std::string("cannot create an ") + (o.gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core") +
                     " context: " + SDL_GetError();
        return nullptr;
    }
    std::string why;
    if (!gl::Load(&LookupGl, &why)) {
        if (error) *error = why;
        return nullptr;
    }
    return w;
}

GlWindow::~GlWindow() {
    gl::Unload();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlWindow::DrawableSize(int& width, int& height) const {
    width = height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    width = std::max(1, width);
    height = std::max(1, height);
}

void GlWindow::Swap() { SDL_GL_SwapWindow(window_); }

bool GlWindow::SetVsync(bool on) { return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0; }

void GlWindow::SetFullScreen(bool on) {
    if (on == fullScreen_) return;
    // The window itself is moved and sized as well as flagged: a window
    // manager may apply the flag, but without one only a real move and
    // resize changes what the GL surface covers.
    SDL_Rect screen;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    if (on) {
        SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
        SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
        if (SDL_GetDisplayBounds(display, &screen) == 0) {
            SDL_SetWindowPosition(window_, screen.x, screen.y);
            SDL_SetWindowSize(window_, screen.w, screen.h);
        }
        if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) fullScreen_ = true;
    } else {
        if (SDL_SetWindowFullscreen(window_, 0) == 0) fullScreen_ = false;
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
        if (windowedX_ != kUnknownPosition) {
            SDL_SetWindowPosition(window_, windowedX_, windowedY_);
        } else {
            SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
    }
}

void GlWindow::SetSize(int width, int height) { SDL_SetWindowSize(window_, std::max(1, width), std::max(1, height)); }

std::string GlWindow::VideoDriver() {
    const char* d = SDL_GetCurrentVideoDriver();
    return d ? d : "";
}

std::string GlWindow::Description() const {
    if (!gl::Loaded()) return "no OpenGL";
    auto str = [](GLenum e) {
        const GLubyte* s = gl::GetString(e);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    const std::string version = str(GL_VERSION);  // ES contexts name themselves: "OpenGL ES 3.2 Mesa ..."
    return (version.rfind("OpenGL", 0) == 0 ? version : "OpenGL " + version) + ", " + str(GL_RENDERER);
}

}  // namespace engine
