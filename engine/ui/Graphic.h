#pragma once
// Base of everything a canvas draws. A graphic builds its vertex list in the
// element's local space when it is dirty (or its rectangle changed), the mesh
// effects on its object edit a copy, and the result goes to the canvas draw
// list in screen pixels. A raycast target receives pointer events.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/render/ColorTarget.h"
#include "engine/math/Rect.h"
#include "engine/render/DrawList2D.h"

namespace engine {

class Canvas;
class RectTransform;

// Triangles ready for a draw list.
struct GraphicMesh {
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;
    std::shared_ptr<Texture> texture;
};

// Also a ColorTarget, so that Animator clips can fade and tint UI elements.
class Graphic : public Behaviour, public ColorTarget {
public:
    Color GetColor() const { return color_; }
    void SetColor(const Color& c);
    Color AnimatedColor() const override { return color_; }
    void SetAnimatedColor(const Color& c) override { SetColor(c); }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    // Multiplies the colour when drawn, without changing it (selectable tints).
    Color Tint() const { return tint_; }
    void SetTint(const Color& c) { tint_ = c; }

    // Asks for the vertex list to be built again before the next draw.
    void SetVerticesDirty() { dirty_ = true; }

    RectTransform* GetRectTransform() const;
    // The canvas this graphic belongs to (nearest in the parents), or null.
    Canvas* GetCanvas() const;

    // The final triangles in screen pixels: built mesh, effects, tint and
    // the element's placement applied.
    GraphicMesh BuildScreenMesh();
    // Appends BuildScreenMesh() to a draw list.
    void AppendTo(DrawList2D& list, const Rect* clip = nullptr);
    // Whether a screen point lies on the element's rectangle.
    virtual bool IsRaycastHit(const Vector2& screenPoint);

protected:
    // Fills the vertex list in local space (default: the rectangle in colour).
    virtual void PopulateMesh(std::vector<UIVertex>& vertices, std::vector<uint32_t>& indices);
    virtual std::shared_ptr<Texture> MainTexture() const;
    // Subclasses return true when something outside their fields changed
    // their mesh (the text's scale on screen, the atlas).
    virtual bool NeedsRebuild() { return false; }

    // Adds an axis-aligned quad; uv (0,0) at the rectangle's lower left.
    static void AddQuad(std::vector<UIVertex>& v, std::vector<uint32_t>& i, const Rect& r, const Rect& uv,
                        const Color& c);

private:
    void RebuildIfNeeded();

    Color color_ = Color::white;
    Color tint_ = Color::white;
    bool raycastTarget_ = true;
    bool dirty_ = true;
    Rect builtRect_;
    std::vector<UIVertex> baseVertices_;
    std::vector<uint32_t> baseIndices_;
    std::shared_ptr<Texture> builtTexture_;
};

}  // namespace engine
