#pragma once
// The GL set-up the drawing benchmarks share: a hidden window for the
// context and a render system drawing into an offscreen target. Each says
// why it could not be had through the benchmark's state and returns null.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/app/window/GlWindow.h"
#include "engine/input/Input.h"
#include "engine/render/gl/RenderSystem.h"

namespace bench {

inline std::unique_ptr<engine::GlWindow> OpenOffscreenWindow(benchmark::State& state, int width, int height) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string why;
    auto window = engine::GlWindow::Open(engine::GlWindowOptions::Offscreen(width, height), &why);
    if (!window) state.SkipWithError(("no OpenGL context: " + why).c_str());
    return window;
}

inline engine::gl::RenderSystem* AddOffscreenRender(engine::Engine& engine, benchmark::State& state, int width,
                                                    int height) {
    engine::Screen::SetSize(width, height);
    engine::gl::RenderSystem& render = engine.AddSystem<engine::gl::RenderSystem>();
    if (render.Ok() && render.SetOffscreenSize(width, height)) return &render;
    state.SkipWithError("backend failed");
    return nullptr;
}

}  // namespace bench
