#include "engine/app/window/GlWindow.h"

#include <SDL.h>

#include <algorithm>

#include "engine/render/gl/GlApi.h"

namespace engine {
namespace {
void* LookupGl(const char* name) { return SDL_GL_GetProcAddress(name); }
}  // namespace

std::unique_ptr<GlWindow> GlWindow::Open(const GlWindowOptions& o, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("no video device: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<GlWindow> w(new GlWindow());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(1, o.width), std::max(1, o.height), flags);
    if (!w->window_) {
        if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;  // the destructor gives the video subsystem back
    }
    w->fullScreen_ = o.fullScreen;
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        if (error) *error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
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
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullScreen_ = on;
}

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
    return "OpenGL " + str(GL_VERSION) + ", " + str(GL_RENDERER);
}

}  // namespace engine
