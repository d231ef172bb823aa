#pragma once
// Builds the frame packet from the current world: collects mesh renderers,
// culls them per camera against the view, sorts them (opaque by queue,
// material and mesh so batches form; blended ones back to front), lays out
// particle, trail, sprite, world-text and debug-line geometry, and points at the overlay
// lists. Static renderers are drawn as merged meshes (StaticBatches), which
// are culled and sorted as any other draw; their MeshDraw has no object.
// Headless: the GL backend and the null renderer both use it.
#include <memory>
#include <vector>

#include "engine/render/FramePacket.h"
#include "engine/render/StaticBatches.h"

namespace engine {

class FramePacketBuilder {
public:
    FramePacketBuilder();
    ~FramePacketBuilder();
    FramePacketBuilder(const FramePacketBuilder&) = delete;
    FramePacketBuilder& operator=(const FramePacketBuilder&) = delete;

    // Fills `out` (its vectors are reused) for a target of width x height
    // pixels. With no world, or no camera, the packet has no cameras.
    void Build(FramePacket& out, int width, int height);

    // Drop mesh draws that lie wholly outside a camera's view (on by default).
    void SetCulling(bool on) { culling_ = on; }
    // Leave out the merged static triangles that GL would cull as back (or,
    // for materials that cull front faces, front) faces (on by default).
    void SetBackFaceCulling(bool on) { backFaces_ = on; }

    // The materials used where a renderer has none.
    const Material& FallbackMaterial() const { return *fallback_; }
    // The merged meshes of static renderers.
    const StaticBatches& Statics() const { return statics_; }

private:
    struct Collected;
    void CollectRenderers(FramePacket& out);
    void BuildCamera(CameraView& view, const Camera& cam, FramePacket& out);
    void AddStatics(CameraView& view, FramePacket& out);
    void AddParticles(CameraView& view, FramePacket& out);
    void AddTrails(CameraView& view, FramePacket& out);
    void AddSprites(CameraView& view, FramePacket& out);
    void AddTextLabels(CameraView& view, FramePacket& out);
    void AddDebugLines(CameraView& view, FramePacket& out);

    bool culling_ = true, backFaces_ = true;
    std::shared_ptr<Material> fallback_, particle_, trail_, text_, sprite_, lines_;
    std::vector<Collected> collected_;
    StaticBatches statics_;
};

}  // namespace engine
