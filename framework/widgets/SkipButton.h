#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/tween/Tween.h"
#include "framework/widgets/ContinueButton.h"

#include <memory>

namespace Quorvanel::Common {

// Speeds a long animation up: the first touch of its continue button tweens the global time scale
// to 8 until the owner stops the skip. Destroying it puts the time scale back to 1 at once.
class SkipButton : public Engine::Component {
public:
    static constexpr const char* ACCELERATE_PARAM = "Accelerate";
    static constexpr float ACCELERATED_SCALE = 8.0f;

    enum class ActionOnStop { AllowReSkip = 0, Disable = 1, Destroy = 2 };

    Engine::WeakRef<ContinueButton> continueButton;

    bool IsAccelerating() const { return accelerate_; }
    void StartSkip(ContinueButton& button);
    void StopSkip(ActionOnStop action);

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Listen();
    void StopListening();
    void TweenTimeScale(float to, float duration);

    bool accelerate_ = false;
    Engine::Subscription listening_;
    std::shared_ptr<Engine::Tween> timeScaleTween_;
};

} // namespace Quorvanel::Common
