/*
 * Holds the GLSL of the brush and of the snow surface, plus the brush again as a C++ function for
 * blits done on the CPU. RegisterSnowShaders hands them to the engine under the two shader names.
 * Each brush pass reads the previous map and adds one stroke to it, so tracks build up over many
 * passes. The radius formula stands in kBrushFragment, SnowBrushPixel and the footprint lambda; a
 * change to one has to be made in all three, or GPU and CPU maps will differ.
 */
#include "content/art/SnowShaders.h"

#include <memory>

#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace content {
namespace {

using engine::Mathf;

// The stroke's weight at distance `d` (uv units) from its centre.
float BrushFalloff(float d, float radius) {
    // The negated test also catches a NaN radius, and it keeps zero out of the division below.
    if (!(radius > 0.0f)) return 0.0f;
    const float t = Mathf::Clamp01(d / radius);
    // At half the radius t = 0.5, so the weight is 1 - 0.25 * 2 = 0.5; at the edge and beyond, t
    // is clamped to 1 and the weight is 0.
    return 1.0f - t * t * (3.0f - 2.0f * t);  // 1 - smoothstep: soft edge, full centre
}

// A _Size of 256 gives a radius of 256 * 0.5 / 1024 = 0.125 of the map's width. Only red is
// written, capped at 1; the other channels pass through.
constexpr const char* kBrushFragment = R"(
in vec2 vUV;
uniform sampler2D _MainTex;
uniform vec4 _Coordinate;
uniform float _Size;
uniform float _Stren;
out vec4 fragColor;
void main() {
    vec4 previous = texture(_MainTex, vUV);
    float radius = max(_Size, 0.0) * 0.5 / 1024.0;
    float weight = radius > 0.0 ? 1.0 - smoothstep(0.0, 1.0, distance(vUV, _Coordinate.xy) / radius) : 0.0;
    previous.r = min(1.0, previous.r + clamp(_Stren, 0.0, 1.0) * weight);
    fragColor = previous;
}
)";

// vUV carries the repeated snow texture, vUV0 the splat map, so tracks do not repeat with the
// texture. A _TrackColor with alpha 0 counts as unset and selects the built-in grey-blue.
constexpr const char* kSnowFragment = R"(
in vec3 vNormal;
in vec2 vUV;
in vec2 vUV0;
in vec4 vColor;
in float vViewDepth;
uniform sampler2D _MainTex;
uniform sampler2D _Splat;
uniform vec4 _Color;
uniform vec4 _TrackColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    vec4 snow = _Color * texture(_MainTex, vUV) * vColor;
    float pressed = clamp(texture(_Splat, vUV0).r, 0.0, 1.0);
    vec3 track = _TrackColor.a > 0.0 ? _TrackColor.rgb : vec3(0.50, 0.58, 0.70);
    vec3 albedo = mix(snow.rgb, track * snow.rgb, pressed * 0.9);
    float len = length(vNormal);
    float diffuse = len > 0.0 ? max(dot(vNormal / len, -uLightDirection), 0.0) : 0.0;
    // Trodden snow catches less of the light than the fresh crust.
    vec3 c = albedo * (uAmbient + uLightColor * diffuse * (1.0 - 0.25 * pressed));
    if (uFog != 0) {
        float span = max(uFogRange.y - uFogRange.x, 1e-4);
        c = mix(uFogColor, c, clamp((uFogRange.y - vViewDepth) / span, 0.0, 1.0));
    }
    fragColor = vec4(c, snow.a);
}
)";

}  // namespace

engine::Color SnowBrushPixel(const engine::BlitPixel& p) {
    engine::Color out = p.source;
    if (!p.material) return out;
    const engine::Vector4 at = p.material->GetVector("_Coordinate");
    const float radius = Mathf::Max(0.0f, p.material->GetFloat("_Size")) * 0.5f / kSnowBrushMapTexels;
    const float strength = Mathf::Clamp01(p.material->GetFloat("_Stren"));
    const float dx = p.uv.x - at.x, dy = p.uv.y - at.y;
    const float weight = BrushFalloff(Mathf::Sqrt(dx * dx + dy * dy), radius);
    out.r = Mathf::Min(1.0f, out.r + strength * weight);
    return out;
}

void RegisterSnowShaders() {
    using namespace engine;
    auto brush = std::make_shared<Shader>(kSnowBrushShader, ShaderLighting::Unlit, BlendMode::Opaque,
                                          kRenderQueueGeometry);
    brush->SetGlsl("", kBrushFragment);
    // A stroke changes its disc only: the GPU draws just that square.
    brush->SetBlitFootprint([](const Material& m) {
        const Vector4 at = m.GetVector("_Coordinate");
        const float r = Mathf::Max(0.0f, m.GetFloat("_Size")) * 0.5f / kSnowBrushMapTexels;
        // An empty region for a stroke with no size or a centre that is not finite, as there is no
        // valid square to draw.
        if (!(r > 0.0f) || !Mathf::IsFinite(at.x) || !Mathf::IsFinite(at.y)) return BlitRegion{0, 0, 0, 0};
        return BlitRegion{at.x - r, at.y - r, at.x + r, at.y + r};
    });
    Shader::Register(brush);
    Graphics::RegisterBlitFunction(kSnowBrushShader, SnowBrushPixel);

    auto snow = std::make_shared<Shader>(kSnowShader, ShaderLighting::Lit, BlendMode::Opaque, kRenderQueueGeometry);
    snow->SetGlsl("", kSnowFragment);
    Shader::Register(snow);
}

}  // namespace content
