#pragma once
// Procedural meshes for quick shapes (the first-look scene, debug objects)
// and a helper that makes a drawable object from one. Meshes have uv and
// normals; faces are flat where edges are sharp.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace engine {

enum class PrimitiveType { Cube, Cylinder, Plane, Quad, Sphere, Capsule };

class Primitives {
public:
    // Box centred at the origin; size in world units (1x1x1 cube by default).
    static std::shared_ptr<Mesh> Box(const Vector3& size = Vector3::one);
    // Cylinder along y centred at the origin, with caps; segments >= 3.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
    // Flat square in the xz plane facing +y, width along x and depth along z.
    static std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f);
    // Unit square in the xy plane facing -z (towards a camera looking along +z).
    static std::shared_ptr<Mesh> Quad();
    // Latitude-longitude sphere; segments >= 3, rings >= 2.
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 12);
    // A cylinder with half-sphere ends along y, `height` tip to tip (at
    // least 2 * radius); segments >= 3, rings per end >= 1.
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 6);
    // The shared mesh of a primitive type (built once).
    static std::shared_ptr<Mesh> SharedMesh(PrimitiveType type);

    // A new object with a MeshFilter and a MeshRenderer drawing `type` with a
    // new material of `shaderName` and `color`.
    static GameObject& Create(PrimitiveType type, const std::string& name = "", const Color& color = Color::white,
                              const std::string& shaderName = "Lit", Transform* parent = nullptr);
};

}  // namespace engine
