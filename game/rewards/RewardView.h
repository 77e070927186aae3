#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Text.h"

#include <string>

namespace Quorvanel::Zolto {

// One reward's picture and text in the reward popup.
class RewardView : public Engine::Component {
public:
    Engine::WeakRef<Engine::Text> description;
    Engine::AnimationCurve animationCurve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    float maxIncrementationDuration = 1.2f;
    int amountToReachMaxIncrementationDuration = 200;

    virtual void UpdateView(const std::string& text);
    // Shows "+" and the amount counting from `from` to `to`, one step a frame, over
    // maxIncrementationDuration x to / amountToReachMaxIncrementationDuration seconds.
    virtual Engine::Task<void> UpdateViewProgressively(int from, int to);

    float IncrementationDuration(int to) const;
};

} // namespace Quorvanel::Zolto
