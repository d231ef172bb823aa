#pragma once
// A triangle mesh for static geometry (terrain, ramps). It never moves with a
// dynamic rigid body; on one it is skipped with a logged error. Ray hits on it
// report the interpolated texture coordinate.
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/physics/Collider.h"

namespace engine {

struct CollisionMesh {
    std::vector<Vector3> vertices;  // local units
    std::vector<int> triangles;     // three vertex indices per triangle
    std::vector<Vector2> uv;        // one per vertex, or empty
};

class MeshCollider : public Collider {
public:
    const CollisionMesh& Mesh() const { return mesh_; }
    // Refused with a logged error (old mesh kept) when empty, when an index is
    // out of range, when a vertex is not finite or when uv has the wrong count.
    bool SetMesh(CollisionMesh mesh);

private:
    CollisionMesh mesh_;
};

}  // namespace engine
