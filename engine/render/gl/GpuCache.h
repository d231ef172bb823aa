#pragma once
// GPU copies of meshes and textures, keyed by the object's handle. An entry
// is uploaded on first use and again when the object's version changes;
// entries of objects that are gone or unused for a while are freed.
#include <cstdint>
#include <unordered_map>

#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GlObjects.h"

namespace engine::gl {

// Vertex attribute locations shared by every 3D program.
enum AttributeLocation : GLuint {
    kAttribPosition = 0,
    kAttribNormal = 1,
    kAttribUV = 2,
    kAttribColor = 3,
    kAttribModel = 4,  // a mat4: locations 4..7, one per column
    kAttribTint = 8,   // the material colour of built-in programs
};

// One instance as the instance buffer holds it: model matrix, then tint.
inline constexpr int kInstanceFloats = 20;

// Interleaved vertex as uploaded: position, normal, uv, colour.
struct GpuVertex {
    float position[3];
    float normal[3];
    float uv[2];
    float color[4];
};

struct GpuMesh {
    GlVertexArray vao;
    GlBuffer vertices;
    GlBuffer indices;
    GLsizei indexCount = 0;
    uint64_t version = 0;
    int64_t lastUsedFrame = 0;
};

struct GpuTexture {
    GlTexture texture;
    uint64_t version = 0;
    int64_t lastUsedFrame = 0;
};

struct UploadCounts {
    int meshes = 0;
    int textures = 0;
};

class GlRenderTargets;

class GpuCache {
public:
    // `instanceBuffer` is bound to the model-matrix attributes of every mesh.
    explicit GpuCache(GLuint instanceBuffer) : instanceBuffer_(instanceBuffer) {}

    // The mesh ready to draw (its VAO bound by the caller), or null when empty.
    GpuMesh* Mesh(const engine::Mesh& mesh, int64_t frame);
    // The GL texture of any texture kind; uploads when needed.
    GLuint Texture(const engine::Texture& texture, int64_t frame);
    // Frees entries not used since `frame - keepFrames` or whose object died.
    void Evict(int64_t frame, int64_t keepFrames = 120);

    // Gpu render targets are not uploaded: their own GL texture is bound.
    void SetTargets(GlRenderTargets* targets) { targets_ = targets; }

    UploadCounts TakeUploadCounts();
    size_t MeshCount() const { return meshes_.size(); }

    // Fills a vertex array: positions, normals, uv, colours at the locations
    // above, model matrix and tint from the instance buffer.
    static void SetupVertexArray(GLuint vertexBuffer, GLuint instanceBuffer);

private:
    static uint64_t Key(const Object& o) {
        return (static_cast<uint64_t>(o.Handle().index) << 32) | o.Handle().generation;
    }
    void Upload(GpuMesh& gpu, const engine::Mesh& mesh);
    void Upload(GpuTexture& gpu, const engine::Texture& texture);

    GLuint instanceBuffer_;
    GlRenderTargets* targets_ = nullptr;
    std::unordered_map<uint64_t, GpuMesh> meshes_;
    std::unordered_map<uint64_t, GpuTexture> textures_;
    UploadCounts counts_;
};

}  // namespace engine::gl
