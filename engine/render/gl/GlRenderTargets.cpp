/*
 * Keeps a GL texture and framebuffer for each render texture and puts off copies and draws until
 * the pixels are needed. A plain copy between targets of one shape is only marked lazy, and
 * material draws with a known footprint can wait in queued_ as strokes. TextureOf and Read bring a
 * target up to date through Settle and Materialize. Whatever overwrites a target must first
 * materialize its copies, since they still take their pixels from it. Two rules hold this
 * together: a lazy target's source is not lazy itself, and a lazy target has no strokes queued
 * into it.
 */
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

// Index in the high half, generation in the low: index 3 with generation 2 gives 0x300000002. The
// same index with another generation is therefore a different target.
uint64_t Key(const Object& o) { return (static_cast<uint64_t>(o.Handle().index) << 32) | o.Handle().generation; }

GLint InternalFormat(RenderTextureFormat f) {
    switch (f) {
        case RenderTextureFormat::RGBAFloat: return GL_RGBA32F;
        case RenderTextureFormat::RGBAHalf: return GL_RGBA16F;
        case RenderTextureFormat::RGBA8: break;
    }
    return GL_RGBA8;
}

// Edges that only touch do not overlap: spans 0 to 4 and 4 to 8 fail at 4 < 4.
bool Overlap(int ax, int ay, int aw, int ah, int bx, int by, int bw, int bh) {
    return ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah;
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
    // GL_FRAMEBUFFER_BINDING is the draw binding; the destructor puts it back for drawing and
    // reading alike. Scissor, blend and texture bindings are not saved.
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
        // The texture stays while the framebuffer goes. Ensure then sees a texture and does not
        // rebuild and log on each call, and the drawing methods stop at the missing framebuffer.
        t.fbo.Reset();
        return false;
    }
    Disable(GL_SCISSOR_TEST);
    ClearColor(0, 0, 0, 0);
    Clear(GL_COLOR_BUFFER_BIT);
    return true;
}

