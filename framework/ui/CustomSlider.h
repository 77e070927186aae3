#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Color.h"
#include "engine/ui/RectTransform.h"

#include <functional>

namespace Engine {
class Text;
}

namespace Quorvanel::Common {

enum class SliderPosition { Left = 0, Right = 1 };

// A two-position switch: a knob that covers the left or the right area of the control. A click only
// announces the side asked for (Clicked); the knob moves when a subscriber calls MoveTo, so the owner
// decides whether the switch may change. The template shows Right selected: the colours of the selected
// and unselected labels are read from the right and left labels when the slider is created.
class CustomSlider : public Engine::Component {
public:
    static constexpr float ANIMATION_SECONDS = 0.5f;

    Engine::WeakRef<Engine::Button> button;
    Engine::WeakRef<Engine::RectTransform> rightSliderArea;
    Engine::WeakRef<Engine::RectTransform> leftSliderArea;
    Engine::WeakRef<Engine::RectTransform> slider;

    SliderPosition Position() const { return sliderPosition_; }
    SliderPosition TargetedPosition() const { return targetedPosition_; }
    Engine::Color SelectedTextColor() const { return sliderTextColorSelected_; }
    Engine::Color UnselectedTextColor() const { return sliderTextColorUnselected_; }

    // Moves the knob to the position (any non-zero integer is Right). A move that interrupts a running
    // animation drops that animation's completion and its PositionDidChange.
    void MoveTo(SliderPosition position, bool playAnim, std::function<void()> onComplete = {});
    void MoveTo(int position, bool playAnim, std::function<void()> onComplete = {});

    Engine::EventSource<SliderPosition>& Clicked() { return clicked_; }
    Engine::EventSource<SliderPosition>& PositionWillChange() { return positionWillChange_; }
    Engine::EventSource<SliderPosition>& PositionDidChange() { return positionDidChange_; }

    // Takes the label colours from the template (call again after changing the labels by code).
    void CaptureColors();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnClick();
    void UpdateView(bool playAnim, std::function<void()> onComplete);
    void StopSequence();
    static Engine::Text* LabelOf(Engine::RectTransform* area);

    SliderPosition sliderPosition_ = SliderPosition::Right;
    SliderPosition targetedPosition_ = SliderPosition::Right;
    Engine::Color sliderTextColorSelected_ = Engine::Color::White();
    Engine::Color sliderTextColorUnselected_ = Engine::Color::White();
    Engine::TweenPtr sequence_;
    Engine::Subscription clickSubscription_;
    Engine::Event<SliderPosition> clicked_;
    Engine::Event<SliderPosition> positionWillChange_;
    Engine::Event<SliderPosition> positionDidChange_;
};

} // namespace Quorvanel::Common
