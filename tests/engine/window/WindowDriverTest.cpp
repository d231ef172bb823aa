/*
 * Pushes mouse, touch, text, key and focus events into WindowInput and reads them back through the
 * static Input class, without a display. Events become visible to Input only after a frame has
 * run, so the tests call Next between feeding and checking; the social SDK callback is the
 * exception and fires at once. The remaining tests cover size strings and a rendered screenshot,
 * whose dimensions are read from the PNG file itself. Only the screenshot test needs a GL context,
 * and it is skipped when there is none.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/app/Engine.h"
#include "engine/app/window/SdlEventTranslator.h"
#include "engine/app/window/WindowInput.h"
#include "engine/app/window/WindowApp.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Primitives.h"
#include "engine/services/SocialSdk.h"
#include "engine/time/Time.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

// Window events only: no display needed.
class WindowInputTest : public ::testing::Test {
protected:
    // The social SDK is one shared object, so it is reset before and after each test. Equal window
    // and pixel sizes give a scale of 1.
    void SetUp() override {
        SocialSdk::Current().Reset();
        input.SetSizes(540, 960, 540, 960);
    }
    void TearDown() override { SocialSdk::Current().Reset(); }
    void Next() { driver.RunFrames(1); }

    Engine engine;
    // Takes a reference to engine, so it has to be declared after it.
    HeadlessDriver driver{engine};
    WindowInput input;
};

TEST_F(WindowInputTest, MouseAndTouchBecomeBottomLeftPixels) {
    // Window events count y from the top and Input from the bottom: 960 - 160 = 800.
    input.MouseButton(0, true, 100, 160);
    Next();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), Vector3(100, 800, 0));

    // A high-density window: 270x480 window units over 540x960 pixels.
    input.SetSizes(270, 480, 540, 960);
    // Two pixels per window unit: x is 100 * 2 = 200 and y is (480 - 160) * 2 = 640.
    input.MouseButton(0, false, 100, 160);
    Next();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::MousePosition(), Vector3(200, 640, 0));

    // Finger positions are fractions of the window, measured from the top left: 0.25 * 540 = 135
    // and (1 - 0.75) * 960 = 240.
    input.Finger(WindowInput::FingerPhase::Down, 987654321, 0.25f, 0.75f);
    Next();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);  // small ids, not the driver's
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(135, 240));
    input.Finger(WindowInput::FingerPhase::Up, 987654321, NAN, 0.5f);  // garbage must not spread
    Next();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Mathf::IsFinite(Input::GetTouch(0).position.x));
    input.Finger(WindowInput::FingerPhase::Move, 42, 0.5f, 0.5f);  // never went down: ignored
    Next();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(WindowInputTest, TypedTextIsSanitised) {
    // C3 announces a two-byte UTF-8 character, but 28 is a plain bracket. The lone C3 becomes
    // U+FFFD (EF BF BD) and the bracket is kept. sizeof also counts the closing zero, which must
    // not show up in the result.
    const char bad[] = "a\xC3\x28z\xF0\x9F\x98\x80";  // a broken sequence, then an emoji
    input.Text(bad, sizeof bad);
    Next();
    EXPECT_EQ(Input::InputString(), "a\xEF\xBF\xBD(z\xF0\x9F\x98\x80");
    const char unterminated[4] = {'a', 'b', 'c', 'd'};
    input.Text(unterminated, 2);  // never reads past the given length
    Next();
    EXPECT_EQ(Input::InputString(), "ab");
    input.KeyChange(Key::Backspace, true);
    Next();
    EXPECT_TRUE(Input::GetKeyDown(Key::Backspace));
    // SDL keycodes of letters and digits are their ASCII codes.
    EXPECT_EQ(KeyFromSdl('q'), Key::Q);
    EXPECT_EQ(KeyFromSdl('7'), Key::Alpha7);
    EXPECT_EQ(KeyFromSdl(-5), Key::None);
}

TEST_F(WindowInputTest, FocusChangesReachTheSocialSdkOnce) {
    std::vector<bool> shown;
    SocialSdk::Current().Init({}, [&shown](bool s) { shown.push_back(s); });
    input.MouseButton(0, true, 10, 10);
    Next();
    input.SetShown(false);  // focus lost
    // Losing focus and being minimised can both report the same absence; the callback must hear of
    // it once.
    input.SetShown(false);  // then minimised
    Next();
    EXPECT_FALSE(Input::GetMouseButton(0));  // released while away
    input.SetShown(true);
    input.SetShown(true);
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
    // Sizes are held at 1 or more, so code that divides by the screen size is not given a zero.
    input.SetSizes(0, 0, 0, 0);  // minimised to nothing
    EXPECT_EQ(Screen::Width(), 1);
    EXPECT_EQ(Screen::Height(), 1);
}

TEST(WindowSizeTest, ParsesWidthByHeight) {
    // The 7s are markers: a refused string must leave both outputs as they were.
    int w = 7, h = 7;
    EXPECT_TRUE(ParseWindowSize("540x960", w, h));
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    for (const char* bad : {"", "x", "540", "540x", "x960", "0x10", "10x-3", "9999x10", "12ax4", "1x2x3"}) {
        w = h = 7;
        EXPECT_FALSE(ParseWindowSize(bad, w, h)) << bad;
        EXPECT_EQ(w, 7);
    }
}

// Reads width and height from a PNG header.
bool PngSize(const std::string& path, int& w, int& h) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
    // The first byte of a PNG signature is not a letter; the name starts at the second.
    if (std::memcmp(header + 1, "PNG", 3) != 0) return false;
    // The signature takes 8 bytes, and the first chunk's length and type take 8 more, so width
    // starts at byte 16 and height at byte 20, high byte first. A width of 90 is stored as 0, 0,
    // 0, 90.
    w = (header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19];
    h = (header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23];
    return true;
}

TEST(ScreenshotTest, WritesAPngOfTheRequestedSize) {
    // The final 0 leaves a driver already chosen in the environment alone. It has to be set before
    // SDL opens a display.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string why;
    if (!CanOpenDisplay(&why)) GTEST_SKIP() << "no OpenGL context, screenshot skipped: " << why;
    testsupport::TempDir dir;
    Engine engine;
    SceneManager::RegisterScene("Shot", [] {
        GameObject& cam = GameObject::Create("Camera");
        cam.GetTransform().SetPosition({0, 0, -4});
        cam.AddComponent<Camera>();
        Primitives::Create(PrimitiveType::Cube, "Box", Color::red, "Unlit");
    });
    SceneManager::LoadScene("Shot");
    const std::string png = dir.File("shot.png");
    ASSERT_EQ(RenderScreenshot(engine, png, 0.5, 90, 160), 0);
    int w = 0, h = 0;
    ASSERT_TRUE(PngSize(png, w, h));
    EXPECT_EQ(w, 90);
    EXPECT_EQ(h, 160);
    // Shows that the scene really ran up to the requested half second and was not captured on its
    // first frame.
    EXPECT_GT(Time::FrameCount(), 25);
    // Bad input: a clear failure, no file.
    EXPECT_EQ(RenderScreenshot(engine, dir.File("none.png"), 1, 0, 100), 1);
    EXPECT_EQ(RenderScreenshot(engine, dir.File("no/such/dir/x.png"), 0, 8, 8), 1);
    // A time that would never (or only after hours) be reached is refused up front.
    for (double at : {std::numeric_limits<double>::infinity(), 1e12}) {
        EXPECT_EQ(RenderScreenshot(engine, dir.File("late.png"), at, 8, 8), 1) << at;
        EXPECT_FALSE(std::filesystem::exists(dir.File("late.png"))) << at;
    }
}

}  // namespace
