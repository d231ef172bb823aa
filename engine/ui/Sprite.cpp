/*
 * Pairs a texture with a pixel rectangle and turns that rectangle into texture coordinates on
 * request.
 */
#include "engine/ui/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const Rect& rect, const Vector2& pivot) {
    if (!texture) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    return s;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture) {
    if (!texture) return nullptr;
    // The size is read before the texture pointer is moved from.
    const Rect full{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    return Create(std::move(texture), full);
}

Rect Sprite::UvRect() const {
    if (!texture_) return {0, 0, 1, 1};
    // A zero size divides by 1 instead. Pixel x 64 in a texture 256 wide gives 0.25.
    const float w = static_cast<float>(texture_->Width() > 0 ? texture_->Width() : 1);
    const float h = static_cast<float>(texture_->Height() > 0 ? texture_->Height() : 1);
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

}  // namespace engine
