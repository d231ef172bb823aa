/*
 * Stores a mesh's geometry and refuses input that would not fit together. Positions set the vertex
 * count, and triangle indices and the optional streams are checked against it, so SetVertices has
 * to come before the other setters. Those setters check first and move the data in last, so a
 * refused call leaves the mesh and its version as they were.
 */
#include "engine/render/Mesh.h"

#include "engine/log/Log.h"

namespace engine {

Mesh::Mesh(std::string name) { SetName(std::move(name)); }

// The copy is made under the same name and counts its own version from 1, so version numbers of
// the two meshes can't be compared.
std::shared_ptr<Mesh> Mesh::Clone() const {
    auto m = std::make_shared<Mesh>(Name());
    m->vertices_ = vertices_;
    m->triangles_ = triangles_;
    m->uv_ = uv_;
    m->normals_ = normals_;
    m->colors_ = colors_;
    m->bounds_ = bounds_;
    return m;
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    // The count is read from the member because the move has already taken the parameter's
    // contents.
    const size_t n = vertices_.size();
    bool dropped = false;
    std::vector<uint32_t> kept;
    kept.reserve(triangles_.size());
    // Whole triangles are kept or dropped, never single indices, so the groups of three stay
    // aligned. Going from 4 vertices to 3 with the list 0,1,2, 0,2,3 keeps the first triangle and
    // drops the second, which uses index 3.
    for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        if (triangles_[t] < n && triangles_[t + 1] < n && triangles_[t + 2] < n) {
            kept.insert(kept.end(), triangles_.begin() + t, triangles_.begin() + t + 3);
        } else {
            dropped = true;
        }
    }
    if (dropped) Log::Error("Mesh '" + Name() + "': triangles past the new vertex count were dropped");
    triangles_ = std::move(kept);
    RecalculateBounds();
    ++version_;
}

bool Mesh::SetTriangles(std::vector<uint32_t> triangles) {
    if (triangles.size() % 3 != 0) {
        Log::Error("Mesh '" + Name() + "': triangle list length " + std::to_string(triangles.size()) +
                   " is not a multiple of 3");
        return false;
    }
    // With no vertices set, any index is refused; an empty list passes and removes all triangles.
    for (uint32_t i : triangles) {
        if (i >= vertices_.size()) {
            Log::Error("Mesh '" + Name() + "': triangle index " + std::to_string(i) + " is out of range (" +
                       std::to_string(vertices_.size()) + " vertices)");
            return false;
        }
    }
    triangles_ = std::move(triangles);
    ++version_;
    return true;
}

bool Mesh::SetTriangles(const std::vector<int>& triangles) {
    std::vector<uint32_t> converted;
    converted.reserve(triangles.size());
    for (int i : triangles) {
        // Has to come before the cast, which would turn -1 into 4294967295 and make the error
        // report that number. The upper limit is left to the unsigned overload.
        if (i < 0) {
            Log::Error("Mesh '" + Name() + "': negative triangle index");
            return false;
        }
        converted.push_back(static_cast<uint32_t>(i));
    }
    return SetTriangles(std::move(converted));
}

namespace {
template <class T>
bool CheckStream(const Mesh& m, const std::vector<T>& s, const char* what) {
    // An empty stream passes whatever the vertex count, which is how a caller removes uv, normals
    // or colours.
    if (s.empty() || s.size() == m.Vertices().size()) return true;
    Log::Error("Mesh '" + m.Name() + "': " + what + " has " + std::to_string(s.size()) + " entries for " +
               std::to_string(m.Vertices().size()) + " vertices");
    return false;
}
}  // namespace

bool Mesh::SetUV(std::vector<Vector2> uv) {
    if (!CheckStream(*this, uv, "uv")) return false;
    uv_ = std::move(uv);
    ++version_;
    return true;
}

bool Mesh::SetNormals(std::vector<Vector3> normals) {
    if (!CheckStream(*this, normals, "normals")) return false;
    normals_ = std::move(normals);
    ++version_;
    return true;
}

bool Mesh::SetColors(std::vector<Color> colors) {
    if (!CheckStream(*this, colors, "colors")) return false;
    colors_ = std::move(colors);
    ++version_;
    return true;
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(vertices_.size(), Vector3::zero);
    for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        const uint32_t a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
        // Clockwise winding in a left-handed frame: this cross product points
        // out of the front face; its length weights by area.
        const Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        // Sums stay unnormalised until all triangles are in, or the area weighting would be lost:
        // a right triangle with legs of 2 adds a vector of length 4, one with legs of 1 adds
        // length 1.
        n[a] += face, n[b] += face, n[c] += face;
    }
    for (Vector3& v : n) v = v.Normalized();
    normals_ = std::move(n);
    ++version_;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starts from a real vertex, since starting at the origin would stretch the box to include it
    // for a mesh lying elsewhere.
    Bounds b{vertices_[0], Vector3::zero};
    for (const Vector3& v : vertices_) b.Encapsulate(v);
    bounds_ = b;
}

void Mesh::Clear() {
    vertices_.clear();
    triangles_.clear();
    uv_.clear();
    normals_.clear();
    colors_.clear();
    bounds_ = {};
    // The version goes on counting instead of restarting, so a number remembered from before the
    // clear no longer matches.
    ++version_;
}

}  // namespace engine
