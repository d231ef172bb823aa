/*
 * Maps a pointer position to a value and the value back to anchors. Presses and drags go through
 * SetFromPointer and SetNormalizedValue to Set, which cleans the value, moves the fill and handle,
 * and then tells listeners if asked. Fill and handle are placed by their anchors alone, as
 * fractions of their parents.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::SetRange(float min, float max) {
    if (!std::isfinite(min) || !std::isfinite(max)) return;
    min_ = std::fmin(min, max);
    max_ = std::fmax(min, max);
    Set(value_, true);
    // Set returns early when the value is unchanged, yet its share of the range may differ: 5 goes
    // from 0.5 to 0.25 when 0..10 becomes 0..20.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
}

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

float Slider::Clean(float v) const {
    v = Mathf::Clamp(v, min_, max_);
    // Rounding can leave a fractional range, so the whole bounds inside it are applied: in 0..2.6,
    // 2.6 rounds to 3 and is brought back to 2.
    if (wholeNumbers_) v = Mathf::Clamp(std::round(v), std::ceil(min_), std::floor(max_));
    return v;
}

void Slider::Set(float v, bool notify) {
    if (!std::isfinite(v)) return;
    v = Clean(v);
    if (v == value_) return;
    value_ = v;
    // Visuals come first, so a listener finds the slider already moved.
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

// An empty range gives 0 instead of dividing by zero.
float Slider::NormalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }
void Slider::SetNormalizedValue(float t) {
    if (std::isfinite(t)) SetValue(min_ + (max_ - min_) * Mathf::Clamp01(t));
}

RectTransform* Slider::FillRect() const { return fill_.Get(); }
void Slider::SetFillRect(RectTransform* rt) {
    fill_ = rt;
    UpdateVisuals();
}
RectTransform* Slider::HandleRect() const { return handle_.Get(); }
void Slider::SetHandleRect(RectTransform* rt) {
    handle_ = rt;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    const bool horizontal = direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft;
    const bool reversed = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    if (RectTransform* fill = fill_.Get()) {
        Vector2 min{0, 0}, max{1, 1};
        // At t = 0.25 a reversed fill spans 0.75 to 1; the other axis keeps the full 0 to 1.
        if (reversed) min[axis] = 1 - t;
        else max[axis] = t;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handle_.Get()) {
        Vector2 min{0, 0}, max{1, 1};
        min[axis] = max[axis] = reversed ? 1 - t : t;
        handle->SetAnchors(min, max);
    }
}

void Slider::SetFromPointer(const Vector2& screenPoint) {
    // The area the value runs over: the handle's parent, else the fill's, else the slider.
    RectTransform* area = nullptr;
    if (handle_) area = dynamic_cast<RectTransform*>(handle_->Parent());
    if (!area && fill_) area = dynamic_cast<RectTransform*>(fill_->Parent());
    if (!area) area = dynamic_cast<RectTransform*>(&GetTransform());
    if (!area) return;
    area->SyncChain();
    const Vector3 local = area->WorldToLocalMatrix().MultiplyPoint3x4({screenPoint.x, screenPoint.y, 0});
    const Rect r = area->Rect();
    const bool horizontal = direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft;
    const float length = horizontal ? r.width : r.height;
    if (!(length > 0)) return;
    // Local x -20 in an area that starts at -100 and is 200 wide gives 0.4, or 0.6 when reversed.
    float t = horizontal ? (local.x - r.x) / length : (local.y - r.y) / length;
    if (direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& event) {
    Selectable::OnPointerDown(event);
    if (event.button != 0 || !IsInteractable()) return;
    SetFromPointer(event.position);
}

// Drags beyond the area stop at the ends, as SetNormalizedValue clamps.
void Slider::OnDrag(PointerEventData& event) {
    if (event.button != 0 || !IsInteractable()) return;
    SetFromPointer(event.position);
}

void Slider::OnComponentEnable() {
    Selectable::OnComponentEnable();
    UpdateVisuals();
}

}  // namespace engine
