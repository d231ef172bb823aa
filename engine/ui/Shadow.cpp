/*
 * Adds recoloured, shifted copies of a graphic's mesh beneath it. ModifyMesh builds a list of
 * layers, copies first and the unchanged mesh last, and StackLayers joins them into one mesh whose
 * index order puts the graphic on top. An empty mesh is left alone.
 */
#include "engine/ui/Shadow.h"

namespace engine {

Shadow::Layer Shadow::MakeShadowCopy(const std::vector<UIVertex>& vertices, const std::vector<uint32_t>& indices,
                                     const Color& color, const Vector2& offset, bool useGraphicAlpha) {
    Layer layer{vertices, indices};
    for (UIVertex& v : layer.vertices) {
        v.position += offset;
        // Effect alpha 0.5 on a vertex with alpha 0.8 gives 0.4, so a fading graphic fades its
        // shadow too.
        const float alpha = useGraphicAlpha ? color.a * v.color.a : color.a;
        v.color = color.WithAlpha(alpha);
    }
    return layer;
}

void Shadow::StackLayers(const std::vector<Layer>& layers, std::vector<UIVertex>& vertices,
                         std::vector<uint32_t>& indices) {
    size_t vertexCount = 0, indexCount = 0;
    for (const Layer& l : layers) vertexCount += l.vertices.size(), indexCount += l.indices.size();
    std::vector<UIVertex> v;
    std::vector<uint32_t> i;
    v.reserve(vertexCount);
    i.reserve(indexCount);
    for (const Layer& l : layers) {
        // Indices count from their own layer's start: index 2 of a second layer, after 4 vertices,
        // becomes 6.
        const auto base = static_cast<uint32_t>(v.size());
        v.insert(v.end(), l.vertices.begin(), l.vertices.end());
        for (uint32_t k : l.indices) i.push_back(base + k);
    }
    vertices = std::move(v);
    indices = std::move(i);
}

void Shadow::ModifyMesh(std::vector<UIVertex>& vertices, std::vector<uint32_t>& indices) {
    if (vertices.empty()) return;
    std::vector<Layer> layers;
    layers.push_back(MakeShadowCopy(vertices, indices, effectColor, effectDistance, useGraphicAlpha));
    layers.push_back({vertices, indices});
    StackLayers(layers, vertices, indices);
}

void Outline::ModifyMesh(std::vector<UIVertex>& vertices, std::vector<uint32_t>& indices) {
    if (vertices.empty()) return;
    const Vector2 d = effectDistance;
    std::vector<Layer> layers;
    // All four sign pairs, so the copies lie on the diagonals; a quad of 4 vertices ends up with
    // 20.
    for (const Vector2& offset : {Vector2{d.x, d.y}, Vector2{d.x, -d.y}, Vector2{-d.x, d.y}, Vector2{-d.x, -d.y}})
        layers.push_back(MakeShadowCopy(vertices, indices, effectColor, offset, useGraphicAlpha));
    layers.push_back({vertices, indices});
    StackLayers(layers, vertices, indices);
}

}  // namespace engine