// Acts on the texture bound at the time. Trilinear maps to GL_LINEAR too, because Make allocates
// only level 0 and a mipmap filter would leave the texture incomplete.
void GlRenderTargets::ApplySampling(const Texture& t) {
    const GLint filter = t.Filter() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    const GLint wrap = t.Wrap() == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// Finds or creates the GL side of a render texture and rebuilds it when the size or format
// changed. A rebuild starts blank, so lazy copies are filled from the old texture before Make
// replaces it.
GlRenderTargets::Target& GlRenderTargets::Ensure(const RenderTexture& rt) {
    Target& t = targets_[Key(rt)];
    if (!t.texture || t.width != rt.Width() || t.height != rt.Height() || t.format != rt.Format()) {
        if (t.texture) MaterializeCopiesOf(Key(rt));  // they keep the old pixels
        queued_.erase(Key(rt));  // strokes into the old pixels
        t.lazy = false;
        t.owes = false;
        if (!Make(t, rt.Width(), rt.Height(), rt.Format()))
            Log::Error("RenderTexture '" + rt.Name() + "' " + std::to_string(rt.Width()) + "x" +
                       std::to_string(rt.Height()) + " cannot be drawn into on this GPU");
        // Texture versions start at 1, so 0 forces the sampling setup below.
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
    Settle(Key(target));
    Materialize(t);
    return t.texture.Id();
}

// Copies a rectangle to the same place in the other texture, so both need one shape. Empty
// rectangles return early, which lets Materialize pass bands of zero size.
void GlRenderTargets::CopyPart(const Target& from, Target& to, const Rect& part) {
    if (!from.fbo || !to.texture || part.w <= 0 || part.h <= 0) return;
    SavedTarget saved;
    BindFramebuffer(GL_FRAMEBUFFER, from.fbo.Id());
    BindTexture(GL_TEXTURE_2D, to.texture.Id());
    CopyTexSubImage2D(GL_TEXTURE_2D, 0, part.x, part.y, part.x, part.y, part.w, part.h);
}

void GlRenderTargets::Materialize(Target& t) {
    if (!t.lazy) return;
    // Its own part and its source's strokes first.
    if (t.owes) Flush(t.owedTo);
    // The source may still have strokes queued from before the copy was recorded, and the copy
    // must show them.
    Flush(t.copyOf);
    t.lazy = false;
    t.owes = false;
    auto it = targets_.find(t.copyOf);
    if (it == targets_.end() || !it->second.texture) return;
    const Target& s = it->second;
    if (!t.hasOwn) {
        CopyPart(s, t, {0, 0, t.width, t.height});
        return;
    }
    // Everything but the part it holds itself: the bands below, above, left and right of it.
    const Rect o = t.own;
    // For a 100 x 80 target whose own part is 30 x 40 at (20, 10), the bands are 100 x 10, 100 x
    // 30, 20 x 40 and 50 x 40. That is 6800 pixels, the 8000 less its own 1200.
    const Rect bands[] = {{0, 0, t.width, o.y},
                          {0, o.y + o.h, t.width, t.height - o.y - o.h},
                          {0, o.y, o.x, o.h},
                          {o.x + o.w, o.y, t.width - o.x - o.w, o.h}};
    for (const Rect& b : bands)
        CopyPart(s, t, b);
}

// Called before a target's pixels change, since lazy copies still depend on them. except leaves
// out the copy that a new stroke reads, which stays lazy.
void GlRenderTargets::MaterializeCopiesOf(uint64_t key, const Target* except) {
    for (auto& [k, t] : targets_)
        if (t.lazy && t.copyOf == key && &t != except) Materialize(t);
}

MaterialProgram* GlRenderTargets::ProgramFor(const Material* m) {
    MaterialProgram* p = nullptr;
    if (m) {
        p = programs_.Get(*m->GetShader(), ProgramKind::Blit);
        static std::set<std::string> warned;
        if (!m->GetShader()->HasGlsl() && warned.insert(m->GetShader()->Name()).second)
            Log::Warning("Shader '" + m->GetShader()->Name() + "' has no GLSL: its GPU blits are tinted copies");
    }
    return p ? p : programs_.TintBlit();
}

// A sourceId of 0 means the texture comes from the cache, with black used for a null source;
// otherwise the id and size are used as given.
void GlRenderTargets::Draw(Target& dest, const Texture* source, GLuint sourceId, int sourceW, int sourceH,
                           const Material* m, const Rect* only) {
    if (!dest.fbo) return;
    if (!sourceId) {
        const Texture& s = source ? *source : static_cast<const Texture&>(BlackTexture());
        sourceId = cache_.Texture(s, frame_);
        sourceW = s.Width();
        sourceH = s.Height();
    }
    DrawQuads(dest, sourceId, sourceW, sourceH, {{m, only}});
}

// Draws the quads in order from one source, which must not be dest's own texture. Blending is off,
// so the shader's output replaces the pixels.
void GlRenderTargets::DrawQuads(Target& dest, GLuint sourceId, int sourceW, int sourceH,
                                const std::vector<Quad>& quads) {
    if (!dest.fbo) return;
    SavedTarget saved;
    BindFramebuffer(GL_FRAMEBUFFER, dest.fbo.Id());
    Viewport(0, 0, dest.width, dest.height);
    Disable(GL_DEPTH_TEST);
    Disable(GL_BLEND);
    Disable(GL_CULL_FACE);
    for (const Quad& q : quads) {
        MaterialProgram* p = ProgramFor(q.material);
        if (!p) continue;
        if (q.only) {
            Enable(GL_SCISSOR_TEST);
            Scissor(q.only->x, q.only->y, q.only->w, q.only->h);
        } else {
            Disable(GL_SCISSOR_TEST);
        }
        programs_.Bind(*p, q.material, {sourceId, sourceW, sourceH}, cache_, frame_, {});
        // A core profile refuses to draw without a vertex array bound, even when no attributes are
        // read.
        BindVertexArray(emptyVao_.Id());
        DrawArrays(GL_TRIANGLES, 0, 3);
    }
    BindVertexArray(0);
    Disable(GL_SCISSOR_TEST);
    Enable(GL_DEPTH_TEST);
}

void GlRenderTargets::Flush(uint64_t key) {
    auto q = queued_.find(key);
    if (q == queued_.end()) return;
    // Taken out of the map before drawing, so the entry is gone on every path from here and the
    // loop in FlushAll ends.
    const std::vector<Stroke> strokes = std::move(q->second);
    queued_.erase(q);
    auto it = targets_.find(key);
    if (it == targets_.end() || !it->second.fbo || strokes.empty()) return;
    Target& d = it->second;
    Target& s = scratch_[{d.width, d.height, static_cast<int>(d.format)}];
    if (!s.texture && !Make(s, d.width, d.height, d.format)) return;
    // The footprints do not overlap, so one copy of the old pixels serves them all.
    int x0 = d.width, y0 = d.height, x1 = 0, y1 = 0;
    for (const Stroke& k : strokes) {
        x0 = std::min(x0, k.region.x);
        y0 = std::min(y0, k.region.y);
        x1 = std::max(x1, k.region.x + k.region.w);
        y1 = std::max(y1, k.region.y + k.region.h);
    }
    CopyPart(d, s, {x0, y0, x1 - x0, y1 - y0});
    std::vector<Quad> quads;
    quads.reserve(strokes.size());
    for (const Stroke& k : strokes) {
        // The copy a stroke read still holds the old pixels of its footprint.
        auto c = targets_.find(k.source);
        // The id tells apart strokes that read the same copy. If strokes 7 and 8 did, and the copy
        // was recorded anew between them, it owes only for 8 and the transfer for 7 is skipped.
        if (c != targets_.end() && c->second.owes && c->second.owedTo == key && c->second.owedStroke == k.id) {
            CopyPart(s, c->second, k.region);
            c->second.owes = false;
        }
        quads.push_back({k.material.get(), &k.region});
    }
    DrawQuads(d, s.texture.Id(), s.width, s.height, quads);
}

// A target can be unfinished in two ways: strokes wait to be drawn into it, or it is a copy whose
// own part still sits in the target it owes to.
void GlRenderTargets::Settle(uint64_t key) {
    Flush(key);
    auto it = targets_.find(key);
    if (it != targets_.end() && it->second.owes) Flush(it->second.owedTo);
}

void GlRenderTargets::FlushAll() {
    while (!queued_.empty()) Flush(queued_.begin()->first);
}

// Takes one of four routes: record a plain copy, draw through scratch when source and dest are the
// same, queue a stroke for a known footprint, or draw the whole target.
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
        Flush(destKey);
        // The old content is being replaced, so a footprint still owed to it is no longer needed.
        d.owes = false;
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
        // One pixel is added on each side, then the result is clamped. With a width of 256, uMin
        // 0.25 and uMax 0.5 give x0 = 63 and x1 = 129, a region 66 wide.
        const int x0 = std::max(0, Mathf::FloorToInt(r.uMin * d.width) - 1);
        const int y0 = std::max(0, Mathf::FloorToInt(r.vMin * d.height) - 1);
        const int x1 = std::min(d.width, Mathf::CeilToInt(r.uMax * d.width) + 1);
        const int y1 = std::min(d.height, Mathf::CeilToInt(r.vMax * d.height) + 1);
        region = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        partial = true;
    }
    if (source == &dest) {
        // A texture cannot be read while drawn into: copy it aside first.
        Settle(destKey);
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
        // A copy can hold just one rectangle of its own, so one that already has a part takes the
        // full draw below.
        if (s.lazy && !s.hasOwn && s.copyOf == destKey && !d.lazy) {
            // The brush case: the source is a copy of dest, so only the
            // region needs the source's pixels and a draw.
            MaterializeCopiesOf(destKey, &s);
            if (region.w == 0 || region.h == 0) return;
            // Queued: a stroke over a queued one must see it drawn.
            bool meets = false;
            for (const Stroke& k : queued_[destKey])
                meets = meets || Overlap(k.region.x, k.region.y, k.region.w, k.region.h, region.x, region.y,
                                         region.w, region.h);
            // Strokes of a batch share one copy of the old pixels, so an overlapping one has to
            // start a new batch.
            if (meets) Flush(destKey);
            const uint64_t id = ++nextStroke_;
            // The clone keeps the material as it is now, since the caller may change it before the
            // flush.
            queued_[destKey].push_back({material->Clone(), region, id, Key(*src)});
            // From here the copy differs from dest inside region. It is to keep the old pixels
            // there as its own part, which Flush copies over from scratch before it draws the
            // strokes.
            s.hasOwn = true;
            s.own = region;
            s.owes = true;
            s.owedTo = destKey;
            s.owedStroke = id;
            return;
        }
    }
    // Anything else draws the whole target.
    Settle(destKey);
    // The source itself may be a lazy copy of dest, and it too has to be filled before dest is
    // overwritten.
    MaterializeCopiesOf(destKey);
    // The draw covers the whole target, so a lazy dest need not be filled first.
    d.lazy = false;
    d.owes = false;
    Draw(d, source, 0, 0, 0, material);
}

