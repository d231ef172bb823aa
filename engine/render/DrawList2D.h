#pragma once
// Flat 2D geometry for the screen overlay: the UI canvas and the
// immediate-mode GUI fill these lists each frame, a drawing backend draws them
// after the 3D scene (canvas first, then GUI). Positions are screen pixels,
// origin bottom-left, y up (the same space as Input::MousePosition).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture2D.h"

namespace engine {

struct UIVertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

// Consecutive triangles that share a texture and a clip rectangle.
struct DrawBatch2D {
    std::shared_ptr<Texture> texture;  // null = plain colour
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    bool clipped = false;
    Rect clip;  // screen pixels, bottom-left origin
};

class DrawList2D {
public:
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawBatch2D> batches;

    void Clear();
    // Appends triangles (indices relative to `verts`); merges into the last
    // batch when texture and clip match.
    void AddTriangles(const std::shared_ptr<Texture>& texture, const UIVertex* verts, size_t vertexCount,
                      const uint32_t* idx, size_t indexCount, const Rect* clip = nullptr);
    // An axis-aligned quad; uv (0,0) at the bottom-left corner.
    void AddQuad(const std::shared_ptr<Texture>& texture, const Rect& rect, const Color& color,
                 const Rect& uv = Rect{0, 0, 1, 1}, const Rect* clip = nullptr);
    bool Empty() const { return indices.empty(); }
};

// The lists of the current frame. They are filled only while some drawing
// system consumes them (a backend or the null renderer): headless runs
// without one skip building 2D geometry nobody draws.
class Overlay2D {
public:
    static DrawList2D& Canvas();
    static DrawList2D& Gui();

    // A drawing system that reads the lists registers itself for its life.
    static void AddConsumer();
    static void RemoveConsumer();
    static bool HasConsumer();
};

}  // namespace engine
