#include "engine/render/gl/RenderSystem.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Font.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GpuCache.h"
#include "engine/render/gl/ShaderSources.h"
#include "engine/time/Time.h"

namespace engine::gl {
namespace {

constexpr const char* kVersionLine = "#version 330 core\n";

struct DrawItem {
    const engine::Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Matrix4x4 model;
    Vector3 position;
    int queue = 0;
    float depth = 0;  // view distance, for back-to-front order
};

// Blend factor numbers as materials store them in their _SrcBlend/_DstBlend floats.
GLenum BlendFactor(int n) {
    switch (n) {
        case 0: return GL_ZERO;
        case 1: return GL_ONE;
        case 2: return GL_DST_COLOR;
        case 3: return GL_SRC_COLOR;
        case 4: return GL_ONE_MINUS_DST_COLOR;
        case 5: return GL_SRC_ALPHA;
        case 6: return GL_ONE_MINUS_SRC_COLOR;
        case 7: return GL_DST_ALPHA;
        case 8: return GL_ONE_MINUS_DST_ALPHA;
        case 9: return GL_SRC_ALPHA_SATURATE;
        case 10: return GL_ONE_MINUS_SRC_ALPHA;
        default: return GL_ONE;
    }
}

bool IsTransparentItem(const Material& m) { return m.RenderQueue() > 2500 || m.IsTransparent(); }

std::shared_ptr<Texture2D> MakeSoftDot() {
    auto t = std::make_shared<Texture2D>(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const float dx = (x + 0.5f) / 16.0f - 1.0f, dy = (y + 0.5f) / 16.0f - 1.0f;
            const float a = Mathf::Clamp01(1.0f - Mathf::Sqrt(dx * dx + dy * dy));
            t->SetPixel(x, y, Color(1, 1, 1, a * a));
        }
    }
    t->SetWrap(WrapMode::Clamp);
    t->SetName("ParticleDot");
    return t;
}

// Public colour fields (particles, trails, labels, camera background) may
// hold NaN; GL leaves what that draws undefined, so such a channel is 0.
Color FiniteColor(const Color& c) {
    auto f = [](float v) { return Mathf::IsFinite(v) ? v : 0.0f; };
    return {f(c.r), f(c.g), f(c.b), f(c.a)};
}

// A normalised viewport edge; NaN falls back to `fallback`.
float Viewport01(float v, float fallback) { return Mathf::IsFinite(v) ? Mathf::Clamp01(v) : fallback; }

void PutVertex(std::vector<GpuVertex>& out, const Vector3& p, const Vector2& uv, const Color& color) {
    const Color c = FiniteColor(color);
    GpuVertex v{};
    v.position[0] = p.x, v.position[1] = p.y, v.position[2] = p.z;
    v.uv[0] = uv.x, v.uv[1] = uv.y;
    v.color[0] = c.r, v.color[1] = c.g, v.color[2] = c.b, v.color[3] = c.a;
    out.push_back(v);
}

}  // namespace

struct RenderSystem::Impl {
    std::string error;
    ShaderProgram lit, unlit, overlay;
    GlBuffer instanceBuffer;
    std::unique_ptr<GpuCache> cache;
    GlVertexArray streamVao, overlayVao;
    GlBuffer streamVertices, streamIndices, overlayVertices, overlayIndices;
    GlFramebuffer fbo;
    GlRenderbuffer fboColor, fboDepth;
    int offscreenWidth = 0, offscreenHeight = 0;
    int drawableWidth = 540, drawableHeight = 960;
    bool batching = true;
    int64_t frame = 0;
    RenderStats stats;
    std::vector<float> instanceData;
    std::shared_ptr<Material> fallbackMaterial, particleMaterial, trailMaterial, textMaterial, spriteMaterial;
    std::shared_ptr<Texture2D> softDot;

    // Per-camera state.
    Matrix4x4 view, viewProjection;
    Vector3 cameraPosition, cameraForward, cameraRight, cameraUp;

    int Width() const { return offscreenWidth > 0 ? offscreenWidth : drawableWidth; }
    int Height() const { return offscreenHeight > 0 ? offscreenHeight : drawableHeight; }

