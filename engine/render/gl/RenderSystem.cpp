/*
 * Draws a frame with OpenGL, first the cameras' meshes and streamed geometry, then the 2D canvas
 * and gui lists on top, into the window or an offscreen framebuffer. The outer class is a thin
 * shell over Impl, which owns the GL objects and keeps the state carried from one frame to the
 * next. Render builds a packet, uploads the geometry the cameras share, and walks the cameras,
 * whose draws go through Apply; `applied` remembers what GL was last told so that repeated state
 * is skipped. Code that changes GL state behind Apply must correct or clear the matching field.
 * Drawing needs loaded entry points and a successful Build.
 */
#include "engine/render/gl/RenderSystem.h"

#include <algorithm>
#include <cstring>

#include "engine/log/Log.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/FramePacketBuilder.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screenshot.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlRenderTargets.h"
#include "engine/render/gl/GpuCache.h"
#include "engine/render/gl/MaterialPrograms.h"
#include "engine/render/gl/ShaderSources.h"

namespace engine::gl {
namespace {

// There is no default case, so compilers can warn when a new enumerator is left out. The return
// after the switch covers values outside the enum.
GLenum ToGl(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero: return GL_ZERO;
        case BlendFactor::One: return GL_ONE;
        case BlendFactor::DstColor: return GL_DST_COLOR;
        case BlendFactor::SrcColor: return GL_SRC_COLOR;
        case BlendFactor::OneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
        case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
        case BlendFactor::OneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
        case BlendFactor::DstAlpha: return GL_DST_ALPHA;
        case BlendFactor::OneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
        case BlendFactor::SrcAlphaSaturate: return GL_SRC_ALPHA_SATURATE;
        case BlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    }
    return GL_ONE;
}

// Uniform locations of a mesh program, looked up once.
struct MeshUniforms {
    // GL silently ignores uniform calls at location -1, so SetSceneUniforms can send the same set
    // to the lit and the unlit program even if one of them lacks some of these.
    GLint viewProjection = -1, view = -1, mainST = -1, mainTex = -1, alphaCutoff = -1;
    GLint lightDirection = -1, lightColor = -1, ambient = -1, fog = -1, fogColor = -1, fogRange = -1;

    void Find(ShaderProgram& p) {
        viewProjection = p.Uniform("uViewProjection");
        view = p.Uniform("uView");
        mainST = p.Uniform("uMainST");
        mainTex = p.Uniform("uMainTex");
        alphaCutoff = p.Uniform("uAlphaCutoff");
        lightDirection = p.Uniform("uLightDirection");
        lightColor = p.Uniform("uLightColor");
        ambient = p.Uniform("uAmbient");
        fog = p.Uniform("uFog");
        fogColor = p.Uniform("uFogColor");
        fogRange = p.Uniform("uFogRange");
    }
};

}  // namespace

// Members are destroyed in reverse order, after the destructor body has dropped the fences, so
// their declaration order matters.
struct RenderSystem::Impl {
    std::string error;
    bool gles = false;
    ShaderProgram lit, unlit, overlay;
    MeshUniforms litUniforms, unlitUniforms;
    GLint overlayScreen = -1, overlayTexture = -1;
    GlBuffer instanceBuffer;
    // The targets are built from the cache and the programs and are declared last of the three, so
    // they are destroyed first. The cache gets only a raw pointer back to them.
    std::unique_ptr<GpuCache> cache;
    std::unique_ptr<MaterialPrograms> programs;
    std::unique_ptr<GlRenderTargets> targets;
    GlVertexArray streamVao, overlayVao;
    GlBuffer streamVertices, streamIndices, overlayVertices, overlayIndices, staticIndices;
    GlFramebuffer fbo;
    GlRenderbuffer fboColor, fboDepth;
    // Zero means no offscreen target: frames go to framebuffer 0 at the drawable size.
    int offscreenWidth = 0, offscreenHeight = 0;
    int drawableWidth = 540, drawableHeight = 960;
    bool batching = true;
    // Stamps cache lookups, picks the fence slot and times eviction. Render raises it before
    // anything else, so the first frame is 1.
    int64_t frame = 0;
    RenderStats stats;
    // Scratch space kept between batches, so a resize to a size already reached allocates nothing.
    std::vector<float> instanceData;
    FramePacketBuilder builder;
    FramePacket packet;

