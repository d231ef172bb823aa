#pragma once
// Shows a whole texture (or a uv part of it) in the element's rectangle.
#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture), SetVerticesDirty(); }
    // Texture coordinates shown, (0, 0, 1, 1) = the whole texture.
    const Rect& UvRect() const { return uvRect_; }
    void SetUvRect(const Rect& r) { uvRect_ = r, SetVerticesDirty(); }

protected:
    void PopulateMesh(std::vector<UIVertex>& vertices, std::vector<uint32_t>& indices) override;
    std::shared_ptr<Texture> MainTexture() const override { return texture_ ? texture_ : Texture2D::White(); }

private:
    std::shared_ptr<Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
