#pragma once
// A texture that is drawn into (Graphics::Blit). A Cpu target keeps its
// pixels in memory as floats, so headless runs and tests can read them; a
// drawing backend uploads them when the version changes. A Gpu target lives
// on the GPU when a GPU backend is installed (Graphics::HasGpu) and keeps no
// pixels in memory: ReadPixels reads it back. Without a backend, writes into
// it are skipped (Graphics::Stats counts the blits) and it reads as
// transparent black. Row 0 is the bottom row.
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"

namespace engine {

enum class RenderTextureFormat { RGBA8, RGBAFloat, RGBAHalf };
enum class RenderTextureMemory { Cpu, Gpu };

class RenderTexture : public Texture {
public:
    // Sizes below 1 become 1; pixels start transparent black.
    RenderTexture(int width, int height, RenderTextureFormat format = RenderTextureFormat::RGBA8,
                  RenderTextureMemory memory = RenderTextureMemory::Cpu);
    ~RenderTexture() override;

    RenderTextureFormat Format() const { return format_; }
    RenderTextureMemory Memory() const { return memory_; }
    bool OnGpu() const { return memory_ == RenderTextureMemory::Gpu; }
    // 8-bit targets keep channels in 0..1; float ones keep any finite value.
    bool IsFloat() const { return format_ != RenderTextureFormat::RGBA8; }

    // Single pixels and samples read the memory copy: transparent black on
    // a Gpu target (use ReadPixels there).
    Color GetPixel(int x, int y) const;          // clamped to the edges
    void SetPixel(int x, int y, const Color& c);  // ignored outside, and on a Gpu target
    // Bilinear sample at texture coordinates (u, v) in 0..1, edges clamped.
    Color Sample(float u, float v) const;
    void Fill(const Color& c);
    // The memory copy (empty on a Gpu target).
    const std::vector<Color>& Pixels() const { return pixels_; }
    // Every pixel wherever the target lives (a Gpu one is read back).
    std::vector<Color> ReadPixels() const;
    // Whole-buffer write; a wrong size is ignored.
    void SetPixels(std::vector<Color> pixels);
    void Resize(int width, int height);

    // A pooled target of that size, format and memory; give it back with ReleaseTemporary.
    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height,
                                                       RenderTextureFormat format = RenderTextureFormat::RGBA8,
                                                       RenderTextureMemory memory = RenderTextureMemory::Cpu);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);
    // Render textures alive now, pooled ones included (for leak checks).
    static int LiveCount();

private:
    Color Store(const Color& c) const;
    RenderTextureFormat format_;
    RenderTextureMemory memory_;
    std::vector<Color> pixels_;
};

}  // namespace engine
