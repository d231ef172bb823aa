#include <gtest/gtest.h>

#include "content/art/SnowShaders.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

using namespace engine;

namespace {

class SnowBrushTest : public ::testing::Test {
protected:
    void SetUp() override { content::RegisterSnowShaders(); }
};

TEST_F(SnowBrushTest, ShadersAreRegisteredWithGlsl) {
    for (const char* name : {content::kSnowBrushShader, content::kSnowShader}) {
        auto s = Shader::Find(name);
        ASSERT_TRUE(s) << name;
        EXPECT_TRUE(s->HasGlsl()) << name;
    }
}

TEST_F(SnowBrushTest, StrokeWeightByDistanceSizeAndStrength) {
    struct Case {
        float du;        // distance from the centre along u, in texels of a 1024 map
        float size;      // "_Size"
        float strength;  // "_Stren"
        float previous;  // splat value before
        float want;
    } cases[] = {
        {0, 100, 0.5f, 0.0f, 0.5f},    // centre: full strength
        {50, 100, 1.0f, 0.0f, 0.0f},   // on the edge (radius = size / 2)
        {80, 100, 1.0f, 0.2f, 0.2f},   // outside: unchanged
        {25, 100, 1.0f, 0.0f, 0.5f},   // halfway out: smooth falloff gives one half
        {0, 100, 0.8f, 0.6f, 1.0f},    // adds, but never past 1
        {0, 0, 1.0f, 0.3f, 0.3f},      // size 0 paints nothing
        {0, -10, 1.0f, 0.3f, 0.3f},    // negative size too
        {0, 100, 3.0f, 0.0f, 1.0f},    // strength clamped to 1
        {0, 100, -1.0f, 0.4f, 0.4f},   // and to 0
    };
    Material m(content::kSnowBrushShader);
    for (const Case& c : cases) {
        m.SetVector("_Coordinate", {0.5f, 0.5f, 0, 0});
        m.SetFloat("_Size", c.size);
        m.SetFloat("_Stren", c.strength);
        BlitPixel p;
        p.uv = {0.5f + c.du / content::kSnowBrushMapTexels, 0.5f};
        p.source = Color(c.previous, 0.25f, 0.5f, 0.75f);
        p.material = &m;
        const Color out = content::SnowBrushPixel(p);
        EXPECT_NEAR(out.r, c.want, 1e-4f) << "du " << c.du << " size " << c.size << " strength " << c.strength;
        EXPECT_EQ(out.g, 0.25f);  // the other channels pass through
        EXPECT_EQ(out.a, 0.75f);
    }
}

TEST_F(SnowBrushTest, BlitsThroughTheBrushPaintACpuSplatMap) {
    RenderTexture splat(64, 64, RenderTextureFormat::RGBAFloat);
    Material brush(content::kSnowBrushShader);
    brush.SetFloat("_Size", 128);  // 8 texels across on this 64-texel map
    brush.SetFloat("_Stren", 0.5f);
    // The way the wheels paint: copy to a temporary, draw back through the brush.
    for (float u : {0.25f, 0.5f, 0.75f}) {
        brush.SetVector("_Coordinate", {u, 0.5f, 0, 0});
        auto temp = RenderTexture::GetTemporary(64, 64, RenderTextureFormat::RGBAFloat);
        Graphics::Blit(&splat, *temp);
        Graphics::Blit(temp.get(), splat, &brush);
        RenderTexture::ReleaseTemporary(temp);
    }
    EXPECT_GT(splat.GetPixel(16, 32).r, 0.4f);
    EXPECT_GT(splat.GetPixel(32, 32).r, 0.4f);
    EXPECT_GT(splat.GetPixel(48, 32).r, 0.4f);
    EXPECT_EQ(splat.GetPixel(32, 50).r, 0.0f);  // off the line
    EXPECT_EQ(splat.GetPixel(2, 2).r, 0.0f);
}

}  // namespace
