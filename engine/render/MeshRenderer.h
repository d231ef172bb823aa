#pragma once
// Draws the mesh of the object's MeshFilter with its materials (one material
// per mesh; extra materials draw the same mesh again, as overlays).
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }
};

}  // namespace engine
