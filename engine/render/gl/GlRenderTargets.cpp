#include "engine/render/gl/GlRenderTargets.h"

#include <set>
#include <string>

#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/gl/GpuCache.h"
#include "engine/render/gl/MaterialPrograms.h"

namespace engine::gl {
namespace {

uint64_t Key(const Object& o) { return (static_cast<uint64_t>(o.Handle().index) << 32) | o.Handle().generation; }

GLint InternalFormat(RenderTextureFormat f) {
    switch (f) {
        case RenderTextureFormat::RGBAFloat: return GL_RGBA32F;
        case RenderTextureFormat::RGBAHalf: return GL_RGBA16F;
        case RenderTextureFormat::RGBA8: break;
    }
    return GL_RGBA8;
}

std::vector<uint8_t> ToBytes(const std::vector<Color>& px) {
    std::vector<uint8_t> bytes(px.size() * 4);
    for (size_t i = 0; i < px.size(); ++i) {
        const float ch[4] = {px[i].r, px[i].g, px[i].b, px[i].a};
        for (int k = 0; k < 4; ++k)
            bytes[i * 4 + k] = static_cast<uint8_t>(Mathf::Clamp01(Mathf::IsFinite(ch[k]) ? ch[k] : 0.0f) * 255.0f + 0.5f);
    }
    return bytes;
}

// Framebuffer and viewport of whoever drew before, put back after a target pass.
struct SavedTarget {
    GLint fbo = 0;
    GLint viewport[4] = {0, 0, 1, 1};
    SavedTarget() {
        GetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
        GetIntegerv(GL_VIEWPORT, viewport);
    }
    ~SavedTarget() {
        BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(fbo));
        Viewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    }
    SavedTarget(const SavedTarget&) = delete;
    SavedTarget& operator=(const SavedTarget&) = delete;
};

}  // namespace

GlRenderTargets::GlRenderTargets(GpuCache& cache, MaterialPrograms& programs)
    : cache_(cache), programs_(programs), emptyVao_(MakeVertexArray()) {}

GlRenderTargets::~GlRenderTargets() = default;

bool GlRenderTargets::Make(Target& t, int width, int height, RenderTextureFormat format) {
    t.texture = MakeTexture();
    t.fbo = MakeFramebuffer();
    t.width = width;
    t.height = height;
    t.format = format;
    BindTexture(GL_TEXTURE_2D, t.texture.Id());
    const GLint internal = InternalFormat(format);
    TexImage2D(GL_TEXTURE_2D, 0, internal, width, height, 0, GL_RGBA,
               internal == GL_RGBA8 ? GL_UNSIGNED_BYTE : GL_FLOAT, nullptr);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SavedTarget saved;
    BindFramebuffer(GL_FRAMEBUFFER, t.fbo.Id());
    FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture.Id(), 0);
    if (CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        t.fbo.Reset();
        return false;
    }
    Disable(GL_SCISSOR_TEST);
    ClearColor(0, 0, 0, 0);
    Clear(GL_COLOR_BUFFER_BIT);
    return true;
}

