#pragma once
// Programs made from shaders that carry GLSL of their own (Shader::SetGlsl),
// compiled once per shader and kind (mesh or blit) and rebuilt when the
// shader's sources change. A shader that fails to compile is logged once and
// gets no program (the caller draws it as "Lit", or blits a tinted copy).
// Uniforms are bound by name from a material: floats, ints, colours and
// vectors to uniforms of the same name, textures to samplers on units from 0
// in the program's order, "<tex>_ST" and "<tex>_TexelSize" for any texture,
// plus the standard values of the built-in programs (uViewProjection, uView,
// uLightDirection, uLightColor, uAmbient, uFog, uFogColor, uFogRange). Which
// of these a uniform is gets decided once, when the program is linked.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/FramePacket.h"
#include "engine/render/Material.h"
#include "engine/render/gl/GlProgram.h"

namespace engine::gl {

class GpuCache;

enum class ProgramKind { Mesh, Blit };

// What a uniform stands for, decided once when the program is linked, so a
// bind never compares names.
enum class UniformRole {
    ViewProjection, View,                                               // the camera's
    LightDirection, LightColor, Ambient, Fog, FogColor, FogRange,       // the frame's
    Texture,      // a sampler: the material texture of that name
    Float, Int,   // the material value of that name
    TextureST,    // "<tex>_ST" (or "uMainST"): scale and offset of `texture`
    TexelSize,    // "<tex>_TexelSize" of `texture`
    Vector,       // a colour or vector of that name ("_Color"/"uColor": the main colour when unset)
    Unbound,      // matrices and other kinds are not material values
};

struct UniformSlot {
    std::string name;
    GLenum type = 0;
    GLint location = -1;
    UniformRole role = UniformRole::Unbound;
    std::string texture;     // TextureST, TexelSize: the texture property read
    bool mainTexture = false;  // Texture: "_MainTex"; TexelSize: of "_MainTex"
    bool mainColor = false;    // Vector: falls back to the material's main colour
};

struct MaterialProgram {
    ShaderProgram program;
    std::vector<UniformSlot> uniforms;  // the active ones, as the driver lists them
};

// A texture already on the GPU standing in for a material texture.
struct BoundTexture {
    GLuint id = 0;  // 0: none
    int width = 1, height = 1;
};

// What the standard uniforms read; any part may be null (left unset).
struct StandardValues {
    const CameraView* view = nullptr;
    const FramePacket* frame = nullptr;
};

// A 1x1 transparent black texture: what unset maps and missing sources read.
const Texture2D& BlackTexture();

class MaterialPrograms {
public:
    explicit MaterialPrograms(bool gles) : gles_(gles) {}

    // The shader's program of that kind; null when it has no GLSL or it does
    // not compile (the driver's log is written once per version of the shader).
    MaterialProgram* Get(const Shader& shader, ProgramKind kind);
    // The built-in blit: the source times "_Color".
    MaterialProgram* TintBlit();
    size_t Count() const { return entries_.size(); }

    // Uses the program and sets its uniforms from `material` (may be null);
    // `mainTexture`, when set, is bound as "_MainTex".
    void Bind(MaterialProgram& p, const Material* material, const BoundTexture& mainTexture, GpuCache& cache,
              int64_t frame, const StandardValues& standard);

private:
    struct Entry {
        uint64_t version = 0;
        bool failed = false;
        MaterialProgram program;
    };
    bool Build(MaterialProgram& out, const std::string& vertex, const std::string& fragment, std::string* error);

    bool gles_;
    std::map<std::pair<std::string, int>, Entry> entries_;
    std::unique_ptr<MaterialProgram> tint_;
    bool tintFailed_ = false;
};

}  // namespace engine::gl
