/*
 * Compiles shader programs, caches them by shader name and kind, and fills their uniforms before a
 * draw. Building a program also records its active uniforms with type and location; binding walks
 * that list and looks up a value for each by name, so the shader's declarations decide what is
 * asked of the material. Standard view and frame values come before material values, and defaults
 * fill in for what the material lacks. A null program tells the caller to fall back to something
 * else.
 */
#include "engine/render/gl/MaterialPrograms.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/render/gl/GpuCache.h"
#include "engine/render/gl/ShaderSources.h"

namespace engine::gl {
namespace {

// Something must stand before the tail: "_MainTex_ST" yields "_MainTex", while a bare "_ST" does
// not match. The head is left untouched on failure.
bool EndsWith(const std::string& s, const char* tail, std::string* head) {
    const std::string t(tail);
    if (s.size() <= t.size() || s.compare(s.size() - t.size(), t.size(), t) != 0) return false;
    *head = s.substr(0, s.size() - t.size());
    return true;
}

// Gives null for a missing name, so callers can tell "not set" from a stored zero and try another
// map.
template <class Map>
const typename Map::mapped_type* Find(const Map& m, const std::string& name) {
    auto it = m.find(name);
    return it == m.end() ? nullptr : &it->second;
}

}  // namespace

// Unset textures other than the main one read as transparent black, so an
// unpainted map means "nothing here".
const Texture2D& BlackTexture() {
    static const std::shared_ptr<Texture2D> black = [] {
        auto t = std::make_shared<Texture2D>(1, 1);
        t->SetName("Black");
        return t;
    }();
    return *black;
}

// The header goes ahead of both stages because GLSL accepts a version directive only before other
// code. On failure it returns before the uniform list is touched, so the list is meaningful only
// after success.
bool MaterialPrograms::Build(MaterialProgram& out, const std::string& vertex, const std::string& fragment,
                             std::string* error) {
    const std::string header = ShaderVersionHeader(gles_);
    out.program = ShaderProgram::Build(header + vertex, header + fragment, error);
    if (!out.program) return false;
    out.uniforms.clear();
    GLint count = 0;
    // Only uniforms the linked program really uses are reported, so one that is declared but
    // unused costs nothing at bind time.
    GetProgramiv(out.program.Id(), GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[256] = {};
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        GetActiveUniform(out.program.Id(), static_cast<GLuint>(i), sizeof name, &length, &size, &type, name);
        std::string n(name, static_cast<size_t>(length));
        // GL reports an array by its first element, as in "name[0]", so the bracket identifies it.
        if (n.find('[') != std::string::npos) continue;  // arrays are not bound from materials
        const GLint location = out.program.Uniform(n.c_str());
        // Members of uniform blocks and built-ins have no location (-1) and are left out.
        if (location >= 0) out.uniforms.push_back({n, type, location});
    }
    return true;
}

// Compiles on demand, again whenever the source version changes. The kind is part of the key
// because the same shader may need a different default vertex stage for meshes than for blits.
MaterialProgram* MaterialPrograms::Get(const Shader& shader, ProgramKind kind) {
    if (!shader.HasGlsl()) return nullptr;
    Entry& e = entries_[{shader.Name(), static_cast<int>(kind)}];
    if (e.version != shader.SourceVersion()) {
        // Stored before compiling, so a broken source is tried and logged once, not on every call,
        // until its version changes.
        e.version = shader.SourceVersion();
        const std::string& vs = shader.VertexSource();
        // The shader's own vertex stage wins; the kind only chooses the default.
        const std::string vertex = !vs.empty() ? vs : kind == ProgramKind::Mesh ? kMeshVertexShader : kBlitVertexShader;
        std::string error;
        e.failed = !Build(e.program, vertex, shader.FragmentSource(), &error);
        if (e.failed) {
            Log::Error("Shader '" + shader.Name() + "' does not compile, drawn as " +
                       (kind == ProgramKind::Mesh ? "Lit" : "a plain copy") + ": " + error);
        }
    }
    return e.failed ? nullptr : &e.program;
}

// Built on first use. A failure is remembered too, so the error is logged once and later calls
// return null without compiling again.
MaterialProgram* MaterialPrograms::TintBlit() {
    if (!tint_ && !tintFailed_) {
        tint_ = std::make_unique<MaterialProgram>();
        std::string error;
        if (!Build(*tint_, kBlitVertexShader, kBlitFragmentShader, &error)) {
            Log::Error("RenderSystem: the blit program does not compile: " + error);
            tint_.reset();
            tintFailed_ = true;
        }
    }
    return tint_.get();
}

// Leaves the program in use and unit 0 active, ready for the draw. The material may be null, in
// which case defaults apply, and a nonzero mainTexture.id takes the place of the material's
// "_MainTex".
void MaterialPrograms::Bind(MaterialProgram& p, const Material* m, const BoundTexture& mainTexture, GpuCache& cache,
                            int64_t frame, const StandardValues& standard) {
    p.program.Use();
    GLint unit = 0;
    auto textureOf = [&](const std::string& name) -> const Texture* {
        // A name stored with a null texture counts as unset and gets the default as well.
        if (m)
            if (const auto* t = Find(m->Textures(), name); t && *t) return t->get();
        return name == "_MainTex" ? static_cast<const Texture*>(Texture2D::White().get()) : &BlackTexture();
    };
    for (const UniformSlot& u : p.uniforms) {
        const std::string& n = u.name;
        const GLint at = u.location;
        // Standard values first: the built-ins' names.
        if (n == "uViewProjection" || n == "uView") {
            // Without a view the uniform is left as it is; the material is not searched for these
            // names either way.
            if (standard.view)
                UniformMatrix4fv(at, 1, GL_FALSE,
                                 (n == "uView" ? standard.view->view : standard.view->viewProjection).Data());
            continue;
        }
        // With no frame given, these names drop through to the material lookup below like any
        // other uniform.
        if (standard.frame) {
            const FramePacket& f = *standard.frame;
            if (n == "uLightDirection") { Uniform3f(at, f.lightDirection.x, f.lightDirection.y, f.lightDirection.z); continue; }
            if (n == "uLightColor") { Uniform3f(at, f.lightColor.r, f.lightColor.g, f.lightColor.b); continue; }
            if (n == "uAmbient") { Uniform3f(at, f.ambient.r, f.ambient.g, f.ambient.b); continue; }
            if (n == "uFog") { Uniform1i(at, f.fog ? 1 : 0); continue; }
            if (n == "uFogColor") { Uniform3f(at, f.fogColor.r, f.fogColor.g, f.fogColor.b); continue; }
            if (n == "uFogRange") { Uniform2f(at, f.fogStart, f.fogEnd); continue; }
        }
        switch (u.type) {
            case GL_SAMPLER_2D: {
                // The unit is chosen before the cache is asked, since an upload binds to the
                // active unit and would otherwise displace the texture of an earlier sampler.
                ActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
                GLuint id = 0;
                if (n == "_MainTex" && mainTexture.id) {
                    id = mainTexture.id;
                } else {
                    id = cache.Texture(*textureOf(n), frame);
                }
                BindTexture(GL_TEXTURE_2D, id);
                // Units follow the order of samplers in the list: the first gets 0, the second 1.
                Uniform1i(at, unit++);
                break;
            }
            case GL_FLOAT: {
                float v = 0;
                if (m) {
                    // A value stored as an int also serves a float uniform. The GL_INT case does
                    // the reverse with rounding, so 2.6 arrives as 3.
                    if (const float* f = Find(m->Floats(), n)) v = *f;
                    else if (const int* i = Find(m->Ints(), n)) v = static_cast<float>(*i);
                }
                Uniform1f(at, v);
                break;
            }
            case GL_INT: {
                int v = 0;
                if (m) {
                    if (const int* i = Find(m->Ints(), n)) v = *i;
                    else if (const float* f = Find(m->Floats(), n)) v = Mathf::RoundToInt(*f);
                }
                Uniform1i(at, v);
                break;
            }
            case GL_FLOAT_VEC2:
            case GL_FLOAT_VEC3:
            case GL_FLOAT_VEC4: {
                Vector4 v = Vector4::zero;
                std::string tex;
                // Packed as scale in xy and offset in zw: scale (2, 2) with offset (0.5, 0) gives
                // (2, 2, 0.5, 0). "uMainST" leaves tex empty, which selects "_MainTex".
                if (n == "uMainST" || EndsWith(n, "_ST", &tex)) {
                    if (tex.empty()) tex = "_MainTex";
                    const Vector2 s = m ? m->GetTextureScale(tex) : Vector2{1, 1};
                    const Vector2 o = m ? m->GetTextureOffset(tex) : Vector2{0, 0};
                    v = {s.x, s.y, o.x, o.y};
                } else if (EndsWith(n, "_TexelSize", &tex)) {
                    int w = mainTexture.width, h = mainTexture.height;
                    // The size must be that of the texture really sampled, so a main texture
                    // passed by the caller supplies its own. A 512 by 256 texture gives (1/512,
                    // 1/256, 512, 256).
                    if (!(tex == "_MainTex" && mainTexture.id)) {
                        const Texture* t = textureOf(tex);
                        // At least 1, so a texture of zero size cannot cause a division by zero.
                        w = std::max(1, t->Width());
                        h = std::max(1, t->Height());
                    }
                    v = {1.0f / w, 1.0f / h, static_cast<float>(w), static_cast<float>(h)};
                } else if (m && Find(m->Colors(), n)) {
                    const Color c = m->GetColor(n);
                    v = {c.r, c.g, c.b, c.a};
                } else if (m && Find(m->Vectors(), n)) {
                    v = m->GetVector(n);
                } else if (n == "_Color" || n == "uColor") {
                    // Reached only when the material has no colour or vector of this exact name.
                    // With no material, white leaves a multiplied colour unchanged.
                    const Color c = m ? m->GetMainColor() : Color::white;
                    v = {c.r, c.g, c.b, c.a};
                }
                // Shorter uniforms take the leading components, so a vec2 "_TexelSize" receives
                // just the reciprocals.
                if (u.type == GL_FLOAT_VEC2) Uniform2f(at, v.x, v.y);
                else if (u.type == GL_FLOAT_VEC3) Uniform3f(at, v.x, v.y, v.z);
                else Uniform4f(at, v.x, v.y, v.z, v.w);
                break;
            }
            default:
                break;  // matrices and other kinds are not material values
        }
    }
    // Back to unit 0, so code that binds a texture without choosing a unit does not depend on how
    // many samplers this program had.
    ActiveTexture(GL_TEXTURE0);
}

}  // namespace engine::gl
