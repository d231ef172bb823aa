#pragma once
// Fills the overlay draw lists each frame: the immediate-mode list is cleared
// when the frame begins (OnGUI refills it), and at Draw the canvas list is
// rebuilt from every active canvas in draw order, when some drawing system
// consumes the lists (Overlay2D::HasConsumer). Runs before the drawing
// backend's Draw (lower order).
#include "engine/core/EngineSystem.h"

namespace engine {

class CanvasDrawSystem : public EngineSystem {
public:
    static constexpr int kOrder = -1000;

    CanvasDrawSystem();
    ~CanvasDrawSystem() override;

    int Order() const override { return kOrder; }
    void BeginFrame() override;
    void Draw() override;
    void Shutdown() override;

    // Adds this system and the EventSystem to the running engine when they
    // are missing; harmless without an engine. Canvases and GUI calls do it.
    static void Install();
    // Rebuilds Overlay2D::Canvas() now (what Draw does).
    static void DrawCanvases();
};

}  // namespace engine
