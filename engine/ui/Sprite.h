#pragma once
// A piece of a texture shown by an Image: the texture, the pixel rectangle cut
// from it (row 0 at the bottom) and the pivot (0..1 of the rectangle).
#include <memory>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Sprite {
public:
    // A sprite of `rect` (texture pixels); a null texture gives null.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const Rect& rect,
                                          const Vector2& pivot = {0.5f, 0.5f});
    // The whole texture, pivot at the centre.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture);

    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    // Pixel rectangle in the texture.
    const Rect& PixelRect() const { return rect_; }
    const Vector2& Pivot() const { return pivot_; }
    // The rectangle in texture coordinates 0..1 (for the texture's current size).
    Rect UvRect() const;

private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
};

}  // namespace engine
