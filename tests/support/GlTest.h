#pragma once
// The image tests' base: a hidden GL window shared by one suite (SDL's
// offscreen driver unless the environment picks another; the suite skips
// with the reason when no context can be made), a fresh engine drawing
// through GL for each test, and pixels read back from the frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/app/window/GlWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/ImageFile.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/time/Time.h"

namespace gltest {

inline std::unique_ptr<engine::GlWindow> OpenTestWindow(std::string* why) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);  // keeps a value set by the caller
    return engine::GlWindow::Open(engine::GlWindowOptions::Offscreen(64, 64), why);
}

// An 8-bit pixel of a bottom-up RGBA buffer.
struct Pixel {
    int r = 0, g = 0, b = 0, a = 0;
};

inline Pixel At(const std::vector<uint8_t>& rgba, int width, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

// Expected colour within `tolerance` steps of 255 per channel (GL and GLES
// round differently by one step).
inline ::testing::AssertionResult Near(const Pixel& p, const engine::Color& c, int tolerance = 3) {
    auto byte = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
    const int want[3] = {byte(c.r), byte(c.g), byte(c.b)};
    const int got[3] = {p.r, p.g, p.b};
    for (int i = 0; i < 3; ++i) {
        if (std::abs(want[i] - got[i]) > tolerance) {
            return ::testing::AssertionFailure() << "pixel (" << p.r << ", " << p.g << ", " << p.b << ") wanted ("
                                                 << want[0] << ", " << want[1] << ", " << want[2] << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

// For a look at a test's frame: TREAD_SHOT_DIR=folder keeps it as
// <name>-<w>x<h>.png (rows bottom first, as GL reads them).
inline void KeepFrame(const std::string& name, const std::vector<uint8_t>& rgba, int width, int height) {
    const char* dir = std::getenv("TREAD_SHOT_DIR");
    if (!dir) return;
    std::string path = dir;
    path += '/';
    path += name;
    path += '-';
    path += std::to_string(width);
    path += 'x';
    path += std::to_string(height);
    path += ".png";
    std::string error;
    EXPECT_TRUE(engine::WriteImageFile(path, rgba, width, height, engine::ImageRows::BottomFirst, &error)) << error;
}

// Base of a GL test suite; `Base` is ::testing::Test or a TestWithParam.
// Each test starts at 100x100 with default render settings; Frame() draws
// one frame, Frames() runs whole engine frames (scripts, physics, drawing).
template <class Base = ::testing::Test>
class GlTest : public Base {
protected:
    static void SetUpTestSuite() { window_ = OpenTestWindow(&why_); }
    static void TearDownTestSuite() { window_.reset(); }

    void SetUp() override {
        if (!window_) GTEST_SKIP() << "no OpenGL context, image tests skipped: " << why_;
        engine::RenderSettings::Reset();
        NewEngine();
        Resize(100, 100);
    }
    void TearDown() override {
        engine::Overlay2D::Canvas().Clear();
        engine::Overlay2D::Gui().Clear();
        driver_.reset();
        render_ = nullptr;
        engine_.reset();
        engine::RenderSettings::Reset();
        engine::Time::SetTimeScale(1);
    }

    // A fresh world and backend on the suite's window (objects of the last go).
    void NewEngine() {
        driver_.reset();
        render_ = nullptr;
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>();
        render_ = &engine_->AddSystem<engine::gl::RenderSystem>();
        ASSERT_TRUE(render_->Ok()) << render_->Error();
        driver_ = std::make_unique<engine::HeadlessDriver>(*engine_);
    }
    void Resize(int w, int h) {
        engine::Screen::SetSize(w, h);
        ASSERT_TRUE(render_->SetOffscreenSize(w, h));
        width_ = w;
        height_ = h;
    }
    // A camera at (0, 0, -5) looking along +z.
    engine::Camera& MakeCamera(const engine::Color& background = engine::Color(0.1f, 0.2f, 0.3f)) {
        engine::GameObject& go = engine::GameObject::Create("Main Camera");
        go.SetTag("MainCamera");
        go.GetTransform().SetPosition({0, 0, -5});
        engine::Camera& cam = go.AddComponent<engine::Camera>();
        cam.backgroundColor = background;
        return cam;
    }
    // Draws a frame and reads the pixel at (x, y), from the bottom left.
    Pixel Frame(int x, int y) {
        render_->RenderFrame();
        pixels_ = render_->ReadPixels();
        return At(pixels_, width_, x, y);
    }
    Pixel Again(int x, int y) const { return At(pixels_, width_, x, y); }
    void Frames(int64_t n) {
        driver_->RunFrames(n);
        pixels_ = render_->ReadPixels();
    }
    void KeepFrame(const std::string& name) const { gltest::KeepFrame(name, pixels_, width_, height_); }

    inline static std::unique_ptr<engine::GlWindow> window_;
    inline static std::string why_;
    std::unique_ptr<engine::Engine> engine_;
    engine::gl::RenderSystem* render_ = nullptr;
    std::unique_ptr<engine::HeadlessDriver> driver_;
    std::vector<uint8_t> pixels_;
    int width_ = 0, height_ = 0;
};

}  // namespace gltest
