#pragma once
// A texture that is drawn into (Graphics::Blit). Its pixels live in memory as
// floats, so headless runs and tests can read them; a drawing backend uploads
// them when the version changes. Row 0 is the bottom row.
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"

namespace engine {

enum class RenderTextureFormat { RGBA8, RGBAFloat, RGBAHalf };

class RenderTexture : public Texture {
public:
    // Sizes below 1 become 1; pixels start transparent black.
    RenderTexture(int width, int height, RenderTextureFormat format = RenderTextureFormat::RGBA8);

    RenderTextureFormat Format() const { return format_; }
    // 8-bit targets keep channels in 0..1; float ones keep any finite value.
    bool IsFloat() const { return format_ != RenderTextureFormat::RGBA8; }

    Color GetPixel(int x, int y) const;          // clamped to the edges
    void SetPixel(int x, int y, const Color& c);  // ignored outside
    // Bilinear sample at texture coordinates (u, v) in 0..1, edges clamped.
    Color Sample(float u, float v) const;
    void Fill(const Color& c);
    const std::vector<Color>& Pixels() const { return pixels_; }
    // Whole-buffer write; a wrong size is ignored.
    void SetPixels(std::vector<Color> pixels);
    void Resize(int width, int height);

    // A pooled target of that size and format; give it back with ReleaseTemporary.
    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height,
                                                       RenderTextureFormat format = RenderTextureFormat::RGBA8);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);

private:
    Color Store(const Color& c) const;
    RenderTextureFormat format_;
    std::vector<Color> pixels_;
};

}  // namespace engine
