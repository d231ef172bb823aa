/*
 * Turns meshes and textures in memory into GL buffers and texture objects, and keeps them in maps
 * keyed by object handle. Mesh and Texture look up the entry, upload when its version differs from
 * the object's or it has no GL object yet, and stamp it with the frame. Evict relies on that stamp
 * and on the handle to decide what to free. Render targets on the GPU bypass the maps once
 * SetTargets was called. All of it needs a current GL context.
 */
#include "engine/render/gl/GpuCache.h"

#include <cstddef>
#include <vector>

#include "engine/render/RenderTexture.h"
#include "engine/render/gl/GlRenderTargets.h"

namespace engine::gl {

// The caller binds the vertex array first, since these calls write into whichever one is bound.
// VertexAttribPointer remembers the buffer bound to GL_ARRAY_BUFFER at that moment, so each
// BindBuffer must come before the pointers that read from it. The instance buffer is left bound at
// the end.
void GpuCache::SetupVertexArray(GLuint vertexBuffer, GLuint instanceBuffer) {
    BindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    const GLsizei stride = sizeof(GpuVertex);
    EnableVertexAttribArray(kAttribPosition);
    VertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(GpuVertex, position)));
    EnableVertexAttribArray(kAttribNormal);
    VertexAttribPointer(kAttribNormal, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(GpuVertex, normal)));
    EnableVertexAttribArray(kAttribUV);
    VertexAttribPointer(kAttribUV, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, uv)));
    EnableVertexAttribArray(kAttribColor);
    VertexAttribPointer(kAttribColor, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(GpuVertex, color)));
    BindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // An instance is 5 vec4s, 20 floats or 80 bytes, at offsets 0, 16, 32, 48 and 64. They land in
    // locations 4 to 8, so the last one is kAttribTint.
    for (GLuint i = 0; i < 5; ++i) {  // the model's four columns, then the tint
        EnableVertexAttribArray(kAttribModel + i);
        VertexAttribPointer(kAttribModel + i, 4, GL_FLOAT, GL_FALSE, sizeof(float) * kInstanceFloats,
                            reinterpret_cast<void*>(sizeof(float) * 4 * i));
        // A divisor of 1 advances the attribute once per instance instead of once per vertex.
        VertexAttribDivisor(kAttribModel + i, 1);
    }
}

void GpuCache::Upload(GpuMesh& gpu, const engine::Mesh& mesh) {
    const auto& v = mesh.Vertices();
    const auto& n = mesh.Normals();
    const auto& uv = mesh.UV();
    const auto& c = mesh.Colors();
    std::vector<GpuVertex> data(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        GpuVertex& g = data[i];
        g.position[0] = v[i].x, g.position[1] = v[i].y, g.position[2] = v[i].z;
        // Normals, UVs and colours count only when there is one per vertex; a list of another
        // length is ignored as a whole and replaced by zero, zero and white. This also keeps the
        // indexing within bounds.
        const Vector3 nn = n.size() == v.size() ? n[i] : Vector3::zero;
        g.normal[0] = nn.x, g.normal[1] = nn.y, g.normal[2] = nn.z;
        const Vector2 t = uv.size() == v.size() ? uv[i] : Vector2{0, 0};
        g.uv[0] = t.x, g.uv[1] = t.y;
        const Color col = c.size() == v.size() ? c[i] : Color::white;
        g.color[0] = col.r, g.color[1] = col.g, g.color[2] = col.b, g.color[3] = col.a;
    }
    if (!gpu.vao) {
        gpu.vao = MakeVertexArray();
        gpu.vertices = MakeBuffer();
        gpu.indices = MakeBuffer();
        BindVertexArray(gpu.vao.Id());
        SetupVertexArray(gpu.vertices.Id(), instanceBuffer_);
        // The index buffer binding is stored in the vertex array, so it has to be made while that
        // array is bound.
        BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.Id());
    } else {
        BindVertexArray(gpu.vao.Id());
        BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.Id());  // a merged static draw binds other indices
    }
    // Needed on both paths: SetupVertexArray leaves the instance buffer bound, and the upload
    // would overwrite it. Refilling the buffer keeps its name, so the attribute pointers set up
    // earlier stay valid.
    BindBuffer(GL_ARRAY_BUFFER, gpu.vertices.Id());
    BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(GpuVertex)), data.data(),
               GL_STATIC_DRAW);
    const auto& tris = mesh.Triangles();
    BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(tris.size() * sizeof(uint32_t)), tris.data(),
               GL_STATIC_DRAW);
    // Unbound so that a later index buffer binding does not end up in this mesh's vertex array.
    BindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(tris.size());
    gpu.version = mesh.Version();
    ++counts_.meshes;
}

// The pointer refers into meshes_: adding other meshes leaves it valid, but Evict may free the
// entry.
GpuMesh* GpuCache::Mesh(const engine::Mesh& mesh, int64_t frame) {
    if (mesh.Triangles().empty()) return nullptr;
    GpuMesh& gpu = meshes_[Key(mesh)];
    if (gpu.version != mesh.Version() || !gpu.vao) Upload(gpu, mesh);
    gpu.lastUsedFrame = frame;
    return &gpu;
}

