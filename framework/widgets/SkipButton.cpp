/*
 * Drives the global time scale up and back down around one touch. Listen holds a subscription to
 * the continue button. A touch drops it and tweens the scale up over half a second, and StopSkip
 * tweens it back to 1 before it listens again, disables or destroys the owner. Both directions
 * share timeScaleTween_, so a new tween replaces the running one.
 */
#include "framework/widgets/SkipButton.h"

#include "engine/core/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace Quorvanel::Common {

void SkipButton::Start() { Listen(); }

void SkipButton::OnEnable() {
    if (auto* button = continueButton.Get())
        button->Owner().SetActive(true);
}

void SkipButton::OnDestroy() {
    // Killed before the reset, or a running tween could write over the 1.
    if (timeScaleTween_)
        timeScaleTween_->Kill();
    Engine::Application::Instance().SetTimeScale(1.0f);
    StopListening();
}

void SkipButton::Listen() {
    // One subscription at a time, so repeated calls can't make a touch count twice.
    if (listening_.Connected())
        return;
    if (auto* button = continueButton.Get())
        listening_ = button->OnContinue().Subscribe([this](ContinueButton& touched) { StartSkip(touched); });
}

void SkipButton::StopListening() { listening_.Reset(); }

void SkipButton::StartSkip(ContinueButton& /*button*/) {
    // a skip starts only once
    StopListening();
    accelerate_ = true;
    TweenTimeScale(ACCELERATED_SCALE, 0.5f);
}

void SkipButton::StopSkip(ActionOnStop action) {
    StopListening();
    if (action != ActionOnStop::AllowReSkip) {
        if (auto* button = continueButton.Get())
            button->Owner().SetActive(false);
    }
    accelerate_ = false;
    TweenTimeScale(1.0f, 0.7f);
    // Held weakly because the object may be gone before the 0.7 seconds are over.
    Engine::WeakRef<SkipButton> alive(this);
    timeScaleTween_->OnComplete([alive, action] {
        SkipButton* self = alive.Get();
        if (self == nullptr)
            return;
        if (action == ActionOnStop::Destroy)
            Engine::SceneObject::Destroy(&self->Owner());
        else if (action == ActionOnStop::Disable)
            self->Owner().SetActive(false);
        else
            self->Listen();
    });
}

void SkipButton::TweenTimeScale(float to, float duration) {
    if (timeScaleTween_)
        timeScaleTween_->Kill();
    auto& app = Engine::Application::Instance();
    timeScaleTween_ =
        Engine::Tweens::To<float>([&app] { return app.TimeScale(); },
                                  [&app](const float& scale) { app.SetTimeScale(scale); }, to, duration);
    // the time scale's own tween runs on real time
    timeScaleTween_->SetUpdate(true);
}

} // namespace Quorvanel::Common