    int Width() const { return offscreenWidth > 0 ? offscreenWidth : drawableWidth; }
    int Height() const { return offscreenHeight > 0 ? offscreenHeight : drawableHeight; }

    // Stops at the first program that fails, with the reason in `error`; cache, programs and
    // targets are then still null, which is why the destructor and the count getters test for
    // that.
    bool Build() {
        const char* version = ShaderVersionHeader(gles);
        const std::string vs = std::string(version) + kMeshVertexShader;
        const std::string fs = kMeshFragmentShader;
        // GLSL wants the version line ahead of everything else, so the define goes between the
        // header and the shared source. The same fragment source without it makes the unlit
        // program.
        lit = ShaderProgram::Build(vs, std::string(version) + "#define LIT 1\n" + fs, &error);
        if (!lit) return false;
        unlit = ShaderProgram::Build(vs, std::string(version) + fs, &error);
        if (!unlit) return false;
        overlay = ShaderProgram::Build(std::string(version) + kOverlayVertexShader,
                                       std::string(version) + kOverlayFragmentShader, &error);
        if (!overlay) return false;
        litUniforms.Find(lit);
        unlitUniforms.Find(unlit);
        overlayScreen = overlay.Uniform("uScreen");
        overlayTexture = overlay.Uniform("uTexture");
        instanceBuffer = MakeBuffer();
        cache = std::make_unique<GpuCache>(instanceBuffer.Id());
        programs = std::make_unique<MaterialPrograms>(gles);
        targets = std::make_unique<GlRenderTargets>(*cache, *programs);
        // The targets need the cache to exist and the cache needs to know the targets, so this
        // second link is made once both are there.
        cache->SetTargets(targets.get());

        // Streamed geometry is already in world space: the model matrix and
        // the normal come from constant attribute values.
        streamVao = MakeVertexArray();
        streamVertices = MakeBuffer();
        streamIndices = MakeBuffer();
        staticIndices = MakeBuffer();
        BindVertexArray(streamVao.Id());
        // VertexAttribPointer records whichever buffer is bound to GL_ARRAY_BUFFER at that moment,
        // so this bind must come before the pointer calls.
        BindBuffer(GL_ARRAY_BUFFER, streamVertices.Id());
        const GLsizei stride = sizeof(StreamVertex);
        EnableVertexAttribArray(kAttribPosition);
        VertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(StreamVertex, position)));
        EnableVertexAttribArray(kAttribUV);
        VertexAttribPointer(kAttribUV, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(StreamVertex, uv)));
        EnableVertexAttribArray(kAttribColor);
        VertexAttribPointer(kAttribColor, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(StreamVertex, color)));
        // The index buffer binding is part of the vertex array. DrawStreams therefore only binds
        // streamVao and gets these indices with it.
        BindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIndices.Id());

        overlayVao = MakeVertexArray();
        overlayVertices = MakeBuffer();
        overlayIndices = MakeBuffer();
        BindVertexArray(overlayVao.Id());
        BindBuffer(GL_ARRAY_BUFFER, overlayVertices.Id());
        const GLsizei ostride = sizeof(UIVertex);
        EnableVertexAttribArray(0);
        VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, ostride, reinterpret_cast<void*>(offsetof(UIVertex, position)));
        EnableVertexAttribArray(1);
        VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, ostride, reinterpret_cast<void*>(offsetof(UIVertex, uv)));
        EnableVertexAttribArray(2);
        VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, ostride, reinterpret_cast<void*>(offsetof(UIVertex, color)));
        BindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayIndices.Id());
        // Unbinds the vertex array so that a later index buffer bind does not change overlayVao by
        // accident.
        BindVertexArray(0);
        return true;
    }

    // Per-draw state that is set only when it changes.
    struct Applied {
        // Compared by address only. Setting it to null forces the next Apply to set the raster
        // state again, which is how other methods report that they changed it.
        const Material* material = nullptr;
        const Texture* texture = nullptr;
        // -1 equals neither false nor true, so the first draw of a frame always sets blending.
        int blended = -1;
        const ShaderProgram* program = nullptr;
        const CameraView* view = nullptr;
        bool unitZeroKnown = false;  // texture unit 0 holds `texture`
    } applied;

    // A mat4 attribute takes four consecutive locations, one per column. GL reads these constant
    // values only where the attribute array is disabled in the bound vertex array, so callers that
    // draw from an instanced mesh must disable the arrays first.
    static void SetModelConstant(const Matrix4x4& m) {
        for (GLuint c = 0; c < 4; ++c) {
            const Vector4 col = m.GetColumn(static_cast<int>(c));
            VertexAttrib4f(kAttribModel + c, col.x, col.y, col.z, col.w);
        }
    }

    // Binds the program and state of a material (resolved once per change of
    // the material); `texture` replaces its main texture when set.
    void Apply(const Material& m, const Texture* texture, bool blended, const CameraView& v) {
        const MaterialState& st = m.State();
        const Shader& shader = *m.GetShader();
        // Null when the shader has no GLSL or did not compile; both cases go on to the built-in
        // programs below.
        MaterialProgram* custom = shader.HasGlsl() ? programs->Get(shader, ProgramKind::Mesh) : nullptr;
        if (custom) {
            // Bind sets camera, material and texture values in one go, so a change in any one of
            // the four repeats the whole bind.
            if (applied.program != &custom->program || applied.material != &m || applied.view != &v ||
                applied.texture != texture) {
                BoundTexture main;
                if (texture) main = {cache->Texture(*texture, frame), texture->Width(), texture->Height()};
                programs->Bind(*custom, &m, main, *cache, frame, {&v, &packet});
            }
            // Must run before `applied` is updated: it compares the new material and blending with
            // the previous ones, and would find no difference afterwards.
            ApplyRaster(m, st, blended);
            applied.program = &custom->program;
            applied.view = &v;
            applied.material = &m;
            applied.texture = texture;
            applied.blended = blended;
            applied.unitZeroKnown = false;  // the material bound its own textures
            return;
        }
        // A shader whose GLSL failed to build draws as "Lit".
        ShaderProgram& p = st.lit || shader.HasGlsl() ? lit : unlit;
        const MeshUniforms& u = st.lit ? litUniforms : unlitUniforms;
        const bool programChanged = applied.program != &p;
        if (programChanged) p.Use();
        // Uniform values belong to a program, not to the context. After a switch the program may
        // still hold an earlier camera's matrices, so a program change sends them again even when
        // the view is the same.
        if (programChanged || applied.view != &v) {
            UniformMatrix4fv(u.viewProjection, 1, GL_FALSE, v.viewProjection.Data());
            UniformMatrix4fv(u.view, 1, GL_FALSE, v.view.Data());
        }
        // The caller's texture wins, then the material's main texture, then plain white, so there
        // is always something to bind.
        const Texture* tex = texture ? texture : st.mainTexture ? st.mainTexture.get() : Texture2D::White().get();
        // The tint of draws that take it from no instance data (the
        // streams, merged statics, one draw per object).
        VertexAttrib4f(kAttribTint, st.color.r, st.color.g, st.color.b, st.color.a);
        if (programChanged || applied.material != &m || applied.view != &v) {
            Uniform4f(u.mainST, st.mainST.x, st.mainST.y, st.mainST.z, st.mainST.w);
            Uniform1f(u.alphaCutoff, st.alphaCutoff);
        }
        // The texture pointer alone is not enough: after a custom program, unit 0 may hold another
        // texture although the pointer matches, and unitZeroKnown tells the two cases apart.
        if (applied.texture != tex || programChanged || !applied.unitZeroKnown) {
            ActiveTexture(GL_TEXTURE0);
            BindTexture(GL_TEXTURE_2D, cache->Texture(*tex, frame));
        }
        ApplyRaster(m, st, blended);
        applied.program = &p;
        applied.view = &v;
        applied.material = &m;
        applied.texture = tex;
        applied.blended = blended;
        applied.unitZeroKnown = true;
    }

    // Blend, depth writes and culling of a material, when they may differ.
    void ApplyRaster(const Material& m, const MaterialState& st, bool blended) {
        // One material can be drawn both opaque and blended, so both are compared. Blending, depth
        // writes and culling are set together, so a null material refreshes all three.
        if (applied.material != &m || applied.blended != static_cast<int>(blended)) {
            if (blended) {
                Enable(GL_BLEND);
                // Colour uses the material's factors, but alpha always accumulates as coverage:
                // source alpha 0.5 over a stored 0.5 gives 0.5 + 0.5 * (1 - 0.5) = 0.75.
                BlendFuncSeparate(ToGl(st.srcBlend), ToGl(st.dstBlend), GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            } else {
                Disable(GL_BLEND);
            }
            DepthMask(st.WritesDepth(blended) ? GL_TRUE : GL_FALSE);
            if (st.cull == CullMode::Off) {
                Disable(GL_CULL_FACE);
            } else {
                Enable(GL_CULL_FACE);
                CullFace(st.cull == CullMode::Front ? GL_FRONT : GL_BACK);
            }
        }
    }

    // Called once per frame and program, as uniforms stay with the program until set again. It
    // leaves `p` in use, so the caller has to record that in `applied`.
    void SetSceneUniforms(ShaderProgram& p, const MeshUniforms& u, const FramePacket& f) {
        p.Use();
        Uniform3f(u.lightDirection, f.lightDirection.x, f.lightDirection.y, f.lightDirection.z);
        Uniform3f(u.lightColor, f.lightColor.r, f.lightColor.g, f.lightColor.b);
        Uniform3f(u.ambient, f.ambient.r, f.ambient.g, f.ambient.b);
        Uniform1i(u.fog, f.fog ? 1 : 0);
        Uniform3f(u.fogColor, f.fogColor.r, f.fogColor.g, f.fogColor.b);
        Uniform2f(u.fogRange, f.fogStart, f.fogEnd);
        Uniform1i(u.mainTex, 0);
    }

    // The first draw supplies mesh, program and raster state for the whole batch. It is then drawn
    // in one of three ways: as a range of merged static indices, as instances, or one object at a
    // time.
    void DrawBatch(const CameraView& v, const MeshBatch& b) {
        const MeshDraw& first = v.draws[b.first];
        GpuMesh* gpu = cache->Mesh(*first.mesh, frame);
        // Leaves before any GL state or counter is touched, so a mesh without GPU data is simply
        // not drawn.
        if (!gpu) return;
        Apply(*first.drawMaterial, nullptr, b.blended, v);
        BindVertexArray(gpu->vao.Id());
        if (first.indexCount > 0) {
            // A merged static mesh, already in world space: the triangles in view.
            BindBuffer(GL_ELEMENT_ARRAY_BUFFER, staticIndices.Id());
            // Five locations: the four matrix columns and the one after them. With the arrays off,
            // the shader reads constants instead: the identity set here and the tint that Apply
            // set.
            for (GLuint c = 0; c < 5; ++c) DisableVertexAttribArray(kAttribModel + c);
            SetModelConstant(Matrix4x4::identity);
            // With an index buffer bound, the pointer argument is a byte offset: a firstIndex of
            // 300 becomes 300 * 4 = 1200.
            DrawElements(GL_TRIANGLES, static_cast<GLsizei>(first.indexCount), GL_UNSIGNED_INT,
                         reinterpret_cast<void*>(static_cast<uintptr_t>(first.firstIndex) * sizeof(uint32_t)));
            // The enabled flags are stored in this mesh's vertex array, so without this its next
            // instanced draw would read constants for the matrix.
            for (GLuint c = 0; c < 5; ++c) EnableVertexAttribArray(kAttribModel + c);
            BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->indices.Id());  // the vertex array's own again
            ++stats.meshDrawCalls;
            stats.meshTriangles += first.indexCount / 3;
            return;
        }
        if (batching) {
            instanceData.resize(static_cast<size_t>(b.count) * kInstanceFloats);
            for (uint32_t i = 0; i < b.count; ++i) {
                const MeshDraw& d = v.draws[b.first + i];
                float* at = &instanceData[static_cast<size_t>(i) * kInstanceFloats];
                std::memcpy(at, d.model.Data(), sizeof(float) * 16);
                // The tint comes from each draw's own material, while Apply used the batch's
                // drawMaterial, so objects in one batch can have different colours. It fills
                // floats 16 to 19, right after the matrix.
                const Color& tint = d.material->State().color;
                at[16] = tint.r, at[17] = tint.g, at[18] = tint.b, at[19] = tint.a;
            }
            BindBuffer(GL_ARRAY_BUFFER, instanceBuffer.Id());
            // Replaces the whole store, so the driver can hand out fresh memory while the GPU
            // still reads the previous batch's instances.
            BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData.size() * sizeof(float)),
                       instanceData.data(), GL_STREAM_DRAW);
            DrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr,
                                  static_cast<GLsizei>(b.count));
            ++stats.meshDrawCalls;
            ++stats.batches;
            // A mesh of 36 indices drawn 10 times counts 12 * 10 = 120 triangles. The cast comes
            // first so that the product is computed in 64 bits.
            stats.meshTriangles += static_cast<int64_t>(gpu->indexCount / 3) * b.count;
        } else {
            // The same objects without instancing: matrix and tint are set as constants before
            // each draw, so every object costs one draw call.
            for (GLuint c = 0; c < 5; ++c) DisableVertexAttribArray(kAttribModel + c);
            for (uint32_t i = 0; i < b.count; ++i) {
                const MeshDraw& d = v.draws[b.first + i];
                SetModelConstant(d.model);
                const Color& tint = d.material->State().color;
                VertexAttrib4f(kAttribTint, tint.r, tint.g, tint.b, tint.a);
                DrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
                ++stats.meshDrawCalls;
                stats.meshTriangles += gpu->indexCount / 3;
            }
            for (GLuint c = 0; c < 5; ++c) EnableVertexAttribArray(kAttribModel + c);
            applied.material = nullptr;  // the tint left behind is the last draw's
        }
    }

    void DrawStreams(const CameraView& v) {
        if (v.streams.empty()) return;
        BindVertexArray(streamVao.Id());
        SetModelConstant(Matrix4x4::identity);
        // The stream vertex array enables no normal array, so all its vertices read this zero
        // normal.
        VertexAttrib3f(kAttribNormal, 0, 0, 0);
        // Neighbours with the same material and texture (a row of labels of
        // one font) lie one after the other in the index buffer: one draw.
        const std::vector<StreamDraw>& streams = v.streams;
        // Has no step of its own: `j` ends on the first stream that did not join, and the loop
        // goes on from there.
        for (size_t i = 0; i < streams.size();) {
            const StreamDraw& d = streams[i];
            const bool lines = d.kind == StreamKind::Lines;
            uint32_t count = d.indexCount;
            size_t j = i + 1;
            for (; j < streams.size(); ++j) {
                const StreamDraw& e = streams[j];
                // Joins only streams whose indices follow without a gap. Six indices at 0, six at
                // 6 and six at 12 become one draw of 18; if the third began at 20 it would start a
                // new draw. Lines and triangles never mix, as a draw call has one primitive type.
                if (e.material != d.material || e.texture != d.texture || (e.kind == StreamKind::Lines) != lines ||
                    e.firstIndex != d.firstIndex + count)
                    break;
                count += e.indexCount;
            }
            // Streams are always drawn as blended; whether they write depth is still up to the
            // material's WritesDepth.
            Apply(*d.material, d.texture.get(), true, v);
            Disable(GL_CULL_FACE);  // ribbons and billboards are seen from both sides
            applied.material = nullptr;  // the cull state above is not the material's
            DrawElements(lines ? GL_LINES : GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                         reinterpret_cast<void*>(static_cast<uintptr_t>(d.firstIndex) * sizeof(uint32_t)));
            ++stats.streamDrawCalls;
            i = j;
        }
    }

    // Relies on Render having set blending, depth and culling for the overlay. Lists are drawn in
    // call order, so a later one covers an earlier one.
    void DrawOverlay(const DrawList2D& list, float screenW, float screenH) {
        if (list.Empty()) return;
        overlay.Use();
        applied.program = &overlay;
        Uniform2f(overlayScreen, screenW, screenH);
        Uniform1i(overlayTexture, 0);
        BindVertexArray(overlayVao.Id());
        // Unlike the index buffer, the GL_ARRAY_BUFFER binding is not part of the vertex array and
        // must be bound by hand before the upload.
        BindBuffer(GL_ARRAY_BUFFER, overlayVertices.Id());
        BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UIVertex)),
                   list.vertices.data(), GL_STREAM_DRAW);
        BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
                   list.indices.data(), GL_STREAM_DRAW);
        // Clip rectangles are in the list's screen units while Scissor takes target pixels. On a
        // target 1080 wide with a screenW of 540, sx is 2 and a clip x of 10 becomes pixel 20.
        const float sx = Width() / screenW, sy = Height() / screenH;
        for (const DrawBatch2D& b : list.batches) {
            if (b.indexCount == 0) continue;
            ActiveTexture(GL_TEXTURE0);
            BindTexture(GL_TEXTURE_2D, cache->Texture(b.texture ? *b.texture : *Texture2D::White(), frame));
            if (b.clipped) {
                Enable(GL_SCISSOR_TEST);
                const int x = Mathf::FloorToInt(b.clip.x * sx), y = Mathf::FloorToInt(b.clip.y * sy);
                // GL rejects a negative scissor size with an error and keeps the old rectangle;
                // zero clips everything away.
                const int w = std::max(0, Mathf::CeilToInt(b.clip.width * sx));
                const int h = std::max(0, Mathf::CeilToInt(b.clip.height * sy));
                Scissor(x, y, w, h);
            } else {
                Disable(GL_SCISSOR_TEST);
            }
            DrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                         reinterpret_cast<void*>(static_cast<uintptr_t>(b.firstIndex) * sizeof(uint32_t)));
            ++stats.overlayDrawCalls;
        }
        Disable(GL_SCISSOR_TEST);
        stats.overlayTriangles += static_cast<int>(list.indices.size() / 3);
    }

    void Render() {
        ++frame;
        targets->SetFrame(frame);
        targets->FlushAll();  // the frame may show what was painted
        // Comes before the uploads and draws, so that the CPU cannot run further ahead than the
        // fence slots allow.
        WaitForFrameSlot();
        stats = {};
        // Other GL work can run between frames, the flush above included, so nothing remembered
        // from the last frame is relied on.
        applied = {};
        const int W = Width(), H = Height();
        // Rebuilds() is a running total. Its value before the build is subtracted afterwards: 7
        // before and 9 after means 2 rebuilds in this frame.
        const int64_t rebuilt = builder.Statics().Rebuilds();
        builder.Build(packet, W, H);
        stats.objects = packet.objects;
        stats.staticBatches = static_cast<int>(builder.Statics().BatchCount());
        stats.staticRebuilds = static_cast<int>(builder.Statics().Rebuilds() - rebuilt);

        BindFramebuffer(GL_FRAMEBUFFER, offscreenWidth > 0 ? fbo.Id() : 0);
        Viewport(0, 0, W, H);
        Enable(GL_DEPTH_TEST);
        DepthFunc(GL_LEQUAL);
        FrontFace(GL_CW);  // clockwise triangles face the viewer
        // Clear obeys the depth mask and the scissor test, so both are put in a known state before
        // the first clear.
        DepthMask(GL_TRUE);
        Disable(GL_SCISSOR_TEST);
        // With no camera nothing below would clear the target, and the overlay would be drawn over
        // old contents.
        if (packet.cameraCount == 0) {
            ClearColor(0, 0, 0, 1);
            Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);  // depth clears to 1, GL's default
        }
        SetSceneUniforms(lit, litUniforms, packet);
        SetSceneUniforms(unlit, unlitUniforms, packet);
        // SetSceneUniforms called Use directly, last with unlit, so Apply is told which program is
        // current.
        applied.program = &unlit;
        // One upload of every camera's streamed geometry.
        if (!packet.streamIndices.empty()) {
            // The vertex array goes first: the index upload below writes to the index buffer that
            // streamVao holds.
            BindVertexArray(streamVao.Id());
            BindBuffer(GL_ARRAY_BUFFER, streamVertices.Id());
            BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packet.streamVertices.size() * sizeof(StreamVertex)),
                       packet.streamVertices.data(), GL_STREAM_DRAW);
            BufferData(GL_ELEMENT_ARRAY_BUFFER,
                       static_cast<GLsizeiptr>(packet.streamIndices.size() * sizeof(uint32_t)),
                       packet.streamIndices.data(), GL_STREAM_DRAW);
        }

        // And of the merged statics' triangles in view.
        if (!packet.staticIndices.empty()) {
            // With no vertex array of ours bound, binding staticIndices cannot replace the index
            // buffer of streamVao or of a mesh.
            BindVertexArray(0);
            BindBuffer(GL_ELEMENT_ARRAY_BUFFER, staticIndices.Id());
            BufferData(GL_ELEMENT_ARRAY_BUFFER,
                       static_cast<GLsizeiptr>(packet.staticIndices.size() * sizeof(uint32_t)),
                       packet.staticIndices.data(), GL_STREAM_DRAW);
        }

        for (const CameraView& v : packet) {
            Viewport(v.x, v.y, v.width, v.height);
            // The viewport does not limit Clear, only the scissor does. Without it, a camera
            // covering part of the target would wipe the others' pictures.
            Enable(GL_SCISSOR_TEST);
            Scissor(v.x, v.y, v.width, v.height);
            DepthMask(GL_TRUE);
            applied.material = nullptr;  // the depth mask is set again per material
            ClearColor(v.background.r, v.background.g, v.background.b, v.background.a);
            if (v.clearFlags == CameraClearFlags::SolidColor) Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            // Flags other than these two clear nothing, so the camera draws over what is there,
            // depth included.
            if (v.clearFlags == CameraClearFlags::Depth) Clear(GL_DEPTH_BUFFER_BIT);
            Disable(GL_SCISSOR_TEST);
            for (const MeshBatch& b : v.batches) DrawBatch(v, b);
            // Streams come after the batches, so they blend over the camera's meshes and are depth
            // tested against them.
            DrawStreams(v);
        }

        // The overlay lies over everything, laid out in screen pixels.
        Viewport(0, 0, W, H);
        Disable(GL_DEPTH_TEST);
        Disable(GL_CULL_FACE);
        DepthMask(GL_FALSE);
        Enable(GL_BLEND);
        BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // The canvas goes first and the gui second, so the gui ends up on top.
        if (packet.canvas) DrawOverlay(*packet.canvas, packet.screenWidth, packet.screenHeight);
        if (packet.gui) DrawOverlay(*packet.gui, packet.screenWidth, packet.screenHeight);
        DepthMask(GL_TRUE);
        BindVertexArray(0);

        const UploadCounts up = cache->TakeUploadCounts();
        stats.drawCalls = stats.meshDrawCalls + stats.streamDrawCalls + stats.overlayDrawCalls;
        stats.meshUploads = up.meshes;
        stats.textureUploads = up.textures;
        if (frame % 60 == 0) cache->Evict(frame);
        // Reads the target while this frame is still in it; after a swap the contents of the
        // window's back buffer are undefined.
        SavePendingScreenshots();
        EndFrameFence();
    }

    void SavePendingScreenshots() {
        // Every path reads the target anew, and a failed write is logged without stopping the
        // remaining ones.
        for (const std::string& path : Screenshot::TakePending()) {
            std::string why;
            if (WritePngBottomUp(path, ReadTarget(), Width(), Height(), &why)) {
                Log::Info("Screenshot saved to " + path);
            } else {
                Log::Error("Screenshot: " + why);
            }
        }
    }

    std::vector<uint8_t> ReadTarget() {
        const int w = Width(), h = Height();
        // Four bytes per pixel, so 540 x 960 takes 2,073,600 bytes. The cast to size_t comes first
        // so that the product is not computed in int. GL fills the rows from the bottom up.
        std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 0);
        BindFramebuffer(GL_FRAMEBUFFER, offscreenWidth > 0 ? fbo.Id() : 0);
        PixelStorei(GL_PACK_ALIGNMENT, 1);
        // The gl:: is needed: inside this nested class a plain ReadPixels would find the member
        // function of RenderSystem.
        gl::ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }

    // Frames in flight are bounded: each frame is flushed to the driver and
    // fenced, and a frame waits for the one two before it. Without this a
    // driver that never presents (SDL's offscreen one, frames that are not
    // swapped) queues every frame's work and its memory grows without end.
    static constexpr int kFramesInFlight = 2;
    GLsync fences[kFramesInFlight] = {};

    void WaitForFrameSlot() {
        // Frame 5 uses slot 5 % 2 = 1, last filled by frame 3, so at most two frames are in
        // flight.
        GLsync& f = fences[frame % kFramesInFlight];  // none in a browser (see EndFrameFence)
        if (!f) return;
        // The result is not looked at: after a timeout the fence is dropped all the same and the
        // frame goes on.
        ClientWaitSync(f, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ull);  // 1 s at most: a lost GPU must not hang us
        DeleteSync(f);
        f = nullptr;
    }
    void EndFrameFence() {
#ifdef __EMSCRIPTEN__
        return;  // WebGL allows no waits on a fence; the browser paces the frames itself
#endif
        // Has to follow the frame's last GL command, as a fence covers only what was issued before
        // it. WaitForFrameSlot has already emptied this slot, so no fence is overwritten.
        fences[frame % kFramesInFlight] = FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        Flush();
    }
    void DropFences() {
        for (GLsync& f : fences) {
            // DeleteSync is itself a loaded entry point, so it is called only while those are
            // there; the handle is cleared either way.
            if (f && Loaded()) DeleteSync(f);
            f = nullptr;
        }
    }
    ~Impl() { DropFences(); }
};