void GpuCache::Upload(GpuTexture& gpu, const engine::Texture& texture) {
    if (!gpu.texture) gpu.texture = MakeTexture();
    BindTexture(GL_TEXTURE_2D, gpu.texture.Id());
    // Rows are packed without padding. With GL's default alignment of 4, an Alpha8 texture 3
    // pixels wide would be read as 4 bytes per row and come out skewed.
    PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLsizei w = texture.Width(), h = texture.Height();
    bool mipmaps = texture.Filter() == FilterMode::Trilinear;
    if (auto* t2 = dynamic_cast<const Texture2D*>(&texture)) {
        // RawBytes runs a pending fill, so art that was put off is made here at its first upload.
        const void* bytes = t2->RawBytes().data();
        switch (t2->Format()) {
            case TextureFormat::RGBA8:
                TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes);
                break;
            case TextureFormat::Alpha8: {
#ifdef __EMSCRIPTEN__
                // WebGL 2 has no texture swizzle: white with the byte as alpha, spelled out.
                const std::vector<uint8_t>& alpha = t2->RawBytes();
                // Everything starts at 255, so the loop has just the alpha bytes to write.
                std::vector<uint8_t> rgba(alpha.size() * 4, 255);
                for (size_t i = 0; i < alpha.size(); ++i) rgba[i * 4 + 3] = alpha[i];
                TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
                break;
#endif
                TexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, bytes);
                // Sampled as white with the stored byte as alpha.
                TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
                TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
                TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
                TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
                break;
            }
            case TextureFormat::RGBAFloat:
                TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, w, h, 0, GL_RGBA, GL_FLOAT, bytes);
                break;
        }
    } else if (auto* rt = dynamic_cast<const RenderTexture*>(&texture)) {
        const GLint internal = rt->Format() == RenderTextureFormat::RGBAFloat  ? GL_RGBA32F
                               : rt->Format() == RenderTextureFormat::RGBAHalf ? GL_RGBA16F
                                                                               : GL_RGBA8;
        if (internal == GL_RGBA8) {
            // 8-bit targets take bytes: OpenGL ES converts no floats on upload.
            const auto& px = rt->Pixels();
            std::vector<uint8_t> bytes(px.size() * 4);
            for (size_t i = 0; i < px.size(); ++i) {
                const Color c = px[i];
                const float ch[4] = {c.r, c.g, c.b, c.a};
                // Non-finite channels become 0, the rest is clamped and rounded: 0.5 is stored as
                // 128.
                for (int k = 0; k < 4; ++k)
                    bytes[i * 4 + k] = static_cast<uint8_t>(Mathf::Clamp01(Mathf::IsFinite(ch[k]) ? ch[k] : 0.0f) * 255.0f + 0.5f);
            }
            TexImage2D(GL_TEXTURE_2D, 0, internal, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
        } else {
            // The driver converts the floats to half precision when the internal format is
            // GL_RGBA16F.
            TexImage2D(GL_TEXTURE_2D, 0, internal, w, h, 0, GL_RGBA, GL_FLOAT, rt->Pixels().data());
        }
    } else {
        // Any other kind of texture shows as a single white pixel, which needs no mipmaps.
        const uint8_t white[4] = {255, 255, 255, 255};
        TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        mipmaps = false;
    }
    const GLint mag = texture.Filter() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    // A mipmap filter needs the whole chain of levels, otherwise the texture is incomplete and
    // does not sample properly. Hence the same flag decides on GenerateMipmap, which runs after
    // level 0 is in place.
    const GLint min = mipmaps ? GL_LINEAR_MIPMAP_LINEAR : mag;
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    const GLint wrap = texture.Wrap() == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (mipmaps) GenerateMipmap(GL_TEXTURE_2D);
    gpu.version = texture.Version();
    ++counts_.textures;
}

// May bind the texture to the active unit while uploading, so a caller that fills several units
// selects the right one first.
GLuint GpuCache::Texture(const engine::Texture& texture, int64_t frame) {
    if (targets_)
        if (auto* rt = dynamic_cast<const RenderTexture*>(&texture); rt && rt->OnGpu()) return targets_->TextureOf(*rt);
    GpuTexture& gpu = textures_[Key(texture)];
    if (gpu.version != texture.Version() || !gpu.texture) Upload(gpu, texture);
    gpu.lastUsedFrame = frame;
    return gpu.texture.Id();
}

void GpuCache::Evict(int64_t frame, int64_t keepFrames) {
    // A dead object's handle no longer resolves; its slot may be reused by a
    // new object with another generation, which gets its own key.
    auto stale = [&](uint64_t key, int64_t lastUsed) {
        // Reverses Key: the index sits in the upper 32 bits, the generation in the lower.
        const ObjectHandle h{static_cast<uint32_t>(key >> 32), static_cast<uint32_t>(key & 0xffffffffu)};
        // With keepFrames at 120, an entry last used in frame 100 survives frame 220 and goes in
        // frame 221.
        return Object::Resolve(h) == nullptr || frame - lastUsed > keepFrames;
    };
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // Erasing destroys the GL handles, which delete their objects. The iterator continues from
        // what erase returns, as the erased one is no longer valid.
        it = stale(it->first, it->second.lastUsedFrame) ? meshes_.erase(it) : std::next(it);
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        it = stale(it->first, it->second.lastUsedFrame) ? textures_.erase(it) : std::next(it);
    }
}

UploadCounts GpuCache::TakeUploadCounts() {
    // Reading resets the counts, so each call reports the uploads since the previous one.
    UploadCounts c = counts_;
    counts_ = {};
    return c;
}

}  // namespace engine::gl