    bool Build() {
        const std::string vs = std::string(kVersionLine) + kMeshVertexShader;
        const std::string fs = kMeshFragmentShader;
        lit = ShaderProgram::Build(vs, std::string(kVersionLine) + "#define LIT 1\n" + fs, &error);
        if (!lit) return false;
        unlit = ShaderProgram::Build(vs, std::string(kVersionLine) + fs, &error);
        if (!unlit) return false;
        overlay = ShaderProgram::Build(std::string(kVersionLine) + kOverlayVertexShader,
                                       std::string(kVersionLine) + kOverlayFragmentShader, &error);
        if (!overlay) return false;
        instanceBuffer = MakeBuffer();
        cache = std::make_unique<GpuCache>(instanceBuffer.Id());

        streamVao = MakeVertexArray();
        streamVertices = MakeBuffer();
        streamIndices = MakeBuffer();
        BindVertexArray(streamVao.Id());
        GpuCache::SetupVertexArray(streamVertices.Id(), instanceBuffer.Id());
        // Streamed geometry is already in world space: the model matrix
        // comes from the constant attribute value, not the instance buffer.
        for (GLuint i = 0; i < 4; ++i) DisableVertexAttribArray(kAttribModel + i);
        BindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIndices.Id());

        overlayVao = MakeVertexArray();
        overlayVertices = MakeBuffer();
        overlayIndices = MakeBuffer();
        BindVertexArray(overlayVao.Id());
        BindBuffer(GL_ARRAY_BUFFER, overlayVertices.Id());
        const GLsizei stride = sizeof(UIVertex);
        EnableVertexAttribArray(0);
        VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, position)));
        EnableVertexAttribArray(1);
        VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, uv)));
        EnableVertexAttribArray(2);
        VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, color)));
        BindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayIndices.Id());
        BindVertexArray(0);

        fallbackMaterial = Material::Create("Lit");
        particleMaterial = Material::Create("Particles");
        trailMaterial = Material::Create("Unlit/Transparent");
        textMaterial = Material::Create("Unlit/Transparent");
        spriteMaterial = Material::Create("Unlit/Transparent");
        softDot = MakeSoftDot();
        particleMaterial->SetMainTexture(softDot);
        return true;
    }

    void SetModelConstant(const Matrix4x4& m) {
        for (GLuint c = 0; c < 4; ++c) {
            const Vector4 col = m.GetColumn(static_cast<int>(c));
            VertexAttrib4f(kAttribModel + c, col.x, col.y, col.z, col.w);
        }
    }

    // Binds the program and state of a material; returns the program used.
    ShaderProgram& Apply(const Material& m, bool transparent) {
        ShaderProgram& p = m.GetShader()->Lighting() == ShaderLighting::Lit ? lit : unlit;
        p.Use();
        UniformMatrix4fv(p.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.Data());
        UniformMatrix4fv(p.Uniform("uView"), 1, GL_FALSE, view.Data());
        const Color c = m.GetMainColor();
        Uniform4f(p.Uniform("uColor"), c.r, c.g, c.b, c.a);
        const Vector2 s = m.MainTextureScale(), o = m.MainTextureOffset();
        Uniform4f(p.Uniform("uMainST"), s.x, s.y, o.x, o.y);
        ActiveTexture(GL_TEXTURE0);
        auto tex = m.MainTexture();
        BindTexture(GL_TEXTURE_2D, cache->Texture(tex ? *tex : *Texture2D::White(), frame));
        Uniform1i(p.Uniform("uMainTex"), 0);
        // Cut-out materials (keyword "_ALPHATEST_ON") drop fragments under "_Cutoff" (0.5 unset).
        const float cutoff = m.IsKeywordEnabled("_ALPHATEST_ON")
                                 ? (m.HasProperty("_Cutoff") ? m.GetFloat("_Cutoff") : 0.5f)
                                 : -1.0f;
        Uniform1f(p.Uniform("uAlphaCutoff"), cutoff);

        if (transparent) {
            Enable(GL_BLEND);
            GLenum src = GL_SRC_ALPHA, dst = GL_ONE_MINUS_SRC_ALPHA;
            if (m.GetShader()->Blend() == BlendMode::Additive) dst = GL_ONE;
            if (m.HasInt("_SrcBlend")) src = BlendFactor(m.GetInt("_SrcBlend"));
            if (m.HasInt("_DstBlend")) dst = BlendFactor(m.GetInt("_DstBlend"));
            BlendFuncSeparate(src, dst, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            Disable(GL_BLEND);
        }
        const bool zwrite = m.HasInt("_ZWrite") ? m.GetInt("_ZWrite") != 0 : !transparent;
        DepthMask(zwrite ? GL_TRUE : GL_FALSE);
        const int cull = m.HasInt("_Cull") ? m.GetInt("_Cull") : 2;  // 0 off, 1 front, 2 back
        if (cull == 0) {
            Disable(GL_CULL_FACE);
        } else {
            Enable(GL_CULL_FACE);
            CullFace(cull == 1 ? GL_FRONT : GL_BACK);
        }
        return p;
    }

    void SetSceneUniforms(ShaderProgram& p, const Vector3& lightDir, const Color& lightColor) {
        p.Use();
        Uniform3f(p.Uniform("uLightDirection"), lightDir.x, lightDir.y, lightDir.z);
        Uniform3f(p.Uniform("uLightColor"), lightColor.r, lightColor.g, lightColor.b);
        const Color a = RenderSettings::AmbientLight();
        Uniform3f(p.Uniform("uAmbient"), a.r, a.g, a.b);
        const RenderSettingsState& rs = RenderSettings::State();
        Uniform1i(p.Uniform("uFog"), rs.fog ? 1 : 0);
        Uniform3f(p.Uniform("uFogColor"), rs.fogColor.r, rs.fogColor.g, rs.fogColor.b);
        Uniform2f(p.Uniform("uFogRange"), rs.fogStartDistance, rs.fogEndDistance);
    }

    std::vector<DrawItem> Collect() {
        std::vector<DrawItem> items;
        for (MeshRenderer* r : FindObjectsOfType<MeshRenderer>()) {
            if (!r->Enabled() || !r->IsActiveAndEnabled()) continue;
            MeshFilter* f = r->GetComponent<MeshFilter>();
            if (!f || !f->SharedMesh() || f->SharedMesh()->Triangles().empty()) continue;
            const Matrix4x4 model = r->GetTransform().LocalToWorldMatrix();
            const auto& mats = r->SharedMaterials();
            const size_t n = std::max<size_t>(1, mats.size());
            for (size_t i = 0; i < n; ++i) {
                DrawItem item;
                item.mesh = f->SharedMesh().get();
                item.material = i < mats.size() && mats[i] ? mats[i].get() : fallbackMaterial.get();
                item.model = model;
                item.position = model.GetPosition();
                item.queue = item.material->RenderQueue();
                items.push_back(item);
            }
            ++stats.objects;
        }
        return items;
    }

    void DrawRun(const std::vector<DrawItem>& items, size_t begin, size_t end, bool transparent) {
        const DrawItem& first = items[begin];
        GpuMesh* gpu = cache->Mesh(*first.mesh, frame);
        if (!gpu) return;
        Apply(*first.material, transparent);
        BindVertexArray(gpu->vao.Id());
        const size_t count = end - begin;
        if (batching) {
            instanceData.resize(count * 16);
            for (size_t i = 0; i < count; ++i)
                std::memcpy(&instanceData[i * 16], items[begin + i].model.Data(), sizeof(float) * 16);
            BindBuffer(GL_ARRAY_BUFFER, instanceBuffer.Id());
            BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData.size() * sizeof(float)),
                       instanceData.data(), GL_STREAM_DRAW);
            DrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr,
                                  static_cast<GLsizei>(count));
            ++stats.drawCalls;
            ++stats.batches;
        } else {
            for (GLuint c = 0; c < 4; ++c) DisableVertexAttribArray(kAttribModel + c);
            for (size_t i = begin; i < end; ++i) {
                SetModelConstant(items[i].model);
                DrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
                ++stats.drawCalls;
            }
            for (GLuint c = 0; c < 4; ++c) EnableVertexAttribArray(kAttribModel + c);
        }
    }

    void DrawItems(std::vector<DrawItem>& items, bool transparent) {
        size_t i = 0;
        while (i < items.size()) {
            size_t j = i + 1;
            while (j < items.size() && items[j].mesh == items[i].mesh && items[j].material == items[i].material &&
                   items[j].queue == items[i].queue)
                ++j;
            DrawRun(items, i, j, transparent);
            i = j;
        }
    }

    void DrawStream(const std::vector<GpuVertex>& v, const std::vector<uint32_t>& idx, const Material& m) {
        if (idx.empty()) return;
        Apply(m, true);
        Disable(GL_CULL_FACE);  // ribbons and billboards are seen from both sides
        BindVertexArray(streamVao.Id());
        SetModelConstant(Matrix4x4::identity);
        BindBuffer(GL_ARRAY_BUFFER, streamVertices.Id());
        BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(GpuVertex)), v.data(), GL_STREAM_DRAW);
        BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
                   GL_STREAM_DRAW);
        DrawElements(GL_TRIANGLES, static_cast<GLsizei>(idx.size()), GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
    }

    static void Quad(std::vector<uint32_t>& idx, uint32_t base) {
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }

    void DrawParticles() {
        std::vector<GpuVertex> v;
        std::vector<uint32_t> idx;
        for (ParticleSystem* ps : FindObjectsOfType<ParticleSystem>()) {
            if (!ps->IsActiveAndEnabled() || ps->Particles().empty()) continue;
            v.clear();
            idx.clear();
            std::vector<const Particle*> order;
            for (const Particle& p : ps->Particles()) order.push_back(&p);
            std::sort(order.begin(), order.end(), [this](const Particle* a, const Particle* b) {
                return Vector3::Dot(a->position - cameraPosition, cameraForward) >
                       Vector3::Dot(b->position - cameraPosition, cameraForward);
            });
            for (const Particle* p : order) {
                const Vector3 r = cameraRight * (p->size * 0.5f), u = cameraUp * (p->size * 0.5f);
                const uint32_t base = static_cast<uint32_t>(v.size());
                PutVertex(v, p->position - r - u, {0, 0}, p->color);
                PutVertex(v, p->position - r + u, {0, 1}, p->color);
                PutVertex(v, p->position + r + u, {1, 1}, p->color);
                PutVertex(v, p->position + r - u, {1, 0}, p->color);
                Quad(idx, base);
            }
            DrawStream(v, idx, ps->material ? *ps->material : *particleMaterial);
        }
    }

    void DrawTrails() {
        std::vector<GpuVertex> v;
        std::vector<uint32_t> idx;
        const double now = Time::GameTimeAsDouble();
        for (TrailRenderer* t : FindObjectsOfType<TrailRenderer>()) {
            if (!t->IsActiveAndEnabled()) continue;
            std::vector<TrailPoint> pts = t->Points();
            const Vector3 head = t->GetTransform().Position();
            if (pts.empty() || pts.back().position != head) pts.push_back({head, now});
            if (pts.size() < 2) continue;
            v.clear();
            idx.clear();
            const float life = Mathf::Max(1e-4f, t->time);
            for (size_t i = 0; i < pts.size(); ++i) {
                const Vector3 a = pts[i > 0 ? i - 1 : 0].position, b = pts[i + 1 < pts.size() ? i + 1 : i].position;
                Vector3 side = Vector3::Cross(b - a, pts[i].position - cameraPosition).Normalized();
                // 0 at the head, 1 at the oldest end.
                const float age = Mathf::Clamp01(static_cast<float>((now - pts[i].time) / life));
                const float w = Mathf::Lerp(t->startWidth, t->endWidth, age) * 0.5f;
                const Color c = Color::Lerp(t->startColor, t->endColor, age);
                PutVertex(v, pts[i].position - side * w, {age, 0}, c);
                PutVertex(v, pts[i].position + side * w, {age, 1}, c);
                if (i > 0) {
                    const uint32_t k = static_cast<uint32_t>(2 * i);
                    idx.insert(idx.end(), {k - 2, k - 1, k + 1, k - 2, k + 1, k});
                }
            }
            DrawStream(v, idx, t->material ? *t->material : *trailMaterial);
        }
    }

    // Camera-facing quads, back to front; one draw per sprite (each may
    // carry its own texture).
    void DrawSprites() {
        std::vector<SpriteRenderer*> sprites;
        for (SpriteRenderer* s : FindObjectsOfType<SpriteRenderer>())
            if (s->IsActiveAndEnabled()) sprites.push_back(s);
        if (sprites.empty()) return;
        std::stable_sort(sprites.begin(), sprites.end(), [this](SpriteRenderer* a, SpriteRenderer* b) {
            return Vector3::Dot(a->GetTransform().Position() - cameraPosition, cameraForward) >
                   Vector3::Dot(b->GetTransform().Position() - cameraPosition, cameraForward);
        });
        std::vector<GpuVertex> v;
        std::vector<uint32_t> idx;
        for (SpriteRenderer* s : sprites) {
            const std::array<Vector3, 4> c = s->Corners(cameraRight, cameraUp);
            v.clear();
            idx.clear();
            PutVertex(v, c[0], {0, 0}, s->color);
            PutVertex(v, c[1], {0, 1}, s->color);
            PutVertex(v, c[2], {1, 1}, s->color);
            PutVertex(v, c[3], {1, 0}, s->color);
            Quad(idx, 0);
            Material& m = s->material ? *s->material : *spriteMaterial;
            if (!s->material) spriteMaterial->SetMainTexture(s->texture);
            DrawStream(v, idx, m);
        }
    }

    void DrawTextLabels() {
        std::vector<TextLabel*> labels;
        for (TextLabel* l : FindObjectsOfType<TextLabel>())
            if (l->IsActiveAndEnabled() && !l->text.empty()) labels.push_back(l);
        if (labels.empty()) return;
        std::sort(labels.begin(), labels.end(), [this](TextLabel* a, TextLabel* b) {
            return Vector3::Dot(a->GetTransform().Position() - cameraPosition, cameraForward) >
                   Vector3::Dot(b->GetTransform().Position() - cameraPosition, cameraForward);
        });
        std::vector<GpuVertex> v;
        std::vector<uint32_t> idx;
        for (TextLabel* l : labels) {
            std::shared_ptr<Font> font = l->font ? l->font : Font::Default();
            if (!font) continue;  // reported by Font::Default; labels with their own font still draw
            TextSettings s;
            s.fontSize = l->LineHeight();
            s.pixelsPerUnit = l->LineHeight() > 0 ? Mathf::Max(1.0f, l->fontSize) / l->LineHeight() : 1.0f;
            s.alignment = l->anchor;
            s.horizontalOverflow = HorizontalWrapMode::Overflow;
            s.color = l->color;
            const TextLayout layout = font->Layout(l->text, s);
            if (layout.indices.empty() || !layout.atlas) continue;
            const Matrix4x4 m = l->GetTransform().LocalToWorldMatrix();
            v.clear();
            idx.clear();
            for (const UIVertex& uv : layout.vertices)
                PutVertex(v, m.MultiplyPoint3x4({uv.position.x, uv.position.y, 0}), uv.uv, uv.color);
            idx = layout.indices;
            textMaterial->SetMainTexture(layout.atlas);
            DrawStream(v, idx, *textMaterial);
        }
    }

    void DrawOverlay(const DrawList2D& list, float screenW, float screenH) {
        if (list.Empty()) return;
        overlay.Use();
        Uniform2f(overlay.Uniform("uScreen"), screenW, screenH);
        Uniform1i(overlay.Uniform("uTexture"), 0);
        BindVertexArray(overlayVao.Id());
        BindBuffer(GL_ARRAY_BUFFER, overlayVertices.Id());
        BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UIVertex)),
                   list.vertices.data(), GL_STREAM_DRAW);
        BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
                   list.indices.data(), GL_STREAM_DRAW);
        const float sx = Width() / screenW, sy = Height() / screenH;
        for (const DrawBatch2D& b : list.batches) {
            if (b.indexCount == 0) continue;
            ActiveTexture(GL_TEXTURE0);
            BindTexture(GL_TEXTURE_2D, cache->Texture(b.texture ? *b.texture : *Texture2D::White(), frame));
            if (b.clipped) {
                Enable(GL_SCISSOR_TEST);
                const int x = Mathf::FloorToInt(b.clip.x * sx), y = Mathf::FloorToInt(b.clip.y * sy);
                const int w = std::max(0, Mathf::CeilToInt(b.clip.width * sx));
                const int h = std::max(0, Mathf::CeilToInt(b.clip.height * sy));
                Scissor(x, y, w, h);
            } else {
                Disable(GL_SCISSOR_TEST);
            }
            DrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                         reinterpret_cast<void*>(static_cast<uintptr_t>(b.firstIndex) * sizeof(uint32_t)));
            ++stats.drawCalls;
        }
        Disable(GL_SCISSOR_TEST);
        stats.overlayTriangles += static_cast<int>(list.indices.size() / 3);
    }

    void Render() {
        ++frame;
        stats = {};
        BindFramebuffer(GL_FRAMEBUFFER, offscreenWidth > 0 ? fbo.Id() : 0);
        const int W = Width(), H = Height();
        Viewport(0, 0, W, H);
        Enable(GL_DEPTH_TEST);
        DepthFunc(GL_LEQUAL);
        FrontFace(GL_CW);  // clockwise triangles face the viewer
        DepthMask(GL_TRUE);
        Disable(GL_SCISSOR_TEST);

        std::vector<Camera*> cameras = World::TryCurrent() ? Camera::AllCameras() : std::vector<Camera*>{};
        if (cameras.empty()) {
            ClearColor(0, 0, 0, 1);
            ClearDepth(1.0);
            Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        std::vector<DrawItem> all = cameras.empty() ? std::vector<DrawItem>{} : Collect();
        Light* light = cameras.empty() ? nullptr : Light::MainDirectional();
        const Vector3 lightDir = light ? light->Direction() : Vector3::down;
        const Color lightColor = light ? light->color * light->intensity : Color::clear;
        SetSceneUniforms(lit, lightDir, lightColor);
        SetSceneUniforms(unlit, lightDir, lightColor);

        for (Camera* cam : cameras) {
            const int vx = Mathf::RoundToInt(Viewport01(cam->rect.x, 0.0f) * W);
            const int vy = Mathf::RoundToInt(Viewport01(cam->rect.y, 0.0f) * H);
            const int vw = std::max(1, Mathf::RoundToInt(Viewport01(cam->rect.width, 1.0f) * W));
            const int vh = std::max(1, Mathf::RoundToInt(Viewport01(cam->rect.height, 1.0f) * H));
            Viewport(vx, vy, vw, vh);
            Enable(GL_SCISSOR_TEST);
            Scissor(vx, vy, vw, vh);
            DepthMask(GL_TRUE);
            const Color bg = FiniteColor(cam->backgroundColor);
            ClearColor(bg.r, bg.g, bg.b, bg.a);
            ClearDepth(1.0);
            if (cam->clearFlags == CameraClearFlags::SolidColor) Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            if (cam->clearFlags == CameraClearFlags::Depth) Clear(GL_DEPTH_BUFFER_BIT);
            Disable(GL_SCISSOR_TEST);

            view = cam->WorldToCameraMatrix();
            viewProjection = cam->ProjectionMatrix(static_cast<float>(vw) / static_cast<float>(vh)) * view;
            const Transform& ct = cam->GetTransform();
            cameraPosition = ct.Position();
            cameraForward = ct.Forward();
            cameraRight = ct.Right();
            cameraUp = ct.Up();

            std::vector<DrawItem> opaque, transparent;
            for (DrawItem& it : all) {
                it.depth = Vector3::Dot(it.position - cameraPosition, cameraForward);
                (IsTransparentItem(*it.material) ? transparent : opaque).push_back(it);
            }
            std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
                if (a.queue != b.queue) return a.queue < b.queue;
                if (a.material != b.material) return a.material < b.material;
                return a.mesh < b.mesh;
            });
            std::stable_sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) {
                if (a.queue != b.queue) return a.queue < b.queue;
                return a.depth > b.depth;
            });
            DrawItems(opaque, false);
            DrawItems(transparent, true);
            DrawParticles();
            DrawTrails();
            DrawSprites();
            DrawTextLabels();
        }

        // The overlay lies over everything, laid out in screen pixels.
        Viewport(0, 0, W, H);
        Disable(GL_DEPTH_TEST);
        Disable(GL_CULL_FACE);
        DepthMask(GL_FALSE);
        Enable(GL_BLEND);
        BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        const float sw = static_cast<float>(std::max(1, Screen::Width()));
        const float sh = static_cast<float>(std::max(1, Screen::Height()));
        DrawOverlay(Overlay2D::Canvas(), sw, sh);
        DrawOverlay(Overlay2D::Gui(), sw, sh);
        DepthMask(GL_TRUE);
        BindVertexArray(0);

        const UploadCounts up = cache->TakeUploadCounts();
        stats.meshUploads = up.meshes;
        stats.textureUploads = up.textures;
        if (frame % 60 == 0) cache->Evict(frame);
    }
};