void GlRenderTargets::ApplySampling(const Texture& t) {
    const GLint filter = t.Filter() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    const GLint wrap = t.Wrap() == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

GlRenderTargets::Target& GlRenderTargets::Ensure(const RenderTexture& rt) {
    Target& t = targets_[Key(rt)];
    if (!t.texture || t.width != rt.Width() || t.height != rt.Height() || t.format != rt.Format()) {
        if (!Make(t, rt.Width(), rt.Height(), rt.Format()))
            Log::Error("RenderTexture '" + rt.Name() + "' " + std::to_string(rt.Width()) + "x" +
                       std::to_string(rt.Height()) + " cannot be drawn into on this GPU");
        t.version = 0;
    }
    if (t.version != rt.Version()) {
        BindTexture(GL_TEXTURE_2D, t.texture.Id());
        ApplySampling(rt);
        t.version = rt.Version();
    }
    return t;
}

GLuint GlRenderTargets::TextureOf(const RenderTexture& target) { return Ensure(target).texture.Id(); }

void GlRenderTargets::Draw(Target& dest, const Texture* source, GLuint sourceId, int sourceW, int sourceH,
                           const Material* m) {
    if (!dest.fbo) return;
    MaterialProgram* p = nullptr;
    if (m) {
        p = programs_.Get(*m->GetShader(), ProgramKind::Blit);
        static std::set<std::string> warned;
        if (!m->GetShader()->HasGlsl() && warned.insert(m->GetShader()->Name()).second)
            Log::Warning("Shader '" + m->GetShader()->Name() + "' has no GLSL: its GPU blits are tinted copies");
    }
    if (!p) p = programs_.TintBlit();
    if (!p) return;
    if (!sourceId) {
        const Texture& s = source ? *source : static_cast<const Texture&>(BlackTexture());
        sourceId = cache_.Texture(s, frame_);
        sourceW = s.Width();
        sourceH = s.Height();
    }
    SavedTarget saved;
    BindFramebuffer(GL_FRAMEBUFFER, dest.fbo.Id());
    Viewport(0, 0, dest.width, dest.height);
    Disable(GL_DEPTH_TEST);
    Disable(GL_BLEND);
    Disable(GL_CULL_FACE);
    Disable(GL_SCISSOR_TEST);
    programs_.Bind(*p, m, {sourceId, sourceW, sourceH}, cache_, frame_, {});
    BindVertexArray(emptyVao_.Id());
    DrawArrays(GL_TRIANGLES, 0, 3);
    BindVertexArray(0);
    Enable(GL_DEPTH_TEST);
}

void GlRenderTargets::Blit(const Texture* source, RenderTexture& dest, const Material* material) {
    Target& d = Ensure(dest);
    if (source == &dest) {
        // A texture cannot be read while drawn into: copy it aside first.
        Target& s = scratch_[{dest.Width(), dest.Height(), static_cast<int>(dest.Format())}];
        if (!s.texture && !Make(s, dest.Width(), dest.Height(), dest.Format())) return;
        Draw(s, nullptr, d.texture.Id(), d.width, d.height, nullptr);
        Draw(d, nullptr, s.texture.Id(), s.width, s.height, material);
        return;
    }
    Draw(d, source, 0, 0, 0, material);
}

std::vector<Color> GlRenderTargets::Read(const RenderTexture& target) {
    std::vector<Color> out(static_cast<size_t>(target.Width()) * target.Height(), Color::clear);
    Target& t = Ensure(target);
    if (!t.fbo) return out;
    SavedTarget saved;
    BindFramebuffer(GL_FRAMEBUFFER, t.fbo.Id());
    PixelStorei(GL_PACK_ALIGNMENT, 1);
    if (t.format == RenderTextureFormat::RGBA8) {
        std::vector<uint8_t> bytes(out.size() * 4);
        gl::ReadPixels(0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = Color::FromBytes(bytes[i * 4], bytes[i * 4 + 1], bytes[i * 4 + 2], bytes[i * 4 + 3]);
    } else {
        gl::ReadPixels(0, 0, t.width, t.height, GL_RGBA, GL_FLOAT, out.data());
    }
    return out;
}

void GlRenderTargets::Fill(RenderTexture& target, const Color& c) {
    Target& t = Ensure(target);
    if (!t.fbo) return;
    SavedTarget saved;
    BindFramebuffer(GL_FRAMEBUFFER, t.fbo.Id());
    Disable(GL_SCISSOR_TEST);
    ClearColor(c.r, c.g, c.b, c.a);
    Clear(GL_COLOR_BUFFER_BIT);
}

void GlRenderTargets::Write(RenderTexture& target, const std::vector<Color>& pixels) {
    Target& t = Ensure(target);
    if (pixels.size() != static_cast<size_t>(t.width) * t.height) return;
    BindTexture(GL_TEXTURE_2D, t.texture.Id());
    PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLint internal = InternalFormat(t.format);
    if (internal == GL_RGBA8) {
        const std::vector<uint8_t> bytes = ToBytes(pixels);
        TexImage2D(GL_TEXTURE_2D, 0, internal, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    } else {
        TexImage2D(GL_TEXTURE_2D, 0, internal, t.width, t.height, 0, GL_RGBA, GL_FLOAT, pixels.data());
    }
}

void GlRenderTargets::Forget(const RenderTexture& target) { targets_.erase(Key(target)); }

}  // namespace engine::gl
