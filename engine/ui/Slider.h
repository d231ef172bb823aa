#pragma once
// A value between min and max set by pressing or dragging along the slider.
// The fill rectangle stretches from the start to the value and the handle
// sits at the value (both optional, anchored inside their parents).
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UIEvent<float> onValueChanged;

    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    // Bounds in either order; NaN is ignored. The value is kept inside.
    void SetRange(float min, float max);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);
    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction d);

    float Value() const { return value_; }
    // Clamped (and rounded with whole numbers); NaN is ignored.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // The value as 0..1 of the range.
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    RectTransform* FillRect() const;
    void SetFillRect(RectTransform* rt);
    RectTransform* HandleRect() const;
    void SetHandleRect(RectTransform* rt);

    void OnPointerDown(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;

protected:
    void OnComponentEnable() override;

private:
    float Clean(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(const Vector2& screenPoint);

    float min_ = 0, max_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fill_;
    Ref<RectTransform> handle_;
};

}  // namespace engine
