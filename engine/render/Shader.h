#pragma once
// A shader is a name and how the drawing backend treats it: lit or unlit,
// blended or not, and the render queue it draws in. Built in: "Lit" (alias
// "Standard"), "Unlit", "Transparent" (lit, alpha blended), "Unlit/Transparent",
// "Particles" (additive) and "UI". Content may register more: a CPU blit
// shader (see Graphics.h), or one with GLSL sources of its own that the GL
// backend compiles (see SetGlsl).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Material;

enum class ShaderLighting { Lit, Unlit };

// The part of a blit's target (texture coordinates, 0..1) that a shader may
// change with a given material; outside it the output is the source at the
// same place. Lets the GPU backend draw a small brush without a full pass.
struct BlitRegion {
    float uMin = 0, vMin = 0, uMax = 1, vMax = 1;
};
using BlitFootprint = std::function<BlitRegion(const Material&)>;
enum class BlendMode { Opaque, Alpha, Additive };

// Queue numbers: opaque objects draw first, transparent ones after.
inline constexpr int kRenderQueueGeometry = 2000;
inline constexpr int kRenderQueueAlphaTest = 2450;
inline constexpr int kRenderQueueTransparent = 3000;

class Shader {
public:
    Shader(std::string name, ShaderLighting lighting, BlendMode blend, int renderQueue)
        : name_(std::move(name)), lighting_(lighting), blend_(blend), renderQueue_(renderQueue) {}

    const std::string& Name() const { return name_; }
    ShaderLighting Lighting() const { return lighting_; }
    BlendMode Blend() const { return blend_; }
    // The queue a material uses when it sets none of its own.
    int RenderQueue() const { return renderQueue_; }

    // GLSL of the shader, written in the subset GLSL 3.30 core and GLSL ES
    // 3.00 share, without the #version line (the backend puts the right one
    // first). An empty vertex source takes the backend's own: for meshes it
    // passes vNormal, vUV (main texture offset and scale applied), vUV0 (the
    // mesh's own coordinates), vColor and vViewDepth; for blits vUV only.
    // Uniforms are bound by name from the material's properties, samplers on
    // units in order; see docs/ARCHITECTURE.md for the standard ones.
    void SetGlsl(std::string vertexSource, std::string fragmentSource);
    bool HasGlsl() const { return !fragmentSource_.empty(); }
    const std::string& VertexSource() const { return vertexSource_; }
    const std::string& FragmentSource() const { return fragmentSource_; }
    // Where a blit through this shader can change its target (none: anywhere).
    void SetBlitFootprint(BlitFootprint footprint) { footprint_ = std::move(footprint); }
    const BlitFootprint& Footprint() const { return footprint_; }
    // A new value at every SetGlsl (of any shader), so a backend rebuilds its program.
    uint64_t SourceVersion() const { return sourceVersion_; }

    // The shader of that name; null (with a logged warning) when unknown.
    static std::shared_ptr<Shader> Find(std::string_view name);
    // Adds or replaces a shader by name.
    static void Register(std::shared_ptr<Shader> shader);
    static std::vector<std::string> Names();

private:
    std::string name_;
    ShaderLighting lighting_;
    BlendMode blend_;
    int renderQueue_;
    std::string vertexSource_, fragmentSource_;
    uint64_t sourceVersion_ = 0;
    BlitFootprint footprint_;
};

}  // namespace engine