RenderSystem::RenderSystem() : impl_(std::make_unique<Impl>()) {
    // Comes before the early returns because the destructor always removes a consumer, even when
    // construction failed halfway.
    Overlay2D::AddConsumer();
    if (!Loaded()) {
        impl_->error = "OpenGL entry points are not loaded";
        return;
    }
    const GLubyte* version = GetString(GL_VERSION);
    // Must be known before Build, which picks the GLSL version header by it. The 9 is the length
    // of "OpenGL ES"; a null version string counts as desktop GL.
    impl_->gles = version && std::strncmp(reinterpret_cast<const char*>(version), "OpenGL ES", 9) == 0;
    if (!impl_->Build()) {
        Log::Error("RenderSystem: " + impl_->error);
        return;
    }
    // Reached only after a full Build, so targets is not null here.
    Graphics::SetGpuTargets(impl_->targets.get());
}

RenderSystem::~RenderSystem() {
    // Clears the global pointer only if it is still ours; another RenderSystem may have registered
    // its own targets since.
    if (impl_->targets && Graphics::Gpu() == impl_->targets.get()) {
        Graphics::SetGpuTargets(nullptr);
    }
    Overlay2D::RemoveConsumer();
}

// There is no separate flag: an empty error string is the success state, and RenderFrame draws
// nothing once a message is set.
bool RenderSystem::Ok() const { return impl_->error.empty(); }
const std::string& RenderSystem::Error() const { return impl_->error; }

