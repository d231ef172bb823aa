/*
 * Groups opaque static draws by cell and by look or material, then joins each group's meshes into
 * one world-space mesh. A frame runs Begin, an Add per draw, then End: Add files draws in a
 * group's `next` list, and End compares that with `members` from the last rebuild and calls
 * Rebuild just where they differ. The batches point into groups_, whose elements an unordered_map
 * keeps at fixed addresses even when it rehashes. LookOf decides whether colours can be baked, and
 * LookMaterial supplies the white material such groups share.
 */
#include "engine/render/StaticBatches.h"

#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

void MarkUnder(Transform& t) {
    for (Renderer* r : t.GetGameObject().GetComponents<Renderer>()) r->SetStatic(true);
    for (Transform* child : t.Children()) MarkUnder(*child);
}

// Floor rather than a plain cast, so the cells on both sides of zero stay apart: -1 falls in cell
// -1, 1 in cell 0, 300 in cell 2. The clamp comes before the cast because converting a float
// beyond int's range is undefined.
int CellOf(float v) {
    if (!std::isfinite(v)) return 0;
    const float c = std::floor(v / StaticBatches::kCellSize);
    return c < -1e6f ? -1000000 : c > 1e6f ? 1000000 : static_cast<int>(c);
}

size_t Mix(size_t h, size_t v) { return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2)); }

// The inverse transpose of the model's upper 3x3, as the mesh vertex shader
// turns normals; a flattened (zero-scale) object keeps the plain matrix.
Matrix4x4 NormalMatrix(const Matrix4x4& model) {
    Matrix4x4 m = model;
    m.m[12] = m.m[13] = m.m[14] = 0;
    m.m[3] = m.m[7] = m.m[11] = 0;
    m.m[15] = 1;
    // Negated so that a NaN determinant also takes the plain matrix. A uniform scale counts cubed:
    // 0.00005 gives 1.25e-13 and is treated as flattened.
    if (!(std::fabs(m.Determinant()) > 1e-12f)) return m;
    return m.Inverse().Transpose();
}

}  // namespace

void MarkStatic(GameObject& root) { MarkUnder(root.GetTransform()); }

StaticBatches::StaticBatches() = default;
StaticBatches::~StaticBatches() = default;

size_t StaticBatches::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<int>()(k.cx);
    h = Mix(h, std::hash<int>()(k.cy));
    h = Mix(h, std::hash<int>()(k.cz));
    // Two mixes, not one 64-bit word: size_t is 32 bits in the browser.
    h = Mix(h, static_cast<size_t>(k.material.index));
    h = Mix(h, static_cast<size_t>(k.material.generation));
    h = Mix(h, std::hash<const void*>()(k.shader));
    // Different states may pack to the same number; that only costs a longer lookup, since Key's
    // == compares every field.
    h = Mix(h, std::hash<int>()(k.queue * 16 + k.cull * 4 + k.zWrite + 1));
    return Mix(h, std::hash<float>()(k.alphaCutoff));
}

// The matrix is compared by its bits, so an unchanged NaN still matches and doesn't force a
// rebuild every frame, while 0 against -0 counts as a move.
bool StaticBatches::Member::Same(const Member& o) const {
    return meshHandle == o.meshHandle && materialHandle == o.materialHandle && meshVersion == o.meshVersion &&
           materialVersion == o.materialVersion && std::memcmp(model.m, o.model.m, sizeof model.m) == 0;
}

void StaticBatches::Begin() {
    for (auto& [key, g] : groups_) g.next.clear();
}

bool StaticBatches::Add(const Mesh& mesh, const Material& material, const Matrix4x4& model) {
    const MaterialState& st = material.State();
    if (st.transparent) return false;
    Key key;
    // The centre alone picks the cell, so a mesh larger than a cell still lands whole in one
    // group.
    const Vector3 centre = model.MultiplyPoint3x4(mesh.GetBounds().center);
    key.cx = CellOf(centre.x);
    key.cy = CellOf(centre.y);
    key.cz = CellOf(centre.z);
    if (!LookOf(material, key)) key.material = material.Handle();  // every uniform may matter: only the same material merges
    Member m;
    m.mesh = &mesh;
    m.material = &material;
    m.meshHandle = mesh.Handle();
    m.materialHandle = material.Handle();
    m.meshVersion = mesh.Version();
    m.materialVersion = material.Version();
    m.model = model;
    groups_[key].next.push_back(m);
    return true;
}

void StaticBatches::End() {
    batches_.clear();
    for (auto it = groups_.begin(); it != groups_.end();) {
        Group& g = it->second;
        if (g.next.empty()) {
            it = groups_.erase(it);
            continue;
        }
        // Compared position by position, so the same draws added in another order rebuild the mesh
        // too.
        bool same = g.next.size() == g.members.size() && g.mesh;
        for (size_t i = 0; same && i < g.next.size(); ++i) same = g.next[i].Same(g.members[i]);
        if (!same) {
            g.members.swap(g.next);
            Rebuild(it->first, g);
        }
        // A group whose triangles all lacked area yields no batch but stays in the map, so it
        // isn't rebuilt each frame.
        if (g.mesh && !g.mesh->Triangles().empty()) batches_.push_back({g.mesh.get(), g.material, g.bounds, &g.parts, &g.planes});
        ++it;
    }
}

