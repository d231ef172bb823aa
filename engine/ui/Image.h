#pragma once
// Shows a sprite (or plain colour without one) in the element's rectangle.
// Filled images show only a part: a horizontal or vertical strip from an
// edge, or a pie slice swept around the centre, `fillAmount` (0..1) of it.
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
    // Radial360 0 bottom, 1 right, 2 top, 3 left.
    enum Origin { OriginLeft = 0, OriginRight = 1, OriginBottom = 0, OriginTop = 1 };
    enum RadialOrigin { RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    Type GetType() const { return type_; }
    void SetType(Type t);
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m);
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool on);
    float FillAmount() const { return fillAmount_; }
    // Clamped to 0..1; NaN is ignored.
    void SetFillAmount(float amount);
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on);
    // Makes the element the sprite's pixel size.
    void SetNativeSize();

protected:
    void PopulateMesh(std::vector<UIVertex>& vertices, std::vector<uint32_t>& indices) override;
    std::shared_ptr<Texture> MainTexture() const override;

private:
    Rect DrawRect() const;

    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1;
    bool preserveAspect_ = false;
};

}  // namespace engine