std::vector<Color> GlRenderTargets::Read(const RenderTexture& target) {
    std::vector<Color> out(static_cast<size_t>(target.Width()) * target.Height(), Color::clear);
    Target& t = Ensure(target);
    Settle(Key(target));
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
        // Reads straight into the Color array, which relies on Color being four packed floats in
        // r, g, b, a order.
        gl::ReadPixels(0, 0, t.width, t.height, GL_RGBA, GL_FLOAT, out.data());
    }
    return out;
}

void GlRenderTargets::Fill(RenderTexture& target, const Color& c) {
    Target& t = Ensure(target);
    Settle(Key(target));
    MaterializeCopiesOf(Key(target));
    // A lazy target is not filled first, because the clear replaces its whole content.
    t.lazy = false;
    t.owes = false;
    if (!t.fbo) return;
    SavedTarget saved;
    BindFramebuffer(GL_FRAMEBUFFER, t.fbo.Id());
    Disable(GL_SCISSOR_TEST);
    ClearColor(c.r, c.g, c.b, c.a);
    Clear(GL_COLOR_BUFFER_BIT);
}

void GlRenderTargets::Write(RenderTexture& target, const std::vector<Color>& pixels) {
    Target& t = Ensure(target);
    // A list of the wrong size is ignored, since the upload reads width * height pixels from it.
    if (pixels.size() != static_cast<size_t>(t.width) * t.height) return;
    Settle(Key(target));
    MaterializeCopiesOf(Key(target));
    t.lazy = false;
    t.owes = false;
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
    // Copies take their pixels now, because Materialize cannot find the source once its entry is
    // erased. Erasing the entry then frees its GL objects.
    if (targets_.count(key)) MaterializeCopiesOf(key);
    queued_.erase(key);
    targets_.erase(key);
}

}  // namespace engine::gl