bool StaticBatches::LookOf(const Material& m, Key& key) {
    // The checks come before the first write, so a refused material leaves the key untouched for
    // Add to put the handle in.
    const MaterialState& st = m.State();
    if (st.transparent || m.GetShader()->HasGlsl() || st.mainTexture) return false;
    key.shader = m.GetShader().get();
    key.queue = st.queue;
    key.cull = static_cast<int>(st.cull);
    key.zWrite = st.zWrite;
    key.alphaCutoff = st.alphaCutoff;
    return true;
}

const Material* StaticBatches::SharedLook(const Material& m) {
    Key key;
    return LookOf(m, key) ? &LookMaterial(key, m) : nullptr;
}

const Material& StaticBatches::LookMaterial(const Key& key, const Material& like) {
    Key look = key;
    look.cx = look.cy = look.cz = 0;
    std::shared_ptr<Material>& m = looks_[look];
    if (!m) {
        m = like.Clone();
        m->SetName("Static " + like.GetShader()->Name());
        m->SetMainColor(Color::white);  // the colours are in the vertices
    }
    return *m;
}

void StaticBatches::Rebuild(const Key& key, Group& g) {
    ++rebuilds_;
    // Add leaves the handle zero when LookOf accepted the material; the colours then go into the
    // vertices.
    const bool bake = key.material == ObjectHandle{};
    g.material = bake ? &LookMaterial(key, *g.members.front().material) : g.members.front().material;
    size_t vertices = 0, indices = 0;
    for (const Member& m : g.members) {
        vertices += m.mesh->Vertices().size();
        indices += m.mesh->Triangles().size();
    }
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<uint32_t> triangles;
    g.parts.clear();
    g.planes.clear();
    positions.reserve(vertices);
    normals.reserve(vertices);
    uv.reserve(vertices);
    colors.reserve(vertices);
    triangles.reserve(indices);
    for (const Member& m : g.members) {
        const Mesh& mesh = *m.mesh;
        const auto& v = mesh.Vertices();
        const auto& n = mesh.Normals();
        const auto& t = mesh.UV();
        const auto& c = mesh.Colors();
        const Matrix4x4 turn = NormalMatrix(m.model);
        const Color tint = bake ? m.material->State().color : Color::white;
        // Each member's indices count from its own first vertex: with 24 vertices already merged,
        // index 2 becomes 26.
        const auto base = static_cast<uint32_t>(positions.size());
        Part part;
        part.firstIndex = static_cast<uint32_t>(triangles.size());
        for (size_t i = 0; i < v.size(); ++i) {
            positions.push_back(m.model.MultiplyPoint3x4(v[i]));
            // Starts as a point at the first vertex, so the box holds nothing but this part's
            // vertices.
            if (i == 0) part.bounds = {positions.back(), Vector3::zero};
            part.bounds.Encapsulate(positions.back());
            normals.push_back(n.size() == v.size() ? turn.MultiplyVector(n[i]) : Vector3::zero);
            uv.push_back(t.size() == v.size() ? t[i] : Vector2{0, 0});
            const Color own = c.size() == v.size() ? c[i] : Color::white;
            colors.push_back(bake ? tint * own : own);
        }
        // Triangles without area (a sphere's poles) draw nothing: left out.
        const auto& tris = mesh.Triangles();
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
            const Vector3& a = positions[base + tris[i]];
            const Vector3 face =
                Vector3::Cross(positions[base + tris[i + 1]] - a, positions[base + tris[i + 2]] - a);
            const float length = face.Magnitude();
            // Skips index and plane together, which keeps planes[t] the plane of triangle t. The
            // negated test also drops NaN. The vertices stay, so `base` still holds.
            if (!(length > 0) || !std::isfinite(length)) continue;
            triangles.insert(triangles.end(), {base + tris[i], base + tris[i + 1], base + tris[i + 2]});
            const Vector3 normal = face / length;
            g.planes.push_back({normal, Vector3::Dot(normal, a)});
        }
        part.indexCount = static_cast<uint32_t>(triangles.size()) - part.firstIndex;
        g.parts.push_back(part);
    }
    if (!g.mesh) {
        g.mesh = std::make_shared<Mesh>("Static batch");
    }
    g.mesh->Clear();
    g.mesh->SetVertices(std::move(positions));
    g.mesh->SetTriangles(std::move(triangles));
    g.mesh->SetNormals(std::move(normals));
    g.mesh->SetUV(std::move(uv));
    g.mesh->SetColors(std::move(colors));
    g.bounds = g.mesh->GetBounds();
}

}  // namespace engine
