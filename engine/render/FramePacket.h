#pragma once
// Everything one frame draws, prepared by engine code with no GL in sight:
// the cameras in draw order, each with its culled and sorted mesh draws
// (grouped into batches of the same mesh and drawing material) and its streamed
// geometry (particles, trails, sprites, world text, debug lines) in world space, plus
// the 2D overlay lists. A backend uploads and submits it as it stands; the
// null renderer keeps it for tests. Pointers are valid until the scene
// changes (they point at the frame's renderers' meshes and materials).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class GameObject;

// One vertex of streamed geometry, already in world space.
struct StreamVertex {
    float position[3];
    float uv[2];
    float color[4];
};

struct MeshDraw {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;  // its State() is resolved
    // What its batch is drawn with: `material`, or for an opaque built-in
    // shader without a texture a shared white one of the same state, so
    // draws that differ only in colour batch (the colour goes per instance).
    const Material* drawMaterial = nullptr;
    const GameObject* object = nullptr;  // whose renderer this is (for tests and tools)
    Matrix4x4 model;
    float depth = 0;  // distance along the camera's forward axis
    int queue = 0;    // the material's render queue
    // A merged static mesh (StaticBatches) draws only the triangles of its
    // parts in view: these indices of FramePacket::staticIndices.
    uint32_t firstIndex = 0, indexCount = 0;
};

// Consecutive draws of the same mesh and drawing material: one instanced draw.
struct MeshBatch {
    uint32_t first = 0;  // into CameraView::draws
    uint32_t count = 0;
    bool blended = false;  // the back-to-front pass
};

// Lines are drawn as GL lines (index pairs); the rest as triangles.
enum class StreamKind { Particles, Trail, Sprite, Text, Lines };

struct StreamDraw {
    StreamKind kind = StreamKind::Particles;
    const Material* material = nullptr;
    std::shared_ptr<Texture> texture;  // replaces the material's main texture when set
    const GameObject* object = nullptr;
    uint32_t firstIndex = 0;           // into FramePacket::streamIndices
    uint32_t indexCount = 0;
};

struct CameraView {
    const Camera* camera = nullptr;
    int x = 0, y = 0, width = 1, height = 1;  // viewport in target pixels
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color background;
    Matrix4x4 view, viewProjection;
    Vector3 position, forward, right, up;
    std::vector<MeshDraw> draws;     // opaque by queue, material and mesh; then blended back to front
    std::vector<MeshBatch> batches;  // covers `draws` in order
    std::vector<StreamDraw> streams; // after the meshes, in this order
    int culled = 0;                  // mesh draws outside the view
};

struct FramePacket {
    int64_t frame = 0;
    int width = 1, height = 1;  // target pixels
    Vector3 lightDirection{0, -1, 0};
    Color lightColor = Color::clear;
    Color ambient;
    bool fog = false;
    Color fogColor;
    float fogStart = 0, fogEnd = 0;
    std::vector<CameraView> cameras;  // by depth; empty: the target is cleared to black
    size_t cameraCount = 0;           // the first cameraCount entries are this frame's (the rest are kept for reuse)
    std::vector<StreamVertex> streamVertices;
    std::vector<uint32_t> streamIndices;  // absolute into streamVertices
    std::vector<uint32_t> staticIndices;  // into the vertices of the merged static mesh that uses them
    int objects = 0;                      // mesh renderers seen
    // The overlay, laid over everything in screen pixels (null: none).
    const DrawList2D* canvas = nullptr;
    const DrawList2D* gui = nullptr;
    float screenWidth = 1, screenHeight = 1;

    const CameraView* begin() const { return cameras.data(); }
    const CameraView* end() const { return cameras.data() + cameraCount; }
};

}  // namespace engine
