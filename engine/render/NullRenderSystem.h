#pragma once
// A drawing system with no output: each frame it builds the frame packet
// exactly as the GL backend would and keeps it, so headless tests can check
// what would be drawn (which objects, in what order, what was culled) and
// the UI fills its overlay lists as it does under a real renderer.
#include "engine/core/EngineSystem.h"
#include "engine/render/FramePacket.h"
#include "engine/render/FramePacketBuilder.h"

namespace engine {

class NullRenderSystem : public EngineSystem {
public:
    static constexpr int kOrder = 100;  // where the GL backend draws

    // Target size in pixels; 0 follows Screen::Width() x Height().
    explicit NullRenderSystem(int width = 0, int height = 0);
    ~NullRenderSystem() override;
    NullRenderSystem(const NullRenderSystem&) = delete;
    NullRenderSystem& operator=(const NullRenderSystem&) = delete;

    int Order() const override { return kOrder; }
    void Draw() override;

    const FramePacket& LastPacket() const { return packet_; }
    FramePacketBuilder& Builder() { return builder_; }

private:
    int width_, height_;
    FramePacketBuilder builder_;
    FramePacket packet_;
};

}  // namespace engine
