/*
 * Makes the editable mesh on demand; owned_ stops later calls from cloning again and losing edits.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

const std::shared_ptr<Mesh>& MeshFilter::GetMesh() {
    if (!owned_) {
        mesh_ = mesh_ ? mesh_->Clone() : std::make_shared<Mesh>();
        owned_ = true;
    }
    return mesh_;
}

}  // namespace engine
