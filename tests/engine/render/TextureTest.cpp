/*
 * Checks how Texture2D stores, clamps and lazily fills its pixels, and how Graphics::Blit carries
 * them into a RenderTexture. The texture tests write through SetPixel, Fill or a FillWhenUsed
 * callback and read back through GetPixel or the raw bytes, with the version number telling
 * whether the content changed. The blit test goes from a plain copy to a material tint to a
 * registered per-pixel function, whose registration outlives the test unless it is replaced at the
 * end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {

TEST(Texture2DTest, PixelsRoundTripPerFormat) {
    struct Case { TextureFormat format; Color in, out; };
    // Byte formats clamp to 0..1 and round to the nearest step: 0.5 * 255 = 127.5 is stored as
    // 128, 0.6 * 255 as 153, and NAN becomes 0. Alpha8 keeps alpha alone and reads back white,
    // while RGBAFloat keeps 3 and -2 as they are.
    const Case cases[] = {
        {TextureFormat::RGBA8, {1, 0.5f, 0, 1}, Color::FromBytes(255, 128, 0, 255)},
        {TextureFormat::RGBA8, {2, -1, NAN, 0.5f}, Color::FromBytes(255, 0, 0, 128)},
        {TextureFormat::Alpha8, {0.2f, 0.3f, 0.4f, 0.6f}, Color::FromBytes(255, 255, 255, 153)},
        {TextureFormat::RGBAFloat, {3, -2, 0.25f, 1}, {3, -2, 0.25f, 1}},
    };
    for (const Case& c : cases) {
        Texture2D t(4, 2, c.format);
        // (3, 1) is the last pixel of a 4 x 2 texture, so the read at (9, 9) clamps onto it.
        t.SetPixel(3, 1, c.in);
        EXPECT_TRUE(ApproxEqual(t.GetPixel(3, 1), c.out, 1e-6f)) << ToString(t.GetPixel(3, 1));
        EXPECT_TRUE(ApproxEqual(t.GetPixel(9, 9), c.out, 1e-6f));  // clamped read
        EXPECT_EQ(t.GetPixel(0, 0).a, 0.0f);
    }
}

TEST(Texture2DTest, SizesAndVersions) {
    Texture2D t(0, -3);
    EXPECT_EQ(t.Width(), 1);
    EXPECT_EQ(t.Height(), 1);
    EXPECT_EQ(t.RawBytes().size(), 4u);
    const uint64_t v = t.Version();
    t.SetPixel(5, 5, Color::red);  // outside: ignored
    EXPECT_EQ(t.GetPixel(0, 0), Color::clear);
    t.Fill(Color::red);
    EXPECT_GT(t.Version(), v);
    t.Resize(3, 2);
    EXPECT_EQ(t.RawBytes().size(), 24u);
    EXPECT_EQ(Texture2D::White()->GetPixel(0, 0), Color::white);
}

// Pixels filled on first use read as if they had been set at once, whatever
// touches them first; the fill runs once, and a resize drops it.
TEST(Texture2DTest, FillWhenUsedRunsOnceBeforeTheFirstReadOrWrite) {
    // The callback writes through SetPixel, which itself sets off a pending fill, so the texture
    // must stop treating the fill as pending before running it, or it would call itself again.
    // runs is held by reference and has to outlive the texture.
    auto gradient = [](int& runs) {
        return [&runs](Texture2D& t) {
            ++runs;
            for (int x = 0; x < t.Width(); ++x) t.SetPixel(x, 0, Color(x / 4.0f, 0, 0, 1));
        };
    };
    const std::vector<uint8_t> expected = [] {
        Texture2D t(4, 1);
        for (int x = 0; x < 4; ++x) t.SetPixel(x, 0, Color(x / 4.0f, 0, 0, 1));
        return t.RawBytes();
    }();
    struct Case { const char* first; std::function<void(Texture2D&)> touch; };
    const Case cases[] = {
        {"GetPixel", [](Texture2D& t) { (void)t.GetPixel(0, 0); }},
        {"GetPixels", [](Texture2D& t) { (void)t.GetPixels(); }},
        {"RawBytes", [](Texture2D& t) { (void)t.RawBytes(); }},
        {"MutableRawBytes", [](Texture2D& t) { (void)t.MutableRawBytes(); }},
        {"SetPixel elsewhere", [](Texture2D& t) { t.SetPixel(3, 5, Color::white); }},  // outside: ignored
    };
    for (const Case& c : cases) {
        int runs = 0;
        Texture2D t(4, 1);
        t.FillWhenUsed(gradient(runs));
        // Taken after FillWhenUsed and before the touch: running the fill must not raise the
        // version, since to a reader the pixels were there already.
        const uint64_t version = t.Version();
        EXPECT_EQ(runs, 0) << c.first;
        c.touch(t);
        // Counted before RawBytes() below, which is a read and would set off the fill by itself.
        EXPECT_EQ(runs, 1) << c.first;
        EXPECT_EQ(t.RawBytes(), expected) << c.first;
        EXPECT_EQ(runs, 1) << c.first;
        if (std::string(c.first) != "MutableRawBytes") {
            EXPECT_EQ(t.Version(), version) << c.first;
        }
    }
    // A pixel set before any read lands on top of the fill, not under it.
    int runs = 0;
    Texture2D t(4, 1);
    t.FillWhenUsed(gradient(runs));
    t.SetPixel(1, 0, Color::white);
    EXPECT_EQ(t.GetPixel(1, 0), Color::white);
    EXPECT_EQ(t.GetPixel(2, 0), Color::FromBytes(128, 0, 0, 255));
    // The same texture gets a second fill, but Resize comes before any read: the fill is dropped
    // unrun, the pixels are clear and runs stays at 1 from the first fill.
    t.FillWhenUsed(gradient(runs));
    t.Resize(2, 1);
    EXPECT_EQ(t.GetPixel(1, 0), Color::clear);
    EXPECT_EQ(runs, 1);
}

TEST(GraphicsTest, BlitCopiesTintsAndRunsShaderFunctions) {
    Texture2D src(2, 1);
    src.SetFilter(FilterMode::Point);
    src.SetPixel(0, 0, Color::red);
    src.SetPixel(1, 0, Color::blue);
    RenderTexture dest(4, 2, RenderTextureFormat::RGBAFloat);
    Graphics::Blit(&src, dest);
    EXPECT_EQ(dest.GetPixel(0, 1), Color::red);
    EXPECT_EQ(dest.GetPixel(3, 0), Color::blue);

    Material tint("Unlit");
    tint.SetMainColor({0.5f, 1, 1, 1});
    Graphics::Blit(&src, dest, &tint);
    EXPECT_TRUE(ApproxEqual(dest.GetPixel(0, 0), {0.5f, 0, 0, 1}));

    // A brush shader: adds strength inside a radius around "_Coordinate".
    Shader::Register(std::make_shared<Shader>("Test/Brush", ShaderLighting::Unlit, BlendMode::Opaque, 2000));
    Graphics::RegisterBlitFunction("Test/Brush", [](const BlitPixel& p) {
        const Vector4 c = p.material->GetVector("_Coordinate");
        const float d = Vector2::Distance(p.uv, {c.x, c.y});
        return p.source + Color(d < 0.2f ? p.material->GetFloat("_Stren") : 0.0f, 0, 0, 0);
    });
    RenderTexture splat(10, 10, RenderTextureFormat::RGBAFloat);
    Material brush("Test/Brush");
    brush.SetVector("_Coordinate", {0.5f, 0.5f, 0, 0});
    brush.SetFloat("_Stren", 0.25f);
    // Each pass adds 0.25 to the result of the one before, so the center reaches 0.75; the corner
    // is over 0.6 away in uv, outside the 0.2 radius.
    for (int i = 0; i < 3; ++i) Graphics::Blit(&splat, splat, &brush);  // in place reads the old pixels
    EXPECT_NEAR(splat.GetPixel(5, 5).r, 0.75f, 1e-6);
    EXPECT_EQ(splat.GetPixel(0, 0).r, 0.0f);
    Graphics::RegisterBlitFunction("Test/Brush", {});
}

}  // namespace
