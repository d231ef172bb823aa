/*
 * Builds a frame packet on each draw and counts as an overlay consumer for its whole lifetime.
 */
#include "engine/render/NullRenderSystem.h"

#include "engine/input/Input.h"
#include "engine/render/DrawList2D.h"

namespace engine {

NullRenderSystem::NullRenderSystem(int width, int height) : width_(width), height_(height) {
    Overlay2D::AddConsumer();
}

NullRenderSystem::~NullRenderSystem() { Overlay2D::RemoveConsumer(); }

void NullRenderSystem::Draw() {
    // Width and height fall back to Screen separately, read anew on each draw.
    builder_.Build(packet_, width_ > 0 ? width_ : Screen::Width(), height_ > 0 ? height_ : Screen::Height());
}

}  // namespace engine
