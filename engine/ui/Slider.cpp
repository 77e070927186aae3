/*
 * Keeps a value inside a range and shows it through the anchors of the fill and handle rectangles.
 * Pointer input becomes a share of the track and passes through SetNormalizedValue and SetValue
 * into Set, which clamps, stores, redraws and then notifies.
 */
#include "engine/ui/Slider.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float Slider::Clamp(float v) const {
    // The minimum may exceed the maximum, and std::clamp needs ordered bounds.
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    return whole_ ? std::round(v) : v;
}

void Slider::SetMinValue(float v) {
    min_ = v;
    Set(value_, true);
    UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
    // Set returns early when the value is unchanged, yet its share moves: 5 goes from 0.5 to 0.25
    // when the range 0 to 10 becomes 0 to 20.
    UpdateVisuals();
}
void Slider::SetWholeNumbers(bool whole) {
    whole_ = whole;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero.
    if (min_ == max_)
        return 0.0f;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float v) { SetValue(min_ + (max_ - min_) * std::clamp(v, 0.0f, 1.0f)); }

void Slider::Set(float v, bool notify) {
    const float clamped = Clamp(v);
    if (clamped == value_)
        return;
    // Stored and drawn before Invoke, so a listener that reads the slider finds the new state.
    value_ = clamped;
    UpdateVisuals();
    if (notify)
        onValueChanged_.Invoke(value_);
}

void Slider::SetFillRect(RectTransform* rect) {
    fill_ = rect;
    UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* rect) {
    handle_ = rect;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const float n = NormalizedValue();
    if (RectTransform* fill = fill_.Get()) {
        glm::vec2 lo = fill->AnchorMin(), hi = fill->AnchorMax();
        // A share of 0.25 fills 0 to 0.25, or 0.75 to 1 when reversed; the other axis keeps its
        // anchors.
        lo[axis] = reversed ? 1.0f - n : 0.0f;
        hi[axis] = reversed ? 1.0f : n;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handle_.Get()) {
        glm::vec2 lo = handle->AnchorMin(), hi = handle->AnchorMax();
        lo[axis] = hi[axis] = reversed ? 1.0f - n : n;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::UpdateFromPointer(const PointerEventData& data) {
    RectTransform* area = nullptr;
    // The handle's anchors are relative to its parent, so the pointer is measured against that
    // same rectangle.
    if (RectTransform* handle = handle_.Get())
        area = handle->ParentRect();
    if (!area)
        area = Owner().GetComponent<RectTransform>();
    if (!area)
        return;
    glm::vec2 local;
    if (!RectTransform::ScreenPointToLocalPointInRectangle(*area, data.position, local))
        return;
    const UIRect r = area->Rect();
    const int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    const float size = r.size()[axis];
    if (size <= 0.0f)
        return;
    // With a left edge at -100 and a size of 200, a press at -50 gives 0.25, which becomes 0.75
    // for RightToLeft.
    float n = std::clamp((local[axis] - r.min()[axis]) / size, 0.0f, 1.0f);
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom)
        n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsActiveAndEnabled() && IsInteractable())
        UpdateFromPointer(data);
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsActiveAndEnabled() && IsInteractable())
        UpdateFromPointer(data);
}

} // namespace Engine
