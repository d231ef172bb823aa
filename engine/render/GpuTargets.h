#pragma once
// What a GPU drawing backend does for render targets that live on the GPU
// (RenderTextureMemory::Gpu). The GL backend installs one through
// Graphics::SetGpuTargets for as long as it lives; engine code never sees GL.
#include <vector>

#include "engine/math/Color.h"

namespace engine {

class Material;
class RenderTexture;
class Texture;

class GpuTargets {
public:
    virtual ~GpuTargets() = default;
    // Draws source (may be null, even dest itself) into dest through the
    // material's shader, or copies it when material is null.
    virtual void Blit(const Texture* source, RenderTexture& dest, const Material* material) = 0;
    // Every pixel, row 0 at the bottom (a slow read back, for tests and tools).
    virtual std::vector<Color> Read(const RenderTexture& target) = 0;
    // Whole-target writes: one colour, or width*height pixels from the bottom row.
    virtual void Fill(RenderTexture& target, const Color& c) = 0;
    virtual void Write(RenderTexture& target, const std::vector<Color>& pixels) = 0;
    // The target is going away: its GPU objects go with it.
    virtual void Forget(const RenderTexture& target) = 0;
};

}  // namespace engine
