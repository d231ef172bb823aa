#include "engine/render/gl/GlRenderTargets.h"

#include <algorithm>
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
        if (t.texture) MaterializeCopiesOf(Key(rt));  // they keep the old pixels
        t.lazy = false;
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

GLuint GlRenderTargets::TextureOf(const RenderTexture& target) {
    Target& t = Ensure(target);
    Materialize(t);
    return t.texture.Id();
}

void GlRenderTargets::CopyPart(const Target& from, Target& to, const Rect& part) {
    if (!from.fbo || !to.texture || part.w <= 0 || part.h <= 0) return;
    SavedTarget saved;
    BindFramebuffer(GL_FRAMEBUFFER, from.fbo.Id());
    BindTexture(GL_TEXTURE_2D, to.texture.Id());
    CopyTexSubImage2D(GL_TEXTURE_2D, 0, part.x, part.y, part.x, part.y, part.w, part.h);
}

void GlRenderTargets::Materialize(Target& t) {
    if (!t.lazy) return;
    t.lazy = false;
    auto it = targets_.find(t.copyOf);
    if (it == targets_.end() || !it->second.texture) return;
    const Target& s = it->second;
    if (!t.hasOwn) {
        CopyPart(s, t, {0, 0, t.width, t.height});
        return;
    }
    // Everything but the part it holds itself: the bands below, above, left and right of it.
    const Rect o = t.own;
    const Rect bands[] = {{0, 0, t.width, o.y},
                          {0, o.y + o.h, t.width, t.height - o.y - o.h},
                          {0, o.y, o.x, o.h},
                          {o.x + o.w, o.y, t.width - o.x - o.w, o.h}};
    for (const Rect& b : bands)
        CopyPart(s, t, b);
}

void GlRenderTargets::MaterializeCopiesOf(uint64_t key, const Target* except) {
    for (auto& [k, t] : targets_)
        if (t.lazy && t.copyOf == key && &t != except) Materialize(t);
}

void GlRenderTargets::Draw(Target& dest, const Texture* source, GLuint sourceId, int sourceW, int sourceH,
                           const Material* m, const Rect* only) {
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
    if (only) {
        Enable(GL_SCISSOR_TEST);
        Scissor(only->x, only->y, only->w, only->h);
    } else {
        Disable(GL_SCISSOR_TEST);
    }
    programs_.Bind(*p, m, {sourceId, sourceW, sourceH}, cache_, frame_, {});
    BindVertexArray(emptyVao_.Id());
    DrawArrays(GL_TRIANGLES, 0, 3);
    BindVertexArray(0);
    Disable(GL_SCISSOR_TEST);
    Enable(GL_DEPTH_TEST);
}

void GlRenderTargets::Blit(const Texture* source, RenderTexture& dest, const Material* material) {
    const uint64_t destKey = Key(dest);
    Target& d = Ensure(dest);
    const auto* src = dynamic_cast<const RenderTexture*>(source);
    const bool sameShape = src && src->OnGpu() && src->Width() == dest.Width() && src->Height() == dest.Height() &&
                           src->Format() == dest.Format();
    // A plain copy between targets of one shape is only recorded.
    if (!material && sameShape && src != &dest) {
        Target& s = Ensure(*src);
        Materialize(s);
        MaterializeCopiesOf(destKey);
        d.lazy = true;
        d.hasOwn = false;
        d.copyOf = Key(*src);
        return;
    }
    // Where the shader can change the target; outside it the target keeps
    // what it has when the source holds the same pixels there.
    Rect region{0, 0, d.width, d.height};
    bool partial = false;
    if (material && material->GetShader()->Footprint() && sameShape) {
        const BlitRegion r = material->GetShader()->Footprint()(*material);
        const int x0 = std::max(0, Mathf::FloorToInt(r.uMin * d.width) - 1);
        const int y0 = std::max(0, Mathf::FloorToInt(r.vMin * d.height) - 1);
        const int x1 = std::min(d.width, Mathf::CeilToInt(r.uMax * d.width) + 1);
        const int y1 = std::min(d.height, Mathf::CeilToInt(r.vMax * d.height) + 1);
        region = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        partial = true;
    }
    if (source == &dest) {
        // A texture cannot be read while drawn into: copy it aside first.
        MaterializeCopiesOf(destKey);
        Materialize(d);
        Target& s = scratch_[{dest.Width(), dest.Height(), static_cast<int>(dest.Format())}];
        if (!s.texture && !Make(s, dest.Width(), dest.Height(), dest.Format())) return;
        if (partial && (region.w == 0 || region.h == 0)) return;
        Draw(s, nullptr, d.texture.Id(), d.width, d.height, nullptr, partial ? &region : nullptr);
        Draw(d, nullptr, s.texture.Id(), s.width, s.height, material, partial ? &region : nullptr);
        return;
    }
    if (partial && src) {
        Target& s = Ensure(*src);
        if (s.lazy && !s.hasOwn && s.copyOf == destKey && !d.lazy) {
            // The brush case: the source is a copy of dest, so only the
            // region needs the source's pixels and a draw.
            MaterializeCopiesOf(destKey, &s);
            if (region.w == 0 || region.h == 0) return;
            CopyPart(d, s, region);
            s.hasOwn = true;
            s.own = region;
            Draw(d, nullptr, s.texture.Id(), s.width, s.height, material, &region);
            return;
        }
    }
    // Anything else draws the whole target.
    MaterializeCopiesOf(destKey);
    d.lazy = false;
    Draw(d, source, 0, 0, 0, material);
}

std::vector<Color> GlRenderTargets::Read(const RenderTexture& target) {
    std::vector<Color> out(static_cast<size_t>(target.Width()) * target.Height(), Color::clear);
    Target& t = Ensure(target);
    Materialize(t);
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
    MaterializeCopiesOf(Key(target));
    t.lazy = false;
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
    MaterializeCopiesOf(Key(target));
    t.lazy = false;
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

void GlRenderTargets::Forget(const RenderTexture& target) {
    const uint64_t key = Key(target);
    if (targets_.count(key)) MaterializeCopiesOf(key);
    targets_.erase(key);
}

}  // namespace engine::gl
