/*
 * Turns the sprite, or white, and the fill settings into vertices for Graphic's cached mesh. The
 * setters only store a value and mark the mesh dirty; the work happens in PopulateMesh at the next
 * rebuild. It starts from DrawRect and emits a full quad, a cut strip or a fan of triangles,
 * always cropping the texture to match the shape.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    SetVerticesDirty();
}
void Image::SetType(Type t) { type_ = t, SetVerticesDirty(); }
void Image::SetFillMethod(FillMethod m) { fillMethod_ = m, SetVerticesDirty(); }
void Image::SetFillOrigin(int origin) { fillOrigin_ = origin, SetVerticesDirty(); }
void Image::SetFillClockwise(bool on) { fillClockwise_ = on, SetVerticesDirty(); }
void Image::SetPreserveAspect(bool on) { preserveAspect_ = on, SetVerticesDirty(); }

void Image::SetFillAmount(float amount) {
    if (!Mathf::IsFinite(amount)) return;
    amount = Mathf::Clamp01(amount);
    // An unchanged amount keeps the built mesh, so a caller may set it every frame.
    if (amount == fillAmount_) return;
    fillAmount_ = amount;
    SetVerticesDirty();
}

void Image::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    if (!rt || !sprite_) return;
    // With both anchors at one point the size delta is the whole size, not an addition to a
    // stretched one.
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta(sprite_->PixelRect().size());
}

std::shared_ptr<Texture> Image::MainTexture() const {
    if (sprite_ && sprite_->GetTexture()) return sprite_->GetTexture();
    return Texture2D::White();
}

// Fits the sprite's proportions inside the rectangle and centres it. A 200x100 sprite in a 100x100
// element has aspect 2 against 1, so it is drawn 50 high and moved up by 25. The size checks
// prevent division by zero. Raycasts still use the whole element.
Rect Image::DrawRect() const {
    RectTransform* rt = GetRectTransform();
    Rect r = rt ? rt->Rect() : Rect{};
    if (preserveAspect_ && sprite_ && sprite_->PixelRect().height > 0 && r.width > 0 && r.height > 0) {
        const float spriteAspect = sprite_->PixelRect().width / sprite_->PixelRect().height;
        const float rectAspect = r.width / r.height;
        if (spriteAspect > rectAspect) {
            const float h = r.width / spriteAspect;
            r = {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
        } else {
            const float w = r.height * spriteAspect;
            r = {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
        }
    }
    return r;
}

void Image::PopulateMesh(std::vector<UIVertex>& v, std::vector<uint32_t>& idx) {
    const Rect r = DrawRect();
    const Rect uv = sprite_ ? sprite_->UvRect() : Rect{0, 0, 1, 1};
    const Color c = GetColor();
    if (type_ == Type::Simple || fillAmount_ >= 1.0f) {
        AddQuad(v, idx, r, uv, c);
        return;
    }
    // Leaves the mesh empty, and AppendTo then draws nothing.
    if (fillAmount_ <= 0.0f) return;
    const float f = fillAmount_;
    if (fillMethod_ == FillMethod::Horizontal) {
        const bool fromRight = fillOrigin_ == OriginRight;
        // Texture and rectangle are cut by the same fraction, so the sprite is cropped and not
        // squeezed. At 0.25 from the right, a 200 wide element shows its last 50 units with the
        // last quarter of the texture.
        const float w = r.width * f, uw = uv.width * f;
        const Rect part = fromRight ? Rect{r.xMax() - w, r.y, w, r.height} : Rect{r.x, r.y, w, r.height};
        const Rect partUv = fromRight ? Rect{uv.xMax() - uw, uv.y, uw, uv.height} : Rect{uv.x, uv.y, uw, uv.height};
        AddQuad(v, idx, part, partUv, c);
        return;
    }
    if (fillMethod_ == FillMethod::Vertical) {
        const bool fromTop = fillOrigin_ == OriginTop;
        const float h = r.height * f, uh = uv.height * f;
        const Rect part = fromTop ? Rect{r.x, r.yMax() - h, r.width, h} : Rect{r.x, r.y, r.width, h};
        const Rect partUv = fromTop ? Rect{uv.x, uv.yMax() - uh, uv.width, uh} : Rect{uv.x, uv.y, uv.width, uh};
        AddQuad(v, idx, part, partUv, c);
        return;
    }

    // Radial: a fan from the centre to the rectangle's edge, swept from the
    // origin's edge midpoint by f of a full turn. Angles are taken in the
    // square the rectangle is stretched from, so quarter turns end exactly on
    // edge midpoints whatever the rectangle's proportions.
    const float startDegrees[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
    // The double remainder brings any origin into 0..3, negatives included: -1 becomes 3, the left
    // edge.
    const float start = startDegrees[((fillOrigin_ % 4) + 4) % 4] * Mathf::Deg2Rad;
    // Angles grow counter-clockwise, so a clockwise sweep is negative; a quarter is minus 90
    // degrees.
    const float sweep = f * 2.0f * Mathf::PI * (fillClockwise_ ? -1.0f : 1.0f);
    const Vector2 centre = r.center();
    auto edgePoint = [&](float angle) {
        const float cx = std::cos(angle), cy = std::sin(angle);
        // Dividing by the larger part pushes the point out to the square: 45 degrees gives (1, 1).
        // The larger part is at least about 0.7, so it cannot be zero.
        const float m = std::max(std::fabs(cx), std::fabs(cy));
        return Vector2{cx / m, cy / m};  // on the square [-1, 1]^2
    };
    std::vector<float> angles{start};
    // Corners of the square sit at odd multiples of 45 degrees.
    const float step = Mathf::PI * 0.5f;
    const float dir = sweep < 0 ? -1.0f : 1.0f;
    // The corner at or just below the start. The loops below move it to the first corner past the
    // start in the sweep direction.
    float corner = Mathf::PI * 0.25f + step * std::floor((start - Mathf::PI * 0.25f) / step);
    if (dir > 0) {
        while (corner <= start + 1e-6f) corner += step;
    } else {
        corner += step;
        while (corner >= start - 1e-6f) corner -= step;
    }
    // Adds the corners strictly inside the sweep, since a straight line between edge points would
    // cut them off. From the bottom, a clockwise quarter gives -90, -135 and -180 degrees, so two
    // triangles. The tolerance avoids a doubled point when the sweep ends on a corner.
    for (; dir * (corner - (start + sweep)) < -1e-6f; corner += dir * step) angles.push_back(corner);
    angles.push_back(start + sweep);

    // Position and texture coordinate come from the same point of the square, so the slice shows
    // the matching part of the sprite.
    auto vertexAt = [&](const Vector2& unit) {
        const Vector2 p{centre.x + unit.x * r.width * 0.5f, centre.y + unit.y * r.height * 0.5f};
        const Vector2 t{(unit.x + 1) * 0.5f, (unit.y + 1) * 0.5f};
        return UIVertex{p, {uv.x + t.x * uv.width, uv.y + t.y * uv.height}, c};
    };
    const auto base = static_cast<uint32_t>(v.size());
    v.push_back(vertexAt({0, 0}));
    for (float a : angles) v.push_back(vertexAt(edgePoint(a)));
    // Joins the centre to each neighbouring pair of edge points, one triangle fewer than there are
    // angles. The last point is not joined to the first.
    for (uint32_t k = 1; k + 1 < static_cast<uint32_t>(angles.size()) + 1; ++k) {
        idx.push_back(base);
        idx.push_back(base + k);
        idx.push_back(base + k + 1);
    }
}

}  // namespace engine
