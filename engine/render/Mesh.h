#pragma once
// Triangle geometry: per-vertex positions, optional uv, normals and colours,
// and an index list where every three entries form one triangle (clockwise
// seen from the front, as in a left-handed world). Every change bumps the
// version so a drawing backend knows to upload again.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Bounds.h"

namespace engine {

class Mesh : public Object {
public:
    explicit Mesh(std::string name = "Mesh");

    // A separate copy with the same contents.
    std::shared_ptr<Mesh> Clone() const;

    const std::vector<Vector3>& Vertices() const { return vertices_; }
    // Replaces the positions; triangles that would point past the new count
    // are dropped (with a logged error) so the mesh is always drawable.
    void SetVertices(std::vector<Vector3> vertices);
    int VertexCount() const { return static_cast<int>(vertices_.size()); }

    const std::vector<uint32_t>& Triangles() const { return triangles_; }
    // Refused (logged, old list kept) when the count is not a multiple of 3
    // or an index is not below VertexCount().
    bool SetTriangles(std::vector<uint32_t> triangles);
    bool SetTriangles(const std::vector<int>& triangles);

    // Optional streams: empty, or exactly one entry per vertex; anything
    // else is refused with a logged error.
    const std::vector<Vector2>& UV() const { return uv_; }
    bool SetUV(std::vector<Vector2> uv);
    const std::vector<Vector3>& Normals() const { return normals_; }
    bool SetNormals(std::vector<Vector3> normals);
    const std::vector<Color>& Colors() const { return colors_; }
    bool SetColors(std::vector<Color> colors);

    // Area-weighted vertex normals from the triangles (shared vertices are
    // smoothed; un-share them for flat faces).
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& GetBounds() const { return bounds_; }

    // Everything emptied.
    void Clear();
    // Bumped on every change.
    uint64_t Version() const { return version_; }

private:
    std::vector<Vector3> vertices_;
    std::vector<uint32_t> triangles_;
    std::vector<Vector2> uv_;
    std::vector<Vector3> normals_;
    std::vector<Color> colors_;
    Bounds bounds_;
    uint64_t version_ = 1;
};

}  // namespace engine
