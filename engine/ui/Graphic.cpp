/*
 * Keeps a mesh in local space and rebuilds it only when something it depends on changed.
 * BuildScreenMesh copies that mesh, lets the effects edit the copy, then applies placement and
 * tint, so moving or tinting an element costs no rebuild. AppendTo passes the result to a draw
 * list, while IsRaycastHit ignores the mesh and tests the rectangle.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

bool IsFiniteColor(const Color& c) {
    return Mathf::IsFinite(c.r) && Mathf::IsFinite(c.g) && Mathf::IsFinite(c.b) && Mathf::IsFinite(c.a);
}

}  // namespace

Graphic* MeshEffect::GetGraphic() const { return GetComponent<Graphic>(); }

void Graphic::SetColor(const Color& c) {
    // A NaN colour would reach the vertices and draw as garbage: keep the last good one.
    if (!IsFiniteColor(c) || c == color_) return;
    // The colour is stored in the built vertices, so a change needs a rebuild; the tint is applied
    // to the copy and does not.
    color_ = c;
    dirty_ = true;
}

RectTransform* Graphic::GetRectTransform() const { return dynamic_cast<RectTransform*>(&GetTransform()); }

Canvas* Graphic::GetCanvas() const { return GetComponentInParent<Canvas>(); }

void Graphic::AddQuad(std::vector<UIVertex>& v, std::vector<uint32_t>& i, const Rect& r, const Rect& uv,
                      const Color& c) {
    // Indices are offset by the vertices already present, so quads can be added one after another.
    // With 4 vertices in the list, the new ones are 4, 5, 6, 4, 6, 7.
    const auto base = static_cast<uint32_t>(v.size());
    v.push_back({{r.xMin(), r.yMin()}, {uv.xMin(), uv.yMin()}, c});
    v.push_back({{r.xMax(), r.yMin()}, {uv.xMax(), uv.yMin()}, c});
    v.push_back({{r.xMax(), r.yMax()}, {uv.xMax(), uv.yMax()}, c});
    v.push_back({{r.xMin(), r.yMax()}, {uv.xMin(), uv.yMax()}, c});
    for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) i.push_back(base + k);
}

void Graphic::PopulateMesh(std::vector<UIVertex>& v, std::vector<uint32_t>& i) {
    if (RectTransform* rt = GetRectTransform()) AddQuad(v, i, rt->Rect(), {0, 0, 1, 1}, color_);
}

std::shared_ptr<Texture> Graphic::MainTexture() const { return Texture2D::White(); }

void Graphic::RebuildIfNeeded() {
    RectTransform* rt = GetRectTransform();
    const Rect rect = rt ? rt->Rect() : Rect{};
    // Asked on every call, even when the mesh is already dirty.
    const bool external = NeedsRebuild();
    if (!dirty_ && !external && rect == builtRect_) return;
    // PopulateMesh appends, so the old mesh has to be emptied first.
    baseVertices_.clear();
    baseIndices_.clear();
    PopulateMesh(baseVertices_, baseIndices_);
    builtTexture_ = MainTexture();
    builtRect_ = rect;
    dirty_ = false;
}

GraphicMesh Graphic::BuildScreenMesh() {
    GraphicMesh mesh;
    RectTransform* rt = GetRectTransform();
    if (!rt) return mesh;
    // Comes before the rectangle and the matrix are read, here and in IsRaycastHit.
    rt->SyncChain();
    RebuildIfNeeded();
    mesh.vertices = baseVertices_;
    mesh.indices = baseIndices_;
    mesh.texture = builtTexture_;
    for (MeshEffect* effect : GetComponents<MeshEffect>())
        if (effect->IsActiveAndEnabled()) effect->ModifyMesh(mesh.vertices, mesh.indices);
    const Matrix4x4 m = rt->LocalToWorldMatrix();
    // SetTint stores any value, so a tint that is not finite is replaced by white here.
    const Color tint = IsFiniteColor(tint_) ? tint_ : Color::white;
    for (UIVertex& v : mesh.vertices) {
        const Vector3 p = m.MultiplyPoint3x4({v.position.x, v.position.y, 0});
        v.position = {p.x, p.y};
        v.color = v.color * tint;
    }
    return mesh;
}

void Graphic::AppendTo(DrawList2D& list, const Rect* clip) {
    GraphicMesh mesh = BuildScreenMesh();
    if (mesh.vertices.empty() || mesh.indices.empty()) return;
    list.AddTriangles(mesh.texture, mesh.vertices.data(), mesh.vertices.size(), mesh.indices.data(),
                      mesh.indices.size(), clip);
}

bool Graphic::IsRaycastHit(const Vector2& screenPoint) {
    RectTransform* rt = GetRectTransform();
    if (!rt) return false;
    rt->SyncChain();
    // The point is taken into local space, so a rotated or scaled element is tested as a plain
    // rectangle. With local x from -50 to 50, scale 2 and position 300, screen x 380 becomes 40, a
    // hit. Edges are inclusive.
    const Vector3 local = rt->WorldToLocalMatrix().MultiplyPoint3x4({screenPoint.x, screenPoint.y, 0});
    const Rect r = rt->Rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine
