#pragma once
// A hidden GL window shared by the image tests of one suite, on SDL's
// offscreen driver unless the environment picks another; suites skip with
// the reason when no context can be made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/window/GlWindow.h"
#include "engine/math/Color.h"
#include "engine/render/ImageFile.h"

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

}  // namespace gltest