void RenderSystem::Draw() { RenderFrame(); }

void RenderSystem::RenderFrame() {
    if (!Ok() || !Loaded()) return;  // the window (and its context) may be gone
    impl_->Render();
}

void RenderSystem::Shutdown() {}

void RenderSystem::SetDrawableSize(int width, int height) {
    // Held at 1 or more, so a minimised window reporting 0 still gives a valid viewport and
    // readback size.
    impl_->drawableWidth = std::max(1, width);
    impl_->drawableHeight = std::max(1, height);
}

// A size of zero or less returns to the window and needs no working GL build. Otherwise a new
// target is made, and true means it is ready for the next frame.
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
    // The format packs depth and stencil together, so one renderbuffer serves both through the
    // combined attachment point.
    FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, d.fboDepth.Id());
    const GLenum status = CheckFramebufferStatus(GL_FRAMEBUFFER);
    BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("RenderSystem: offscreen target " + std::to_string(width) + "x" + std::to_string(height) +
                   " is incomplete");
        // Releases the half-made target and falls back to the window. This cannot recurse further,
        // as zero takes the early branch.
        SetOffscreenSize(0, 0);
        return false;
    }
    // Set only once the framebuffer is complete, because Render and ReadTarget choose the target
    // by this width.
    d.offscreenWidth = width;
    d.offscreenHeight = height;
    return true;
}

