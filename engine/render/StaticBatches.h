#pragma once
// Scenery that stays put, drawn merged: the frame packet hands every static
// renderer (Renderer::SetStatic) to StaticBatches, which keeps one mesh in
// world space per look and per cell of space (kCellSize a side). Each
// camera draws a batch's mesh once, with only the triangles of the parts
// (the renderers merged) it can see, so culling stays per renderer and a
// batch costs one draw call. Renderers of the built-in
// shaders without a texture share a look when only their colours differ
// (the colour goes into the merged mesh's vertex colours, the drawing
// material is white); textured and custom-shader materials merge only with
// renderers of the same material. A cell's mesh is made again when what it
// holds changes: a renderer added, gone, switched off, moved, or its mesh
// or material changed; moving static things works, it only costs that.
// Blended materials are never merged (they are sorted back to front).
// Each merged triangle keeps its plane, so a camera can leave out the ones
// the driver would cull as back faces before they are submitted.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class GameObject;

// Marks every renderer in the hierarchy under `root` (itself included,
// inactive ones too) as static scenery.
void MarkStatic(GameObject& root);

class StaticBatches {
public:
    static constexpr float kCellSize = 128.0f;  // world units a side

    StaticBatches();
    ~StaticBatches();
    StaticBatches(const StaticBatches&) = delete;
    StaticBatches& operator=(const StaticBatches&) = delete;

    // Starts a frame's collection.
    void Begin();
    // Takes one static draw of this frame; false when it cannot be merged
    // (blended), and the caller draws it on its own.
    bool Add(const Mesh& mesh, const Material& material, const Matrix4x4& model);
    // Brings every cell's mesh up to date with what was added since Begin;
    // cells left empty are dropped.
    void End();

    // One renderer's share of a merged mesh: its box in the world and its
    // triangles' indices (a range of the mesh's index list).
    struct Part {
        Bounds bounds;
        uint32_t firstIndex = 0, indexCount = 0;
    };
    // A merged triangle's plane in the world: the unit normal of its corners
    // in index order (Cross(b - a, c - a)) and that normal's dot with them.
    // Triangles without area are not merged.
    struct Plane {
        Vector3 normal;
        float offset = 0;
    };
    struct Batch {
        const Mesh* mesh = nullptr;          // in world space
        const Material* material = nullptr;  // what it is drawn with
        Bounds bounds;                       // of every part
        const std::vector<Part>* parts = nullptr;
        const std::vector<Plane>* planes = nullptr;  // one per triangle of `mesh`
    };
    // The batches after End, valid until the next Begin.
    const std::vector<Batch>& Batches() const { return batches_; }
    size_t BatchCount() const { return batches_.size(); }

    // The white material that draws `m`'s look when only its colour sets
    // it apart (opaque, a built-in shader, no texture); null otherwise.
    // Kept for the builder's life, one per look.
    const Material* SharedLook(const Material& m);
    // Merged meshes made since this object was, for tests and benchmarks.
    int64_t Rebuilds() const { return rebuilds_; }

private:
    struct Key {
        int cx = 0, cy = 0, cz = 0;
        ObjectHandle material;  // a shared look when zero: then the fields below tell it
        const Shader* shader = nullptr;
        int queue = 0, cull = 0, zWrite = 0;
        float alphaCutoff = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Member {
        const Mesh* mesh = nullptr;
        const Material* material = nullptr;
        ObjectHandle meshHandle, materialHandle;
        uint64_t meshVersion = 0, materialVersion = 0;
        Matrix4x4 model;
        bool Same(const Member& o) const;
    };
    struct Group {
        std::vector<Member> members, next;
        std::shared_ptr<Mesh> mesh;
        const Material* material = nullptr;  // what the merged mesh is drawn with
        std::vector<Part> parts;             // one per member
        std::vector<Plane> planes;           // one per triangle
        Bounds bounds;
    };
    void Rebuild(const Key& key, Group& g);
    // The look part of a key: false when `m` has no shared look.
    static bool LookOf(const Material& m, Key& key);
    // The white material a shared look is drawn with (one per look, for every cell).
    const Material& LookMaterial(const Key& key, const Material& like);

    std::unordered_map<Key, Group, KeyHash> groups_;
    std::unordered_map<Key, std::shared_ptr<Material>, KeyHash> looks_;
    std::vector<Batch> batches_;
    int64_t rebuilds_ = 0;
};

}  // namespace engine
