#pragma once
// Render targets that live on the GPU: each Gpu RenderTexture gets a GL
// texture (RGBA8, RGBA16F or RGBA32F) and a framebuffer on first use, freed
// when the RenderTexture goes (Forget) or the backend does. Blits draw one
// triangle over the target with the material's program, the source bound as
// "_MainTex"; a blit of a target into itself goes through a scratch copy.
#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_map>

#include "engine/render/GpuTargets.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/gl/GlObjects.h"

namespace engine::gl {

class GpuCache;
class MaterialPrograms;

class GlRenderTargets : public GpuTargets {
public:
    GlRenderTargets(GpuCache& cache, MaterialPrograms& programs);
    ~GlRenderTargets() override;
    GlRenderTargets(const GlRenderTargets&) = delete;
    GlRenderTargets& operator=(const GlRenderTargets&) = delete;

    void Blit(const Texture* source, RenderTexture& dest, const Material* material) override;
    std::vector<Color> Read(const RenderTexture& target) override;
    void Fill(RenderTexture& target, const Color& c) override;
    void Write(RenderTexture& target, const std::vector<Color>& pixels) override;
    void Forget(const RenderTexture& target) override;

    // The target's GL texture, made (transparent black) when missing.
    GLuint TextureOf(const RenderTexture& target);
    // Targets with GL objects now (scratch copies not counted).
    size_t Count() const { return targets_.size(); }
    // The frame number textures are marked used in.
    void SetFrame(int64_t frame) { frame_ = frame; }

private:
    struct Target {
        GlTexture texture;
        GlFramebuffer fbo;
        int width = 0, height = 0;
        RenderTextureFormat format = RenderTextureFormat::RGBA8;
        uint64_t version = 0;
    };
    Target& Ensure(const RenderTexture& t);
    static bool Make(Target& target, int width, int height, RenderTextureFormat format);
    static void ApplySampling(const Texture& t);
    void Draw(Target& dest, const Texture* source, GLuint sourceId, int sourceW, int sourceH, const Material* m);

    GpuCache& cache_;
    MaterialPrograms& programs_;
    GlVertexArray emptyVao_;
    int64_t frame_ = 0;
    std::unordered_map<uint64_t, Target> targets_;
    std::map<std::tuple<int, int, int>, Target> scratch_;
};

}  // namespace engine::gl
