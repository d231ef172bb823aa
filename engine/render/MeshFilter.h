#pragma once
// Holds the mesh a MeshRenderer on the same object draws.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> mesh) : mesh_(std::move(mesh)) {}

    const std::shared_ptr<Mesh>& SharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); owned_ = false; }
    // This object's own copy of the mesh (made on first call; an empty mesh
    // when there is none), so editing it leaves other users alone.
    const std::shared_ptr<Mesh>& GetMesh();

private:
    std::shared_ptr<Mesh> mesh_;
    bool owned_ = false;
};

}  // namespace engine
