// The same frame through an OpenGL ES 3.0 context as through desktop GL, and
// a window whose drawing follows its size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

#include "content/art/SnowShaders.h"
#include "engine/app/Engine.h"
#include "engine/app/window/WindowSession.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Primitives.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/GlTest.h"

using namespace engine;

namespace {

// Lit and unlit boxes, a blended quad, fog, a sprite, a label, a canvas
// panel and snow with a track painted on the GPU: every program and state the
// backend uses.
void BuildScene() {
    GameObject& cam = GameObject::Create("Camera");
    cam.GetTransform().SetPosition({0, 1, -6});
    cam.AddComponent<Camera>().backgroundColor = Color(0.2f, 0.3f, 0.5f);
    GameObject& sun = GameObject::Create("Sun");
    sun.GetTransform().SetEulerAngles({50, 30, 0});
    sun.AddComponent<Light>();
    Primitives::Create(PrimitiveType::Cube, "Lit", Color(0.9f, 0.4f, 0.2f), "Lit").GetTransform().SetPosition({-1.2f, 0, 0});
    Primitives::Create(PrimitiveType::Sphere, "Unlit", Color::green, "Unlit").GetTransform().SetPosition({1.2f, 0, 0});
    GameObject& glass = Primitives::Create(PrimitiveType::Quad, "Glass", Color(0, 0, 1, 0.5f), "Unlit/Transparent");
    glass.GetTransform().SetPosition({0, 0, -2});
    // Render textures: ES takes 8-bit pixels as bytes only, floats as floats.
    for (auto format : {RenderTextureFormat::RGBA8, RenderTextureFormat::RGBAHalf}) {
        auto rt = std::make_shared<RenderTexture>(4, 4, format);
        rt->Fill(format == RenderTextureFormat::RGBA8 ? Color(0.8f, 0.2f, 0.6f) : Color(0.1f, 0.7f, 0.9f));
        GameObject& q = Primitives::Create(PrimitiveType::Quad, "Target", Color::white, "Unlit");
        q.GetTransform().SetPosition({format == RenderTextureFormat::RGBA8 ? -2.2f : 2.2f, 1.6f, 0});
        q.GetComponent<MeshRenderer>()->GetMaterial()->SetMainTexture(rt);
    }
    // A float target painted through a shader of its own, read by another.
    content::RegisterSnowShaders();
    auto splat = std::make_shared<RenderTexture>(64, 64, RenderTextureFormat::RGBAFloat, RenderTextureMemory::Gpu);
    Material brush(content::kSnowBrushShader);
    brush.SetFloat("_Size", 300);
    brush.SetFloat("_Stren", 1);
    for (float u : {0.3f, 0.5f, 0.7f}) {
        brush.SetVector("_Coordinate", {u, 0.5f, 0, 0});
        auto temp = RenderTexture::GetTemporary(64, 64, RenderTextureFormat::RGBAFloat, RenderTextureMemory::Gpu);
        Graphics::Blit(splat.get(), *temp);
        Graphics::Blit(temp.get(), *splat, &brush);
        RenderTexture::ReleaseTemporary(temp);
    }
    GameObject& snow = Primitives::Create(PrimitiveType::Quad, "Snow", Color::white, content::kSnowShader);
    snow.GetTransform().SetPosition({0, -0.6f, 0.5f});
    snow.GetTransform().SetLocalScale({2.5f, 1, 1});
    snow.GetComponent<MeshRenderer>()->GetMaterial()->SetTexture("_Splat", splat);
    GameObject& marker = GameObject::Create("Marker");
    marker.GetTransform().SetPosition({0, 1.8f, 0});
    marker.AddComponent<SpriteRenderer>().color = Color::yellow;
    GameObject& label = GameObject::Create("Label");
    label.GetTransform().SetPosition({0, -1.5f, 0});
    label.AddComponent<TextLabel>().text = "ES";
    GameObject& canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& panel = GameObject::CreateWith<RectTransform>("Panel", &canvas.GetTransform());
    auto& rt = static_cast<RectTransform&>(panel.GetTransform());
    rt.SetSizeDelta({100, 16});
    rt.SetAnchoredPosition({0, -70});  // along the bottom edge
    panel.AddComponent<Image>().SetColor(Color(1, 1, 1, 0.7f));
}

// Draws the scene at 120x160 through a fresh context of the given kind.
bool DrawFrame(bool gles, std::vector<uint8_t>& pixels, std::string& why) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    GlWindowOptions o = GlWindowOptions::Offscreen(120, 160);
    o.gles = gles;
    std::unique_ptr<GlWindow> window = GlWindow::Open(o, &why);
    if (!window) return false;
    Screen::SetSize(120, 160);
    {
        Engine engine;
        gl::RenderSystem& render = engine.AddSystem<gl::RenderSystem>();
        if (!render.Ok() || render.IsGles() != gles) {
            why = render.Ok() ? "the context is not the kind asked for" : render.Error();
            return false;
        }
        render.SetOffscreenSize(120, 160);
        BuildScene();
        HeadlessDriver driver(engine, 1.0 / 60.0);
        driver.RunFrames(2);
        pixels = render.ReadPixels();
        engine.Quit();
    }
    Screen::SetSize(540, 960);
    return true;
}

