#pragma once
// The OpenGL drawing backend. Each frame (Draw, order 100, after the UI has
// filled the overlay lists) it builds the frame packet (FramePacketBuilder,
// engine code) and submits it: per camera the opaque batches as instanced
// draws (each instance with its material's colour; a merged static mesh as
// one draw of its triangles in view), the blended ones back to front, the streamed particles, trails,
// sprites and world text; then the 2D overlay (canvas, then GUI). While it
// lives it is the GPU backend of Gpu render targets (Graphics::Blit) and
// saves the screenshots asked for (Screenshot.h) after each frame. Needs a
// current GL 3.3 core or OpenGL ES 3.0 context with the entry points loaded
// (gl::Load) for its whole life; which of the two is read from the context.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/FramePacket.h"

namespace engine::gl {

struct RenderStats {
    int drawCalls = 0;        // all of them: meshes, streams and overlay
    int meshDrawCalls = 0;
    int streamDrawCalls = 0;
    int overlayDrawCalls = 0;
    int objects = 0;          // mesh renderers drawn
    int64_t meshTriangles = 0;  // submitted, instances counted
    int staticBatches = 0;    // merged meshes of static renderers kept
    int staticRebuilds = 0;   // of them made again this frame
    int batches = 0;          // instanced draws
    int meshUploads = 0;
    int textureUploads = 0;
    int overlayTriangles = 0;
};

class RenderSystem : public EngineSystem {
public:
    static constexpr int kOrder = 100;

    // Builds the programs; check Ok() (a driver without GLSL 3.30 fails).
    RenderSystem();
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    bool Ok() const;
    const std::string& Error() const;

    int Order() const override { return kOrder; }
    void Draw() override;
    void Shutdown() override;

    // Draws the current frame now (what Draw does).
    void RenderFrame();

    // Size of the window's framebuffer in pixels (the driver keeps it up to date).
    void SetDrawableSize(int width, int height);
    // Renders into an offscreen target of this size instead of the window
    // (screenshots, tests); 0 or less goes back to the window.
    bool SetOffscreenSize(int width, int height);
    int TargetWidth() const;
    int TargetHeight() const;

    // Instanced batches (default) or one draw per object (for comparison).
    void SetBatching(bool on);
    bool Batching() const;
    // Merged static triangles facing away left out before the driver
    // (default), or all submitted for GL to cull (for comparison).
    void SetBackFaceCulling(bool on);

    // The last frame's pixels, RGBA8, row 0 at the bottom.
    std::vector<uint8_t> ReadPixels() const;
    // Writes the last frame as a PNG (top row first, as image files go).
    bool SavePng(const std::string& path, std::string* error) const;

    // Gpu render targets holding GL objects now, and programs built from
    // shaders' own GLSL (for leak checks and tests).
    size_t GpuTargetCount() const;
    size_t MaterialProgramCount() const;

    RenderStats LastStats() const;
    // What the last frame drew, as engine code prepared it.
    const FramePacket& LastPacket() const;
    // Whether the context is OpenGL ES.
    bool IsGles() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Writes RGBA8 pixels with row 0 at the bottom as a PNG file.
bool WritePngBottomUp(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height,
                      std::string* error);

}  // namespace engine::gl
