#pragma once
// Draws a copy of the graphic below it, moved by effectDistance (canvas units)
// and in effectColor. Subclasses (a pressable shadow button, say) build
// their own layered shadows from MakeShadowCopy and StackLayers.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/MeshEffect.h"

namespace engine {

class Shadow : public MeshEffect {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};
    // The copy's alpha is multiplied by the graphic's own vertex alpha.
    bool useGraphicAlpha = true;

    void ModifyMesh(std::vector<UIVertex>& vertices, std::vector<uint32_t>& indices) override;

    struct Layer {
        std::vector<UIVertex> vertices;
        std::vector<uint32_t> indices;
    };
    // The mesh moved by `offset` with every vertex in `color`.
    static Layer MakeShadowCopy(const std::vector<UIVertex>& vertices, const std::vector<uint32_t>& indices,
                                const Color& color, const Vector2& offset, bool useGraphicAlpha);
    // Replaces the mesh by the layers, drawn in the order given (first = bottom).
    static void StackLayers(const std::vector<Layer>& layers, std::vector<UIVertex>& vertices,
                            std::vector<uint32_t>& indices);
};

// Four shadow copies around the graphic (left/right/up/down by effectDistance).
class Outline : public Shadow {
public:
    void ModifyMesh(std::vector<UIVertex>& vertices, std::vector<uint32_t>& indices) override;
};

}  // namespace engine
