/*
 * Lays flat snow meshes for drawing and ray casts: BuildSnowSurface takes its layer from SnowLayer
 * and its material from SnowMaterial, and uses one generated plane for both renderer and collider.
 */
#include "content/art/SnowArt.h"

#include <algorithm>

#include "content/art/SnowShaders.h"
#include "content/art/TerrainArt.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"

namespace content::art {

using namespace engine;

namespace {

bool HasShader(const char* name) {
    const auto names = Shader::Names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

int SnowLayer() {
    // The layer's name doubles as the mark that set-up is done: later calls skip the loop, and if
    // the name is gone everything is set again.
    if (Physics::NameToLayer("Snow") != kSnowLayer) {
        Physics::SetLayerName(kSnowLayer, "Snow");
        for (int other = 0; other < Physics::kLayerCount; ++other) Physics::IgnoreLayerCollision(kSnowLayer, other);
    }
    return kSnowLayer;
}

std::shared_ptr<Material> SnowMaterial() {
    static std::shared_ptr<Material> m;
    if (m) return m;
    // The fallback is not stored in `m`, so a call made after the shader is registered still gets
    // the real snow material.
    if (!HasShader(kSnowShader)) return TerrainMaterial(3);
    m = Material::Create(kSnowShader);
    m->SetMainTexture(TerrainTexture(3));
    m->SetMainTextureScale(TerrainMaterial(3)->MainTextureScale());
    return m;
}

GameObject& BuildSnowSurface(Transform& parent, const Vector3& centre, float width, float length) {
    GameObject& go = GameObject::Create("SnowSurface", &parent);
    go.GetTransform().SetLocalPosition(centre);
    go.SetLayer(SnowLayer());
    std::shared_ptr<Mesh> mesh = Primitives::Plane(width, length);
    go.AddComponent<MeshFilter>(mesh);
    go.AddComponent<MeshRenderer>(SnowMaterial());
    CollisionMesh cm;
    cm.vertices = mesh->Vertices();
    for (uint32_t i : mesh->Triangles()) cm.triangles.push_back(static_cast<int>(i));
    // The collider carries the drawn mesh's own coordinates, so a ray hit's uv is the place where
    // the snow shader reads the splat map.
    cm.uv = mesh->UV();
    go.AddComponent<MeshCollider>().SetMesh(std::move(cm));
    return go;
}

}  // namespace content::art
