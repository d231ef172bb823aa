/*
 * Checks render targets in a process without a GPU backend, and the counting and pooling of
 * textures and materials. Blit statistics, live counters and the pool of temporaries are shared by
 * the whole process, so the tests reset them or compare with a baseline read beforehand.
 */
#include <gtest/gtest.h>

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

using namespace engine;

namespace {

TEST(RenderTargetTest, GpuTargetsWithoutBackendSkipBlitsAndReadBlack) {
    ASSERT_FALSE(Graphics::HasGpu());
    Graphics::ResetStats();
    RenderTexture cpu(4, 4, RenderTextureFormat::RGBAFloat);
    RenderTexture gpu(4, 4, RenderTextureFormat::RGBAFloat, RenderTextureMemory::Gpu);
    Texture2D white(2, 2);
    white.Fill(Color::white);

    Graphics::Blit(&white, cpu);
    Graphics::Blit(&white, gpu);
    // Source and target are the same Gpu texture here. This blit and the one above are the two
    // skipped ones counted below, and the blit into the Cpu target is the one that runs.
    Graphics::Blit(&gpu, gpu);
    gpu.Fill(Color::white);
    gpu.SetPixel(1, 1, Color::white);

    const GraphicsStats s = Graphics::Stats();
    EXPECT_EQ(s.cpuBlits, 1);
    EXPECT_EQ(s.gpuBlits, 0);
    EXPECT_EQ(s.skippedBlits, 2);
    EXPECT_TRUE(gpu.Pixels().empty());  // no memory copy kept
    const std::vector<Color> read = gpu.ReadPixels();
    ASSERT_EQ(read.size(), 16u);
    for (const Color& c : read) EXPECT_EQ(c, Color::clear);
    EXPECT_EQ(gpu.GetPixel(1, 1), Color::clear);
    EXPECT_EQ(cpu.ReadPixels(), cpu.Pixels());
    EXPECT_EQ(cpu.GetPixel(2, 2), Color::white);

    // A Cpu target drawn from a Gpu one reads it back (black here), not a stale buffer.
    Graphics::Blit(&gpu, cpu);
    EXPECT_EQ(cpu.GetPixel(2, 2), Color::clear);
}

TEST(RenderTargetTest, LiveCountsFollowTargetsAndMaterials) {
    // Objects from other tests, such as pooled temporaries, may still be alive, so later counts
    // are compared with these numbers and not with zero.
    const int targets = RenderTexture::LiveCount(), materials = Material::LiveCount();
    {
        RenderTexture a(8, 8);
        auto b = std::make_shared<RenderTexture>(8, 8, RenderTextureFormat::RGBAHalf, RenderTextureMemory::Gpu);
        auto m = Material::Create("Unlit");
        auto copy = m->Clone();
        // Both memory kinds count alike, and a clone counts as a material of its own.
        EXPECT_EQ(RenderTexture::LiveCount(), targets + 2);
        EXPECT_EQ(Material::LiveCount(), materials + 2);
    }
    EXPECT_EQ(RenderTexture::LiveCount(), targets);
    EXPECT_EQ(Material::LiveCount(), materials);
}

TEST(RenderTargetTest, TemporariesMatchMemoryKindAndArePooled) {
    auto gpu = RenderTexture::GetTemporary(16, 16, RenderTextureFormat::RGBAFloat, RenderTextureMemory::Gpu);
    EXPECT_TRUE(gpu->OnGpu());
    RenderTexture::ReleaseTemporary(gpu);
    // Size and format equal those of the texture just released, so only the memory kind keeps the
    // pool from handing that one out.
    auto cpu = RenderTexture::GetTemporary(16, 16, RenderTextureFormat::RGBAFloat);
    EXPECT_FALSE(cpu->OnGpu());
    EXPECT_NE(cpu, gpu);
    auto again = RenderTexture::GetTemporary(16, 16, RenderTextureFormat::RGBAFloat, RenderTextureMemory::Gpu);
    EXPECT_EQ(again, gpu);
    RenderTexture::ReleaseTemporary(cpu);
    RenderTexture::ReleaseTemporary(again);

    // Taking and giving back many times keeps the number alive bounded.
    const int live = RenderTexture::LiveCount();
    // Each pass gives its texture back before the next asks for one, so one pooled texture can
    // serve all 100 passes.
    for (int i = 0; i < 100; ++i) {
        auto t = RenderTexture::GetTemporary(16, 16, RenderTextureFormat::RGBAFloat, RenderTextureMemory::Gpu);
        RenderTexture::ReleaseTemporary(t);
    }
    EXPECT_EQ(RenderTexture::LiveCount(), live);
}

}  // namespace
