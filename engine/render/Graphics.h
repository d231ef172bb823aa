#pragma once
// Drawing into render targets. Into a Cpu target blits run on the CPU over
// its pixel buffer, so they give the same result headless and in a window:
// without a material the source is copied (stretched to fit, bilinear); with
// one, the shader's registered blit function decides each pixel, and shaders
// without one multiply the source by the material colour. Into a Gpu target
// they run on the GPU backend (the shader's GLSL), or are skipped without one.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/GpuTargets.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

namespace engine {

struct BlitPixel {
    Vector2 uv;           // centre of the destination pixel, 0..1
    Color source;         // the source sampled at uv
    const Material* material = nullptr;
};

using BlitFunction = std::function<Color(const BlitPixel&)>;

// Blits since the start (or the last ResetStats).
struct GraphicsStats {
    int64_t cpuBlits = 0;
    int64_t gpuBlits = 0;
    int64_t skippedBlits = 0;  // into a Gpu target with no GPU backend
};

class Graphics {
public:
    // Draws source (Texture2D or RenderTexture; null reads as transparent
    // black) into dest through material (may be null).
    static void Blit(const Texture* source, RenderTexture& dest, const Material* material = nullptr);
    // The per-pixel function of a shader, by shader name; empty removes it.
    static void RegisterBlitFunction(const std::string& shaderName, BlitFunction fn);
    // Samples any texture kind at (u, v) with its wrap mode, bilinear.
    static Color SampleTexture(const Texture& texture, float u, float v);

    static GraphicsStats Stats();
    static void ResetStats();

    // Whether a GPU backend is installed (a window or offscreen GL context).
    static bool HasGpu();
    // Installed by the backend for its life; null removes it. Not owned.
    static void SetGpuTargets(GpuTargets* targets);
    static GpuTargets* Gpu();
};

}  // namespace engine