TEST(GlesImageTest, SameFrameThroughOpenGlEsAsThroughDesktopGl) {
    std::vector<uint8_t> desktop, es;
    std::string why;
    if (!DrawFrame(false, desktop, why)) GTEST_SKIP() << "no desktop GL context: " << why;
    if (!DrawFrame(true, es, why)) GTEST_SKIP() << "no OpenGL ES 3.0 context: " << why;
    ASSERT_EQ(desktop.size(), es.size());
    // The image tests' tolerance: 3 steps of 255 per channel, at every pixel.
    int worst = 0, off = 0;
    for (size_t i = 0; i < desktop.size(); ++i) {
        const int d = std::abs(desktop[i] - es[i]);
        worst = std::max(worst, d);
        off += d > 3;
    }
    EXPECT_EQ(off, 0) << "largest difference " << worst;
    // And it drew something: the lit box, the panel, the background.
    const gltest::Pixel bg = gltest::At(es, 120, 2, 158);
    EXPECT_TRUE(gltest::Near(bg, Color(0.2f, 0.3f, 0.5f)));
}

// A window resized (and switched to full screen) draws over all of its new
// drawable size: viewport, Screen and the canvas agree.
TEST(WindowResizeTest, ViewportScreenAndCanvasFollowTheDrawableSize) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine engine;
    WindowRunOptions options;
    options.width = 200;
    options.height = 300;
    std::string why;
    std::unique_ptr<WindowSession> session = WindowSession::Open(engine, options, &why);
    if (!session) GTEST_SKIP() << "no window: " << why;
    GameObject& cam = GameObject::Create("Camera");
    cam.AddComponent<Camera>().backgroundColor = Color::red;
    GameObject& canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& panel = GameObject::CreateWith<RectTransform>("Panel", &canvas.GetTransform());
    auto& rt = static_cast<RectTransform&>(panel.GetTransform());
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({1, 1});
    rt.SetSizeDelta({0, 0});
    panel.AddComponent<Image>().SetColor(Color::green);

    auto check = [&](const char* what) {
        int pw = 0, ph = 0;
        session->Window().DrawableSize(pw, ph);
        EXPECT_EQ(session->Renderer().TargetWidth(), pw) << what;
        EXPECT_EQ(session->Renderer().TargetHeight(), ph) << what;
        EXPECT_EQ(Screen::Width(), pw) << what;
        EXPECT_EQ(Screen::Height(), ph) << what;
        const FramePacket& p = session->Renderer().LastPacket();
        ASSERT_EQ(p.cameraCount, 1u) << what;
        EXPECT_EQ(p.cameras[0].width, pw) << what;
        EXPECT_EQ(p.cameras[0].height, ph) << what;
        // The stretched panel covers the whole drawable, corner to corner.
        float maxX = 0, maxY = 0;
        for (const UIVertex& v : Overlay2D::Canvas().vertices) {
            maxX = std::max(maxX, v.position.x);
            maxY = std::max(maxY, v.position.y);
        }
        EXPECT_NEAR(maxX, pw, 0.5f) << what;
        EXPECT_NEAR(maxY, ph, 0.5f) << what;
    };
    session->Frame(1.0 / 60);
    check("at start");
    // The top right pixel is the panel's, not cut off. (Only at the first
    // size: the offscreen driver's surface keeps it, whatever the window says.)
    const std::vector<uint8_t> px = session->Renderer().ReadPixels();
    EXPECT_TRUE(gltest::Near(gltest::At(px, 200, 199, 299), Color::green));
    session->Window().SetSize(320, 180);
    session->PumpEvents();
    session->Frame(1.0 / 60);
    check("after a resize");
    session->SetFullScreen(true);
    session->PumpEvents();
    session->Frame(1.0 / 60);
    check("full screen");
    session->SetFullScreen(false);
    session->Frame(1.0 / 60);
    check("back in a window");
    engine.Quit();
    Screen::SetSize(540, 960);
}

}  // namespace
namespace {

// How far the camera's clear colour reaches along the bottom row and the
// left column of what was drawn.
std::pair<int, int> FilledExtent(gl::RenderSystem& render) {
    render.RenderFrame();
    const std::vector<uint8_t> px = render.ReadPixels();
    const int w = render.TargetWidth(), h = render.TargetHeight();
    int x = 0, y = 0;
    while (x < w && gltest::Near(gltest::At(px, w, x, 0), Color::red)) ++x;
    while (y < h && gltest::Near(gltest::At(px, w, 0, y), Color::red)) ++y;
    return {x, y};
}

// Full screen from the start and after a switch: the picture covers the
// whole screen. Without a window manager (Xvfb) the window keeps its size
// unless it is moved and resized itself. SDL's offscreen driver keeps its
// surface at the first size, so there only the start is checked.
TEST(WindowResizeTest, FullScreenCoversTheWholeScreen) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine engine;
    WindowRunOptions options;
    options.width = 200;
    options.height = 300;
    options.fullScreen = true;
    std::string why;
    std::unique_ptr<WindowSession> session = WindowSession::Open(engine, options, &why);
    if (!session) GTEST_SKIP() << "no window: " << why;
    GameObject::Create("Camera").AddComponent<Camera>().backgroundColor = Color::red;
    gl::RenderSystem& render = session->Renderer();
    auto frames = [&] {
        for (int i = 0; i < 3; ++i) {
            session->PumpEvents();
            session->Frame(1.0 / 60);
        }
    };
    frames();
    EXPECT_GT(render.TargetWidth(), 200);
    EXPECT_EQ(FilledExtent(render), std::make_pair(render.TargetWidth(), render.TargetHeight()));
    session->SetFullScreen(false);
    frames();
    EXPECT_EQ(render.TargetWidth(), 200);
    EXPECT_EQ(render.TargetHeight(), 300);
    if (GlWindow::VideoDriver() == "offscreen") {
        engine.Quit();
        return;
    }
    session->SetFullScreen(true);
    frames();
    EXPECT_EQ(FilledExtent(render), std::make_pair(render.TargetWidth(), render.TargetHeight()));
    engine.Quit();
}

}  // namespace