RenderSystem::RenderSystem() : impl_(std::make_unique<Impl>()) {
    if (!Loaded()) {
        impl_->error = "OpenGL entry points are not loaded";
        return;
    }
    if (!impl_->Build()) Log::Error("RenderSystem: " + impl_->error);
}

RenderSystem::~RenderSystem() = default;

bool RenderSystem::Ok() const { return impl_->error.empty(); }
const std::string& RenderSystem::Error() const { return impl_->error; }

void RenderSystem::Draw() { RenderFrame(); }

void RenderSystem::RenderFrame() {
    if (!Ok() || !Loaded()) return;  // the window (and its context) may be gone
    impl_->Render();
}

void RenderSystem::Shutdown() {}

void RenderSystem::SetDrawableSize(int width, int height) {
    impl_->drawableWidth = std::max(1, width);
    impl_->drawableHeight = std::max(1, height);
}

bool RenderSystem::SetOffscreenSize(int width, int height) {
    Impl& d = *impl_;
    if (width <= 0 || height <= 0) {
        d.offscreenWidth = d.offscreenHeight = 0;
        d.fbo.Reset();
        d.fboColor.Reset();
        d.fboDepth.Reset();
        return true;
    }
    if (!Ok() || !Loaded()) return false;
    d.fbo = MakeFramebuffer();
    d.fboColor = MakeRenderbuffer();
    d.fboDepth = MakeRenderbuffer();
    BindRenderbuffer(GL_RENDERBUFFER, d.fboColor.Id());
    RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    BindRenderbuffer(GL_RENDERBUFFER, d.fboDepth.Id());
    RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    BindFramebuffer(GL_FRAMEBUFFER, d.fbo.Id());
    FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, d.fboColor.Id());
    FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, d.fboDepth.Id());
    const GLenum status = CheckFramebufferStatus(GL_FRAMEBUFFER);
    BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("RenderSystem: offscreen target " + std::to_string(width) + "x" + std::to_string(height) +
                   " is incomplete");
        SetOffscreenSize(0, 0);
        return false;
    }
    d.offscreenWidth = width;
    d.offscreenHeight = height;
    return true;
}

int RenderSystem::TargetWidth() const { return impl_->Width(); }
int RenderSystem::TargetHeight() const { return impl_->Height(); }

void RenderSystem::SetBatching(bool on) { impl_->batching = on; }
bool RenderSystem::Batching() const { return impl_->batching; }

std::vector<uint8_t> RenderSystem::ReadPixels() const {
    const int w = impl_->Width(), h = impl_->Height();
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 0);
    if (!Ok() || !Loaded()) return rgba;
    BindFramebuffer(GL_FRAMEBUFFER, impl_->offscreenWidth > 0 ? impl_->fbo.Id() : 0);
    PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

bool RenderSystem::SavePng(const std::string& path, std::string* error) const {
    return WritePngBottomUp(path, ReadPixels(), impl_->Width(), impl_->Height(), error);
}

RenderStats RenderSystem::LastStats() const { return impl_->stats; }

bool WritePngBottomUp(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height,
                      std::string* error) {
    return WriteImageFile(path, rgba, width, height, ImageRows::BottomFirst, error);
}

}  // namespace engine::gl
