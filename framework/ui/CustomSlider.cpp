/*
 * Switches a knob between two areas, with the click and the move kept apart. A click changes only
 * targetedPosition_ and raises Clicked; both MoveTo forms end in UpdateView, which announces the
 * change, stops the running sequence, and then places the knob at once or starts a new sequence
 * held in sequence_. Either way the same finish step runs the caller's callback and then
 * PositionDidChange.
 */
#include "framework/ui/CustomSlider.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"

namespace Quorvanel::Common {

namespace {

using Engine::RectTransform;

// The five values that place the knob over an area.
struct KnobPlacement {
    glm::vec2 anchorMin;
    glm::vec2 anchorMax;
    glm::vec2 anchoredPosition;
    glm::vec2 sizeDelta;
    glm::vec2 pivot;

    // Anchors are fractions of the parent, so the copied values cover the area only if the knob's
    // parent has the same rectangle as the area's.
    static KnobPlacement Of(const RectTransform& rect) {
        return {rect.AnchorMin(), rect.AnchorMax(), rect.AnchoredPosition(), rect.SizeDelta(), rect.Pivot()};
    }
    void ApplyTo(RectTransform& rect) const {
        rect.SetAnchorMin(anchorMin);
        rect.SetAnchorMax(anchorMax);
        rect.SetAnchoredPosition(anchoredPosition);
        rect.SetSizeDelta(sizeDelta);
        rect.SetPivot(pivot);
    }
};

Engine::TweenPtr Vec2To(RectTransform& rect, glm::vec2 (RectTransform::*get)() const,
                        void (RectTransform::*set)(glm::vec2), glm::vec2 end) {
    // Held weakly so that the tween does not depend on the knob's life: once the knob is gone,
    // reads give zero and writes do nothing.
    Engine::WeakRef<RectTransform> target(&rect);
    return Engine::Tweens::To<glm::vec2>(
        [target, get] { return target ? (target.Get()->*get)() : glm::vec2(0.0f); },
        [target, set](const glm::vec2& value) {
            if (auto* r = target.Get())
                (r->*set)(value);
        },
        end, CustomSlider::ANIMATION_SECONDS);
}

} // namespace

Engine::Text* CustomSlider::LabelOf(RectTransform* area) {
    return area ? area->Owner().GetComponentInChildren<Engine::Text>(true) : nullptr;
}

void CustomSlider::Awake() { CaptureColors(); }

// Call it while the right label shows the selected colour: with Left selected the two colours
// would be stored swapped. It also sets both positions to Right without moving the knob.
void CustomSlider::CaptureColors() {
    if (auto* right = LabelOf(rightSliderArea.Get()))
        sliderTextColorSelected_ = right->color;
    if (auto* left = LabelOf(leftSliderArea.Get()))
        sliderTextColorUnselected_ = left->color;
    sliderPosition_ = SliderPosition::Right;
    targetedPosition_ = SliderPosition::Right;
}

void CustomSlider::Start() {
    if (auto* b = button.Get())
        clickSubscription_ = b->OnClick().Subscribe([this] { OnClick(); });
}

void CustomSlider::OnDestroy() {
    clickSubscription_.Reset();
    clicked_.Clear();
    // Keeps finish, which holds this, from running after the slider is gone.
    StopSequence();
}

void CustomSlider::OnClick() {
    // Without a subscriber there is no one to answer the click, so the target stays as it is.
    if (clicked_.Empty())
        return;
    // Counted from the side last moved to, not from the last request: at Right, two clicks without
    // a MoveTo both ask for Left.
    targetedPosition_ =
        sliderPosition_ == SliderPosition::Right ? SliderPosition::Left : SliderPosition::Right;
    clicked_.Invoke(targetedPosition_);
}

void CustomSlider::MoveTo(SliderPosition position, bool playAnim, std::function<void()> onComplete) {
    targetedPosition_ = position;
    UpdateView(playAnim, std::move(onComplete));
}

void CustomSlider::MoveTo(int position, bool playAnim, std::function<void()> onComplete) {
    MoveTo(position != 0 ? SliderPosition::Right : SliderPosition::Left, playAnim, std::move(onComplete));
}

void CustomSlider::StopSequence() {
    if (sequence_) {
        // Stopped where it is: its completion does not run.
        sequence_->Kill(false);
        sequence_.reset();
    }
}

void CustomSlider::UpdateView(bool playAnim, std::function<void()> onComplete) {
    // Position() reports the new side from here on, while the knob may still be on its way.
    sliderPosition_ =
        targetedPosition_ == SliderPosition::Left ? SliderPosition::Left : SliderPosition::Right;
    RectTransform* target =
        sliderPosition_ == SliderPosition::Right ? rightSliderArea.Get() : leftSliderArea.Get();
    RectTransform* other =
        sliderPosition_ == SliderPosition::Right ? leftSliderArea.Get() : rightSliderArea.Get();
    // A copy, since a subscriber or the callback may call MoveTo and change targetedPosition_
    // before both events are out.
    const SliderPosition announced = targetedPosition_;
    positionWillChange_.Invoke(announced);
    RectTransform* knob = slider.Get();
    Engine::Text* targetLabel = LabelOf(target);
    Engine::Text* otherLabel = LabelOf(other);
    auto finish = [this, announced, onComplete = std::move(onComplete)] {
        // Cleared first, so a move started by onComplete keeps its own sequence.
        sequence_.reset();
        if (onComplete)
            onComplete();
        positionDidChange_.Invoke(announced);
    };
    if (!playAnim) {
        StopSequence();
        if (knob && target)
            KnobPlacement::Of(*target).ApplyTo(*knob);
        if (otherLabel)
            otherLabel->color = sliderTextColorUnselected_;
        if (targetLabel)
            targetLabel->color = sliderTextColorSelected_;
        finish();
        return;
    }
    StopSequence();
    auto sequence = Engine::Tweens::CreateSequence();
    if (knob && target) {
        // Read once: the knob goes to where the area is now and does not follow later changes.
        const KnobPlacement end = KnobPlacement::Of(*target);
        sequence->Join(Vec2To(*knob, &RectTransform::AnchorMin, &RectTransform::SetAnchorMin, end.anchorMin));
        sequence->Join(Vec2To(*knob, &RectTransform::AnchorMax, &RectTransform::SetAnchorMax, end.anchorMax));
        sequence->Join(Vec2To(*knob, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition,
                              end.anchoredPosition));
        sequence->Join(Vec2To(*knob, &RectTransform::SizeDelta, &RectTransform::SetSizeDelta, end.sizeDelta));
        sequence->Join(Vec2To(*knob, &RectTransform::Pivot, &RectTransform::SetPivot, end.pivot));
    }
    if (otherLabel)
        sequence->Join(Engine::UITweens::ColorTo(*otherLabel, sliderTextColorUnselected_, ANIMATION_SECONDS));
    if (targetLabel)
        sequence->Join(Engine::UITweens::ColorTo(*targetLabel, sliderTextColorSelected_, ANIMATION_SECONDS));
    // With no knob and no labels, an interval of 0.5 seconds still delays finish as a real move
    // would.
    if (sequence->NestedCount() == 0)
        sequence->AppendInterval(ANIMATION_SECONDS);
    sequence->OnComplete(std::move(finish));
    Engine::Tweens::Link(*sequence, this);
    sequence_ = sequence;
}

} // namespace Quorvanel::Common
