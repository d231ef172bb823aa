/*
 * Generates basic shapes as meshes and can place one in the scene as a game object. Each shape
 * function adds vertices to a Builder, joins them clockwise as seen from the front, and lets Build
 * hand the arrays to a Mesh. SharedMesh makes the default shape of a type once and keeps it;
 * Create attaches that kept mesh to a new object together with a material in the requested colour.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <vector>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

// The arrays v, n and uv run in parallel, one entry per vertex, and t indexes into them. A vertex
// holds a single normal, so a corner where flat faces meet is added once for each face.
struct Builder {
    std::vector<Vector3> v;
    std::vector<Vector3> n;
    std::vector<Vector2> uv;
    std::vector<uint32_t> t;

    // Pushing to all three arrays together keeps them equally long, which SetNormals and SetUV
    // insist on.
    uint32_t Add(const Vector3& p, const Vector3& normal, const Vector2& tex) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(tex);
        return static_cast<uint32_t>(v.size() - 1);
    }
    // Quad a-b-c-d going clockwise seen from the front.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { t.insert(t.end(), {a, b, c, a, c, d}); }

    // Positions go in first because the mesh checks everything else against their count. The
    // arrays are moved out, so a Builder is good for one Build.
    std::shared_ptr<Mesh> Build(const char* name) {
        auto m = std::make_shared<Mesh>(name);
        m->SetVertices(std::move(v));
        m->SetTriangles(std::move(t));
        m->SetNormals(std::move(n));
        m->SetUV(std::move(uv));
        return m;
    }
};

}  // namespace

std::shared_ptr<Mesh> Primitives::Box(const Vector3& size) {
    const Vector3 h = size * 0.5f;
    Builder b;
    // For each face: normal, and two axes (right, up) as seen from outside.
    struct Face { Vector3 normal, right, up; };
    // The right and up axes must suit the normal: reversing just one of them would turn the
    // winding round and make that face point inwards.
    const Face faces[6] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},   // front (seen from -z)
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},   // back
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // right
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // left
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},    // top
        {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},  // bottom
    };
    for (const Face& f : faces) {
        // Picks a corner of a cube reaching from -1 to 1, then scales it by the half size. For
        // size (2, 4, 6), corner(-1, 1) of the right face is (1, 1, -1) and becomes (1, 2, -3).
        auto corner = [&](float sr, float su) {
            const Vector3 p = f.normal + f.right * sr + f.up * su;
            return Vector3(p.x * h.x, p.y * h.y, p.z * h.z);
        };
        // Left-handed: bottom-left, top-left, top-right, bottom-right is clockwise from outside.
        const uint32_t a = b.Add(corner(-1, -1), f.normal, {0, 0});
        const uint32_t c1 = b.Add(corner(-1, 1), f.normal, {0, 1});
        const uint32_t c2 = b.Add(corner(1, 1), f.normal, {1, 1});
        const uint32_t d = b.Add(corner(1, -1), f.normal, {1, 0});
        b.Quad(a, c1, c2, d);
    }
    return b.Build("Box");
}

// Fewer than 3 segments would enclose no volume, so the count is raised. Each slice has its own 10
// vertices, 4 for the side and 6 for the caps, because side and cap normals differ at the rim.
std::shared_ptr<Mesh> Primitives::Cylinder(float radius, float height, int segments) {
    segments = std::max(3, segments);
    const float hh = height * 0.5f;
    Builder b;
    for (int i = 0; i < segments; ++i) {
        const float a0 = 360.0f * i / segments * Mathf::Deg2Rad, a1 = 360.0f * (i + 1) / segments * Mathf::Deg2Rad;
        const Vector3 d0(Mathf::Cos(a0), 0, Mathf::Sin(a0)), d1(Mathf::Cos(a1), 0, Mathf::Sin(a1));
        // The last slice ends at u = 1 instead of returning to 0, which would run the whole
        // texture backwards across it.
        const float u0 = static_cast<float>(i) / segments, u1 = static_cast<float>(i + 1) / segments;
        // Side: going counter-clockwise seen from above, so from outside the
        // order bottom0, top0, top1, bottom1 turns clockwise.
        const uint32_t p0 = b.Add(d0 * radius + Vector3(0, -hh, 0), d0, {u0, 0});
        const uint32_t p1 = b.Add(d0 * radius + Vector3(0, hh, 0), d0, {u0, 1});
        const uint32_t p2 = b.Add(d1 * radius + Vector3(0, hh, 0), d1, {u1, 1});
        const uint32_t p3 = b.Add(d1 * radius + Vector3(0, -hh, 0), d1, {u1, 0});
        b.Quad(p0, p1, p2, p3);
        // Caps.
        const uint32_t tc = b.Add({0, hh, 0}, Vector3::up, {0.5f, 0.5f});
        // The rim is mapped onto a circle inside the texture whatever the radius: direction (1, 0,
        // 0) gives (1, 0.5).
        const uint32_t t0 = b.Add(d0 * radius + Vector3(0, hh, 0), Vector3::up, {0.5f + d0.x * 0.5f, 0.5f + d0.z * 0.5f});
        const uint32_t t1 = b.Add(d1 * radius + Vector3(0, hh, 0), Vector3::up, {0.5f + d1.x * 0.5f, 0.5f + d1.z * 0.5f});
        // The top goes centre, t1, t0 and the bottom centre, b0, b1, because the two caps are seen
        // from opposite sides.
        b.t.insert(b.t.end(), {tc, t1, t0});
        const uint32_t bc = b.Add({0, -hh, 0}, Vector3::down, {0.5f, 0.5f});
        const uint32_t b0 = b.Add(d0 * radius + Vector3(0, -hh, 0), Vector3::down, {0.5f + d0.x * 0.5f, 0.5f + d0.z * 0.5f});
        const uint32_t b1 = b.Add(d1 * radius + Vector3(0, -hh, 0), Vector3::down, {0.5f + d1.x * 0.5f, 0.5f + d1.z * 0.5f});
        b.t.insert(b.t.end(), {bc, b0, b1});
    }
    return b.Build("Cylinder");
}

// A single quad at height 0, centred on the origin and facing up, with no underside; v grows along
// +z.
std::shared_ptr<Mesh> Primitives::Plane(float width, float depth) {
    Builder b;
    const float hw = width * 0.5f, hd = depth * 0.5f;
    const uint32_t a = b.Add({-hw, 0, -hd}, Vector3::up, {0, 0});
    const uint32_t c1 = b.Add({-hw, 0, hd}, Vector3::up, {0, 1});
    const uint32_t c2 = b.Add({hw, 0, hd}, Vector3::up, {1, 1});
    const uint32_t d = b.Add({hw, 0, -hd}, Vector3::up, {1, 0});
    b.Quad(a, c1, c2, d);
    return b.Build("Plane");
}

// Faces -z, so a viewer looking along +z sees its front with the texture upright.
std::shared_ptr<Mesh> Primitives::Quad() {
    Builder b;
    const uint32_t a = b.Add({-0.5f, -0.5f, 0}, Vector3::back, {0, 0});
    const uint32_t c1 = b.Add({-0.5f, 0.5f, 0}, Vector3::back, {0, 1});
    const uint32_t c2 = b.Add({0.5f, 0.5f, 0}, Vector3::back, {1, 1});
    const uint32_t d = b.Add({0.5f, -0.5f, 0}, Vector3::back, {1, 0});
    b.Quad(a, c1, c2, d);
    return b.Build("Quad");
}

// Rows of vertices run from the bottom pole to the top. Two rings are the least that work, since
// one would leave just the two poles. Each row has segments + 1 vertices: the seam is stored
// twice, with u = 0 and u = 1. All points of a pole row coincide, so each quad touching a pole has
// one triangle without area.
std::shared_ptr<Mesh> Primitives::Sphere(float radius, int segments, int rings) {
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    Builder b;
    for (int r = 0; r <= rings; ++r) {
        const float lat = (-90.0f + 180.0f * r / rings) * Mathf::Deg2Rad;
        for (int s = 0; s <= segments; ++s) {
            const float lon = 360.0f * s / segments * Mathf::Deg2Rad;
            const Vector3 d(Mathf::Cos(lat) * Mathf::Cos(lon), Mathf::Sin(lat), Mathf::Cos(lat) * Mathf::Sin(lon));
            b.Add(d * radius, d, {static_cast<float>(s) / segments, static_cast<float>(r) / rings});
        }
    }
    const uint32_t row = static_cast<uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            // Here c is the vertex straight above a. With 4 segments a row holds 5, so r = 1 and s
            // = 2 give the quad 7, 12, 13, 8.
            const uint32_t a = r * row + s, c = a + row;
            b.Quad(a, c, c + 1, a + 1);
        }
    }
    return b.Build("Sphere");
}

// The height includes both round ends: height 2 and radius 0.5 move each half by 0.5, so the top
// is at 1. A height below twice the radius gives a plain sphere. The rings count is for one half.
std::shared_ptr<Mesh> Primitives::Capsule(float radius, float height, int segments, int rings) {
    segments = std::max(3, segments);
    rings = std::max(1, rings);
    // The sphere's rows, split at the equator: the lower half moved down and
    // the upper half up by half the straight part.
    const float half = std::max(0.0f, height * 0.5f - radius);
    Builder b;
    const int rows = 2 * rings + 1;  // the equator appears twice, once per half
    for (int r = 0; r <= rows; ++r) {
        // Repeats the equator row. With 2 rings, r from 0 to 5 gives latitudes -90, -45, 0, 0, 45
        // and 90; the quads between the two equator rows form the straight side.
        const int latRow = r <= rings ? r : r - 1;
        const float lat = (-90.0f + 90.0f * latRow / rings) * Mathf::Deg2Rad;
        const float dy = r <= rings ? -half : half;
        for (int s = 0; s <= segments; ++s) {
            const float lon = 360.0f * s / segments * Mathf::Deg2Rad;
            const Vector3 d(Mathf::Cos(lat) * Mathf::Cos(lon), Mathf::Sin(lat), Mathf::Cos(lat) * Mathf::Sin(lon));
            b.Add(d * radius + Vector3(0, dy, 0), d, {static_cast<float>(s) / segments, static_cast<float>(r) / rows});
        }
    }
    const uint32_t row = static_cast<uint32_t>(segments + 1);
    for (int r = 0; r < rows; ++r)
        for (int s = 0; s < segments; ++s) {
            const uint32_t a = r * row + s, c = a + row;
            b.Quad(a, c, c + 1, a + 1);
        }
    return b.Build("Capsule");
}

// All callers get the same mesh, so editing it changes each object that uses it;
// MeshFilter::GetMesh gives a private copy instead.
std::shared_ptr<Mesh> Primitives::SharedMesh(PrimitiveType type) {
    // Indexed by the number of the type, which must lie within 0 to 5; a new type needs a larger
    // array here, a case below and a name in Create.
    static std::shared_ptr<Mesh> cache[6];
    auto& m = cache[static_cast<int>(type)];
    if (!m) {
        switch (type) {
            case PrimitiveType::Cube: m = Box(); break;
            case PrimitiveType::Cylinder: m = Cylinder(); break;
            case PrimitiveType::Plane: m = Plane(); break;
            case PrimitiveType::Quad: m = Quad(); break;
            case PrimitiveType::Sphere: m = Sphere(); break;
            case PrimitiveType::Capsule: m = Capsule(); break;
        }
    }
    return m;
}

GameObject& Primitives::Create(PrimitiveType type, const std::string& name, const Color& color,
                               const std::string& shaderName, Transform* parent) {
    // The order must follow the numbers of PrimitiveType, as the type is used directly as the
    // index when the name is empty.
    static const char* kNames[] = {"Cube", "Cylinder", "Plane", "Quad", "Sphere", "Capsule"};
    GameObject& go = GameObject::Create(name.empty() ? kNames[static_cast<int>(type)] : name, parent);
    go.AddComponent<MeshFilter>(SharedMesh(type));
    auto material = Material::Create(shaderName);
    material->SetMainColor(color);
    go.AddComponent<MeshRenderer>(material);
    return go;
}

}  // namespace engine