int RenderSystem::TargetWidth() const { return impl_->Width(); }
int RenderSystem::TargetHeight() const { return impl_->Height(); }

void RenderSystem::SetBatching(bool on) { impl_->batching = on; }
bool RenderSystem::Batching() const { return impl_->batching; }
void RenderSystem::SetBackFaceCulling(bool on) { impl_->builder.SetBackFaceCulling(on); }

std::vector<uint8_t> RenderSystem::ReadPixels() const {
    if (!Ok() || !Loaded())
        return std::vector<uint8_t>(static_cast<size_t>(impl_->Width()) * impl_->Height() * 4, 0);
    return impl_->ReadTarget();
}

size_t RenderSystem::GpuTargetCount() const { return impl_->targets ? impl_->targets->Count() : 0; }
size_t RenderSystem::MaterialProgramCount() const { return impl_->programs ? impl_->programs->Count() : 0; }

bool RenderSystem::SavePng(const std::string& path, std::string* error) const {
    return WritePngBottomUp(path, ReadPixels(), impl_->Width(), impl_->Height(), error);
}

RenderStats RenderSystem::LastStats() const { return impl_->stats; }
// A reference to the packet that the next Render fills again, so copy what has to outlive the
// frame; LastStats returns a copy.
const FramePacket& RenderSystem::LastPacket() const { return impl_->packet; }
bool RenderSystem::IsGles() const { return impl_->gles; }

bool WritePngBottomUp(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height,
                      std::string* error) {
    // BottomFirst matches the row order of ReadPixels, whose first row is the lowest one.
    return WriteImageFile(path, rgba, width, height, ImageRows::BottomFirst, error);
}

}  // namespace engine::gl
