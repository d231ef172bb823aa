#pragma once
// A component that edits the vertex list of the Graphic on the same object
// before it is drawn (shadows, outlines, custom effects). Effects run in
// component order; vertices are in the element's local space and the
// triangles draw in index order, so what comes first lies below.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/DrawList2D.h"

namespace engine {

class Graphic;

class MeshEffect : public Behaviour {
public:
    virtual void ModifyMesh(std::vector<UIVertex>& vertices, std::vector<uint32_t>& indices) = 0;
    // The graphic this effect edits (null when the object has none).
    Graphic* GetGraphic() const;
};

}  // namespace engine
