/*
 * Compiles shaders into GL programs and sets their uniforms from a material. Build lists a
 * program's active uniforms and Classify gives each a role from its name and type, so that Bind
 * can walk the list on each use without sorting out names again. Get keeps one program per shader
 * name and kind, rebuilt when the source version changes, and TintBlit holds the built-in blit
 * program. Both return null after a failed build, and the caller then has to draw some other way.
 * Textures reach GL through GpuCache, which uploads them when needed.
 */
#include "engine/render/gl/MaterialPrograms.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/render/gl/GpuCache.h"
#include "engine/render/gl/ShaderSources.h"

namespace engine::gl {
namespace {

// Succeeds only when something precedes the tail, so "_ST" alone does not match while
// "_MainTex_ST" gives the head "_MainTex". On failure *head is left untouched.
bool EndsWith(const std::string& s, const char* tail, std::string* head) {
    const std::string t(tail);
    if (s.size() <= t.size() || s.compare(s.size() - t.size(), t.size(), t) != 0) return false;
    *head = s.substr(0, s.size() - t.size());
    return true;
}

template <class Map>
const typename Map::mapped_type* Find(const Map& m, const std::string& name) {
    auto it = m.find(name);
    return it == m.end() ? nullptr : &it->second;
}

// The roles whose values Bind reads from standard.frame. Bind relies on this list to avoid
// following a null frame, so a new role that reads the frame belongs here too.
bool IsFrameRole(UniformRole r) {
    return r == UniformRole::LightDirection || r == UniformRole::LightColor || r == UniformRole::Ambient ||
           r == UniformRole::Fog || r == UniformRole::FogColor || r == UniformRole::FogRange;
}

// A frame value's uniform when no frame is given: what a material value of
// its type would be.
UniformRole MaterialRoleOf(GLenum type) {
    switch (type) {
        case GL_SAMPLER_2D: return UniformRole::Texture;
        case GL_FLOAT: return UniformRole::Float;
        case GL_INT: return UniformRole::Int;
        case GL_FLOAT_VEC2:
        case GL_FLOAT_VEC3:
        case GL_FLOAT_VEC4: return UniformRole::Vector;
        // Matrices, bools and other sampler kinds end up here, and Bind leaves them unset.
        default: return UniformRole::Unbound;
    }
}

void Classify(UniformSlot& u) {
    const std::string& n = u.name;
    static const std::pair<const char*, UniformRole> kStandard[] = {
        {"uViewProjection", UniformRole::ViewProjection}, {"uView", UniformRole::View},
        {"uLightDirection", UniformRole::LightDirection}, {"uLightColor", UniformRole::LightColor},
        {"uAmbient", UniformRole::Ambient},               {"uFog", UniformRole::Fog},
        {"uFogColor", UniformRole::FogColor},             {"uFogRange", UniformRole::FogRange},
    };
    // Standard names win over the type, so a material value called "uFog" is used just when Bind
    // gets no frame.
    for (const auto& [name, role] : kStandard) {
        if (n == name) {
            u.role = role;
            return;
        }
    }
    u.role = MaterialRoleOf(u.type);
    if (u.role == UniformRole::Texture) {
        u.mainTexture = n == "_MainTex";
    } else if (u.role == UniformRole::Vector) {
        std::string tex;
        if (n == "uMainST" || EndsWith(n, "_ST", &tex)) {
            u.role = UniformRole::TextureST;
            // "uMainST" matches without EndsWith having run, which leaves tex empty and stands for
            // the main texture.
            u.texture = tex.empty() ? "_MainTex" : tex;
        } else if (EndsWith(n, "_TexelSize", &tex)) {
            u.role = UniformRole::TexelSize;
            u.texture = tex;
            // Marks the size as that of the main texture, so Bind can take it from the texture the
            // caller passes in.
            u.mainTexture = tex == "_MainTex";
        } else {
            u.mainColor = n == "_Color" || n == "uColor";
        }
    }
}

}  // namespace

// Unset textures other than the main one read as transparent black, so an
// unpainted map means "nothing here".
const Texture2D& BlackTexture() {
    static const std::shared_ptr<Texture2D> black = [] {
        // A new texture starts with all bytes zero, so nothing has to be painted.
        auto t = std::make_shared<Texture2D>(1, 1);
        t->SetName("Black");
        return t;
    }();
    return *black;
}

bool MaterialPrograms::Build(MaterialProgram& out, const std::string& vertex, const std::string& fragment,
                             std::string* error) {
    const std::string header = ShaderVersionHeader(gles_);
    out.program = ShaderProgram::Build(header + vertex, header + fragment, error);
    if (!out.program) return false;
    out.uniforms.clear();
    GLint count = 0;
    GetProgramiv(out.program.Id(), GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[256] = {};
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        GetActiveUniform(out.program.Id(), static_cast<GLuint>(i), sizeof name, &length, &size, &type, name);
        std::string n(name, static_cast<size_t>(length));
        // GL reports an array by its first element, such as "name[0]", so the bracket gives it
        // away.
        if (n.find('[') != std::string::npos) continue;  // arrays are not bound from materials
        const GLint location = out.program.Uniform(n.c_str());
        // Active uniforms without a location, such as members of a uniform block, cannot be set
        // one by one.
        if (location < 0) continue;
        UniformSlot slot;
        slot.name = std::move(n);
        slot.type = type;
        slot.location = location;
        Classify(slot);
        out.uniforms.push_back(std::move(slot));
    }
    return true;
}

MaterialProgram* MaterialPrograms::Get(const Shader& shader, ProgramKind kind) {
    if (!shader.HasGlsl()) return nullptr;
    // The kind is part of the key because the default vertex shader depends on it: one shader may
    // need a mesh program and a blit program.
    Entry& e = entries_[{shader.Name(), static_cast<int>(kind)}];
    if (e.version != shader.SourceVersion()) {
        // Recorded before the build, so source that fails is tried and logged once, not on every
        // call. Changed source gets a new attempt.
        e.version = shader.SourceVersion();
        const std::string& vs = shader.VertexSource();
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

MaterialProgram* MaterialPrograms::TintBlit() {
    // Built on first use. tintFailed_ remembers a failure, so later calls return null without
    // compiling or logging again.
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

void MaterialPrograms::Bind(MaterialProgram& p, const Material* m, const BoundTexture& mainTexture, GpuCache& cache,
                            int64_t frame, const StandardValues& standard) {
    // The Uniform calls below write to the program in use, so this comes first.
    p.program.Use();
    GLint unit = 0;
    // The material's texture when it has one; an entry holding a null pointer counts as unset. The
    // fallback is white for the main texture, which leaves a tint unchanged when multiplied, and
    // black for others.
    auto textureOf = [&](const std::string& name, bool isMain) -> const Texture* {
        if (m)
            if (const auto* t = Find(m->Textures(), name); t && *t) return t->get();
        return isMain ? static_cast<const Texture*>(Texture2D::White().get()) : &BlackTexture();
    };
    for (const UniformSlot& u : p.uniforms) {
        const std::string& n = u.name;
        const GLint at = u.location;
        UniformRole role = u.role;
        // Without a frame these names act as ordinary material values: a vec2 "uFogRange" is then
        // looked up in the material and is zero if not found there.
        if (IsFrameRole(role) && !standard.frame) role = MaterialRoleOf(u.type);
        switch (role) {
            case UniformRole::ViewProjection:
            case UniformRole::View:
                // With no view given, the matrix keeps what the program last held.
                if (standard.view)
                    UniformMatrix4fv(at, 1, GL_FALSE,
                                     (role == UniformRole::View ? standard.view->view : standard.view->viewProjection)
                                         .Data());
                break;
            case UniformRole::LightDirection: {
                const Vector3& d = standard.frame->lightDirection;
                Uniform3f(at, d.x, d.y, d.z);
                break;
            }
            case UniformRole::LightColor: {
                const Color& c = standard.frame->lightColor;
                Uniform3f(at, c.r, c.g, c.b);
                break;
            }
            case UniformRole::Ambient: {
                const Color& c = standard.frame->ambient;
                Uniform3f(at, c.r, c.g, c.b);
                break;
            }
            case UniformRole::Fog: Uniform1i(at, standard.frame->fog ? 1 : 0); break;
            case UniformRole::FogColor: {
                const Color& c = standard.frame->fogColor;
                Uniform3f(at, c.r, c.g, c.b);
                break;
            }
            case UniformRole::FogRange: Uniform2f(at, standard.frame->fogStart, standard.frame->fogEnd); break;
            case UniformRole::Texture: {
                // Selected before cache.Texture is called: an upload binds its texture to the
                // active unit and would otherwise replace the one bound for the previous sampler.
                ActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
                // A main texture passed in by id takes precedence over the material's, and the
                // cache is then not asked at all.
                const GLuint id = u.mainTexture && mainTexture.id ? mainTexture.id
                                                                   : cache.Texture(*textureOf(n, u.mainTexture), frame);
                BindTexture(GL_TEXTURE_2D, id);
                // A sampler uniform takes the unit number, not the texture's name. The samplers
                // get units 0, 1, 2 and so on in list order.
                Uniform1i(at, unit++);
                break;
            }
            case UniformRole::Float: {
                // A program keeps its uniforms between draws, so an unset value is written as 0;
                // skipping it would let the previous material's value show through.
                float v = 0;
                if (m) {
                    if (const float* f = Find(m->Floats(), n)) v = *f;
                    else if (const int* i = Find(m->Ints(), n)) v = static_cast<float>(*i);
                }
                Uniform1f(at, v);
                break;
            }
            case UniformRole::Int: {
                int v = 0;
                if (m) {
                    if (const int* i = Find(m->Ints(), n)) v = *i;
                    else if (const float* f = Find(m->Floats(), n)) v = Mathf::RoundToInt(*f);
                }
                Uniform1i(at, v);
                break;
            }
            case UniformRole::TextureST:
            case UniformRole::TexelSize:
            case UniformRole::Vector: {
                Vector4 v = Vector4::zero;
                if (role == UniformRole::TextureST) {
                    const Vector2 s = m ? m->GetTextureScale(u.texture) : Vector2{1, 1};
                    const Vector2 o = m ? m->GetTextureOffset(u.texture) : Vector2{0, 0};
                    // Scale in xy, offset in zw. Without a material this is (1, 1, 0, 0), which
                    // leaves the coordinates unchanged.
                    v = {s.x, s.y, o.x, o.y};
                } else if (role == UniformRole::TexelSize) {
                    int w = mainTexture.width, h = mainTexture.height;
                    // Sizes passed in count only along with a texture id. Otherwise they come from
                    // the texture that the sampler of that name would get, raised to at least 1 to
                    // avoid dividing by zero.
                    if (!(u.mainTexture && mainTexture.id)) {
                        const Texture* t = textureOf(u.texture, u.mainTexture);
                        w = std::max(1, t->Width());
                        h = std::max(1, t->Height());
                    }
                    // A 256x128 texture gives (1/256, 1/128, 256, 128).
                    v = {1.0f / w, 1.0f / h, static_cast<float>(w), static_cast<float>(h)};
                } else if (const Color* c = m ? Find(m->Colors(), n) : nullptr) {
                    v = {c->r, c->g, c->b, c->a};
                } else if (const Vector4* vec = m ? Find(m->Vectors(), n) : nullptr) {
                    v = *vec;
                } else if (u.mainColor) {
                    const Color c = m ? m->GetMainColor() : Color::white;
                    v = {c.r, c.g, c.b, c.a};
                }
                // GL rejects a call whose component count differs from the declared type, so the
                // value is cut to what the uniform has.
                if (u.type == GL_FLOAT_VEC2) Uniform2f(at, v.x, v.y);
                else if (u.type == GL_FLOAT_VEC3) Uniform3f(at, v.x, v.y, v.z);
                else Uniform4f(at, v.x, v.y, v.z, v.w);
                break;
            }
            case UniformRole::Unbound: break;
        }
    }
    // Back to unit 0, so that code which binds a texture without choosing a unit does not inherit
    // the last sampler's.
    ActiveTexture(GL_TEXTURE0);
}

}  // namespace engine::gl
