/*
 * Collects 2D triangles into shared vertex and index arrays, cut into batches by texture and clip
 * rectangle. Quads go through the same append path as free triangles. The two overlay lists are
 * created on first use and live until the program ends, while a plain counter tells whether a
 * drawing system wants them filled.
 */
#include "engine/render/DrawList2D.h"

namespace engine {

void DrawList2D::Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
}

void DrawList2D::AddTriangles(const std::shared_ptr<Texture>& texture, const UIVertex* verts, size_t vertexCount,
                              const uint32_t* idx, size_t indexCount, const Rect* clip) {
    if (vertexCount == 0 || indexCount == 0) return;
    // The caller's indices start at 0, so they are shifted by the vertices already stored: after
    // one quad, index 2 of the next becomes 6.
    auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), verts, verts + vertexCount);
    bool sameClip = false;
    if (!batches.empty()) {
        // Only the last batch is a candidate for merging. Joining an earlier one would change the
        // order in which overlapping triangles are drawn.
        const DrawBatch2D& last = batches.back();
        sameClip = last.clipped == (clip != nullptr) && (!clip || last.clip == *clip);
    }
    if (batches.empty() || batches.back().texture != texture || !sameClip) {
        DrawBatch2D b;
        b.texture = texture;
        b.firstIndex = static_cast<uint32_t>(indices.size());
        b.clipped = clip != nullptr;
        if (clip) b.clip = *clip;
        batches.push_back(b);
    }
    for (size_t i = 0; i < indexCount; ++i) {
        // Indices past the given vertices would read garbage: clamp them.
        uint32_t v = idx[i] < vertexCount ? idx[i] : static_cast<uint32_t>(vertexCount - 1);
        indices.push_back(base + v);
    }
    batches.back().indexCount += static_cast<uint32_t>(indexCount);
}

void DrawList2D::AddQuad(const std::shared_ptr<Texture>& texture, const Rect& rect, const Color& color,
                         const Rect& uv, const Rect* clip) {
    const UIVertex v[4] = {
        {{rect.x, rect.y}, {uv.x, uv.y}, color},
        {{rect.x + rect.width, rect.y}, {uv.x + uv.width, uv.y}, color},
        {{rect.x + rect.width, rect.y + rect.height}, {uv.x + uv.width, uv.y + uv.height}, color},
        {{rect.x, rect.y + rect.height}, {uv.x, uv.y + uv.height}, color},
    };
    const uint32_t i[6] = {0, 1, 2, 0, 2, 3};
    AddTriangles(texture, v, 4, i, 6, clip);
}

DrawList2D& Overlay2D::Canvas() {
    static DrawList2D list;
    return list;
}

DrawList2D& Overlay2D::Gui() {
    static DrawList2D list;
    return list;
}

namespace {
int overlayConsumers = 0;
}  // namespace

void Overlay2D::AddConsumer() { ++overlayConsumers; }
// Stops at zero, so an unmatched removal cannot cancel a later registration.
void Overlay2D::RemoveConsumer() {
    if (overlayConsumers > 0) --overlayConsumers;
}
bool Overlay2D::HasConsumer() { return overlayConsumers > 0; }

}  // namespace engine
