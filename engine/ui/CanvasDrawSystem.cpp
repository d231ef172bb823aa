#include "engine/ui/CanvasDrawSystem.h"

#include "engine/core/SystemRegistry.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/gui/GUI.h"

namespace engine {

CanvasDrawSystem::CanvasDrawSystem() {
    // The lists are process-wide; a new engine starts from empty ones.
    Overlay2D::Canvas().Clear();
    // No GUI state reset here: the first GUI call of a frame may be what
    // installs this system, after it set GUI::color.
    Overlay2D::Gui().Clear();
}

CanvasDrawSystem::~CanvasDrawSystem() {
    Overlay2D::Canvas().Clear();
    Overlay2D::Gui().Clear();
    GUI::ResetFrameState();
}

void CanvasDrawSystem::BeginFrame() {
    Overlay2D::Gui().Clear();
    GUI::ResetFrameState();
}

void CanvasDrawSystem::Draw() {
    // Nobody draws the list (a headless run): building it would be wasted.
    if (!Overlay2D::HasConsumer()) {
        Overlay2D::Canvas().Clear();
        return;
    }
    DrawCanvases();
}

void CanvasDrawSystem::Shutdown() {
    Overlay2D::Canvas().Clear();
    Overlay2D::Gui().Clear();
}

void CanvasDrawSystem::DrawCanvases() {
    DrawList2D& list = Overlay2D::Canvas();
    list.Clear();
    Canvas::VisitGraphics([&list](Graphic& g, const Rect* clip) { g.AppendTo(list, clip); });
}

void CanvasDrawSystem::Install() {
    SystemRegistry* engine = SystemRegistry::TryCurrent();
    if (!engine) return;
    engine->GetOrAddSystem<CanvasDrawSystem>();
    engine->GetOrAddSystem<EventSystem>();
}

}  // namespace engine
