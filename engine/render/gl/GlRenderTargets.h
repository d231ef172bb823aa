#pragma once
// Render targets that live on the GPU: each Gpu RenderTexture gets a GL
// texture (RGBA8, RGBA16F or RGBA32F) and a framebuffer on first use, freed
// when the RenderTexture goes (Forget) or the backend does. Blits draw one
// triangle over the target with the material's program, the source bound as
// "_MainTex"; a blit of a target into itself goes through a scratch copy.
//
// The painting pattern "copy the map to a temporary, draw it back through a
// brush" is made cheap: a plain copy between Gpu targets of one size and
// format is only recorded (the copy is a lazy view of its source), and a
// blit from such a copy back into its source through a shader with a
// footprint (Shader::SetBlitFootprint) copies and draws just that region.
// A lazy copy is made whole before anything else reads it or changes its source.
//
// Such brush blits are queued per target (the material copied as it was) and
// drawn together: one copy of the queued footprints aside, then one pass of
// their quads. Every stroke that reads what an earlier one drew costs a wait
// for the driver, so a frame's strokes pay it once. The queue is drawn when
// the frame is drawn, when anything reads or changes the target or its
// copies, and before a stroke whose footprint meets a queued one.
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/render/GpuTargets.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/gl/GlObjects.h"

namespace engine::gl {

class GpuCache;
class MaterialPrograms;
struct MaterialProgram;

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
    // Draws every queued brush stroke (each frame, before it is drawn).
    void FlushAll();

private:
    struct Rect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    struct Target {
        GlTexture texture;
        GlFramebuffer fbo;
        int width = 0, height = 0;
        RenderTextureFormat format = RenderTextureFormat::RGBA8;
        uint64_t version = 0;
        // A lazy copy: the pixels are those of target `copyOf`, except in
        // `own` (when set), where this target holds its own.
        uint64_t copyOf = 0;
        bool lazy = false, hasOwn = false;
        Rect own;
        // `own` is still to come from the queued stroke `owedStroke` of target `owedTo`.
        bool owes = false;
        uint64_t owedTo = 0, owedStroke = 0;
    };
    struct Stroke {
        std::shared_ptr<Material> material;  // as it was when recorded
        Rect region;
        uint64_t id = 0, source = 0;  // the copy it read, which owes its region
    };
    struct Quad {
        const Material* material = nullptr;
        const Rect* only = nullptr;
    };
    Target& Ensure(const RenderTexture& t);
    static bool Make(Target& target, int width, int height, RenderTextureFormat format);
    static void ApplySampling(const Texture& t);
    MaterialProgram* ProgramFor(const Material* m);
    void Draw(Target& dest, const Texture* source, GLuint sourceId, int sourceW, int sourceH, const Material* m,
              const Rect* only = nullptr);
    // One pass over dest drawing each quad with its material, sampling sourceId.
    void DrawQuads(Target& dest, GLuint sourceId, int sourceW, int sourceH, const std::vector<Quad>& quads);
    // Draws the strokes queued for target `key`.
    void Flush(uint64_t key);
    // Draws whatever the pixels of target `key` still wait on.
    void Settle(uint64_t key);
    // Copies a part of `from` into the same place of `to` (same shape).
    static void CopyPart(const Target& from, Target& to, const Rect& part);
    // Makes a lazy copy whole, and every lazy copy of `key` (but `except`) before it changes.
    void Materialize(Target& t);
    void MaterializeCopiesOf(uint64_t key, const Target* except = nullptr);

    GpuCache& cache_;
    MaterialPrograms& programs_;
    GlVertexArray emptyVao_;
    int64_t frame_ = 0;
    std::unordered_map<uint64_t, Target> targets_;
    std::map<std::tuple<int, int, int>, Target> scratch_;
    std::unordered_map<uint64_t, std::vector<Stroke>> queued_;
    uint64_t nextStroke_ = 0;
};

}  // namespace engine::gl
