#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <functional>

namespace Quorvanel::Zolto {

// The road from an upper-section box down to its side's bonus indicator: a filled box's points run
// along it (the fill grows from the box to the indicator, then drains into the indicator). The road
// and the boxes share one parent, so their anchored positions compare.
class UpperSectionBonusRoad : public Engine::Component {
public:
    Engine::WeakRef<Engine::Image> fillImage;
    float fillDuration = 0.2f;

    // Runs the fill from `startBox` to the road; `callbackAfterFill` runs when the fill has reached
    // the indicator (also when the road goes first, so the indicator never misses its step).
    void PlayFillAnimation(const Engine::RectTransform& startBox, std::function<void()> callbackAfterFill);
    bool IsPlaying() const { return playing_; }

    void Start() override;
    void OnDestroy() override;

private:
    void Drain();

    Engine::WeakRef<Engine::RectTransform> rectTranform_;
    std::function<void()> pendingCallback_;
    Engine::TweenPtr tween_;
    bool playing_ = false;
};

} // namespace Quorvanel::Zolto
