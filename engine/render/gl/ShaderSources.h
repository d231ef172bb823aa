#pragma once
// Sources of the backend's programs, written in the subset GLSL 3.30 and
// GLSL ES 3.00 share; each is compiled behind the header of the context's
// language. The mesh program is compiled twice: with LIT defined (one
// directional light, ambient, fog) and without.
namespace engine::gl {

// The first lines of every shader: desktop GL 3.3 core, or OpenGL ES 3.0
// (which also needs default precisions).
inline const char* ShaderVersionHeader(bool gles) {
    return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

inline constexpr const char* kMeshVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
layout(location = 8) in vec4 aTint;  // the material's colour, per instance (draws of many colours batch)
uniform mat4 uViewProjection;
uniform mat4 uView;
uniform vec4 uMainST;  // xy scale, zw offset
out vec3 vNormal;
out vec2 vUV;
out vec2 vUV0;  // the mesh's own coordinates (custom shaders read maps laid over the whole mesh)
out vec4 vColor;
out float vViewDepth;
flat out vec4 vTint;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
    mat3 m = mat3(aModel);
    // Normals need the inverse transpose under non-uniform scale; a
    // flattened (zero-scale) object keeps the plain matrix.
    vNormal = abs(determinant(m)) > 1e-12 ? transpose(inverse(m)) * aNormal : m * aNormal;
    vUV = aUV * uMainST.xy + uMainST.zw;
    vUV0 = aUV;
    vColor = aColor;
    vViewDepth = (uView * world).z;
    vTint = aTint;
}
)";

inline constexpr const char* kMeshFragmentShader = R"(
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in float vViewDepth;
flat in vec4 vTint;
uniform sampler2D uMainTex;
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;      // colour times intensity
uniform vec3 uAmbient;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;        // start, end
uniform float uAlphaCutoff;    // below it a fragment is dropped; -1 when off
out vec4 fragColor;
void main() {
    vec4 c = vTint * texture(uMainTex, vUV) * vColor;
    if (c.a < uAlphaCutoff) discard;
#ifdef LIT
    vec3 n = vNormal;
    float len = length(n);
    float diffuse = len > 0.0 ? max(dot(n / len, -uLightDirection), 0.0) : 0.0;
    c.rgb *= uAmbient + uLightColor * diffuse;
#endif
    if (uFog != 0) {
        float span = max(uFogRange.y - uFogRange.x, 1e-4);
        float visible = clamp((uFogRange.y - vViewDepth) / span, 0.0, 1.0);
        c.rgb = mix(uFogColor, c.rgb, visible);
    }
    fragColor = c;
}
)";

// Blits: one triangle over the whole target, made from the vertex number
// (no vertex data); vUV runs 0..1 across the target.
inline constexpr const char* kBlitVertexShader = R"(
out vec2 vUV;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A blit without a shader of its own: the source times the material colour.
inline constexpr const char* kBlitFragmentShader = R"(
in vec2 vUV;
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, vUV) * _Color; }
)";

inline constexpr const char* kOverlayVertexShader = R"(
layout(location = 0) in vec2 aPosition;  // screen pixels, origin bottom-left
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUV = aUV;
    vColor = aColor;
}
)";

inline constexpr const char* kOverlayFragmentShader = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUV); }
)";

}  // namespace engine::gl
