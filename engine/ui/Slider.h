/*
 * Declares a ranged value with pointer input on top of the pressed state and tint of Selectable.
 * The public value setters all end in the private Set, so they clamp and round alike and differ
 * only in whether listeners are told.
 */
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class RectTransform;

// A value between minValue and maxValue, shown by a fill rectangle and a handle, set by pressing
// or dragging along it.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    // The first two run along x, the last two along y.
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    EventSource<float>& OnValueChanged() { return onValueChanged_; }
    // A plain field: a change shows when the visuals are next updated.
    Direction direction = Direction::LeftToRight;

    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool WholeNumbers() const { return whole_; }
    void SetWholeNumbers(bool whole);
    float Value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    // Lets code copy its own state into the slider without setting off its own listener.
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float v);

    void SetFillRect(RectTransform* rect);
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    // A press already sets the value, so the drag should follow without a dead zone.
    void OnInitializePotentialDrag(PointerEventData& data) override { data.useDragThreshold = false; }

private:
    Event<float> onValueChanged_;
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateVisuals();
    void UpdateFromPointer(const PointerEventData& data);

    float min_ = 0.0f;
    float max_ = 1.0f;
    bool whole_ = false;
    float value_ = 0.0f;
    WeakRef<RectTransform> fill_;
    WeakRef<RectTransform> handle_;
};

} // namespace Engine
