/*
 * Runs the automatic click as a tween whose completion raises Clicked with true; the button's own
 * OnClick is not raised by it. Start only listens for the player, and the countdown begins when
 * StartAutoClick is called. tween_ is the shared state: it is set exactly while a countdown is
 * pending, and a player's click, a restart or destruction clears it through StopCountdown.
 */
#include "framework/debug/AutoClickButton.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ShineEffect.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/tools/Log.h"

namespace Quorvanel::Common {

bool AutoClickButton::Interactable() const {
    auto* button = GetComponent<Engine::Button>();
    return button && button->Interactable();
}

void AutoClickButton::SetInteractable(bool interactable) {
    if (auto* button = GetComponent<Engine::Button>())
        button->SetInteractable(interactable);
}

void AutoClickButton::Start() {
    if (auto* button = GetComponent<Engine::Button>()) {
        clickSubscription_ = button->OnClick().Subscribe([this] { OnPlayerClick(); });
    }
}

void AutoClickButton::OnPlayerClick() {
    // Listeners run before the countdown is stopped, so one that a listener starts here is stopped
    // as well. The flag then blocks later StartAutoClick calls until outside code clears it.
    clicked_.Invoke(false);
    disableAutoClick = true;
    StopCountdown();
}

void AutoClickButton::StopCountdown() {
    if (!tween_)
        return;
    // Moving the pointer out empties tween_ first, so IsCountingDown is already false while Kill
    // runs.
    auto tween = std::move(tween_);
    tween->Kill();
}

void AutoClickButton::StartAutoClick() {
    if (disableAutoClick)
        return;
    if (RemoteConfigManager::GetBool(DISABLE_REMOTE_KEY) || !Owner().ActiveInHierarchy())
        return;
    auto* shine = GetComponentInChildren<Engine::ShineEffect>();
    if (!shine)
        Log::Warning("AutoClickButton: No ShineEffect found on " + Owner().Name() +
                     " or its children. The progress feedback is disabled.");
    if (!GetComponent<Engine::Button>())
        throw Engine::InvalidOperationException(
            "AutoClickButton: No Button component found. Action: add a Button on " + Owner().Name());
    // A repeated call starts the wait afresh instead of running two countdowns.
    StopCountdown();
    std::shared_ptr<Engine::Tween> tween;
    if (shine) {
        Engine::WeakRef<Engine::ShineEffect> target(shine);
        tween = Engine::Tweens::To<float>([target] { return target.Get() ? target.Get()->width : 1.0f; },
                                          [target](const float& value) {
                                              if (auto* effect = target.Get())
                                                  effect->width = value;
                                          },
                                          1.0f, durationInSec);
    } else {
        // Without a shine a private counter drives the tween, so the timing is the same: 2.5 s
        // delay plus 3 s run, 5.5 s by default.
        auto progress = std::make_shared<float>(0.0f);
        tween = Engine::Tweens::To<float>([progress] { return *progress; },
                                          [progress](const float& value) { *progress = value; }, 1.0f,
                                          durationInSec);
    }
    tween->SetDelay(delayInSec);
    Engine::Tweens::Link(*tween, this);
    tween->OnComplete([this] {
        // Cleared before the listeners run; otherwise a countdown restarted by one of them would
        // be dropped here. If the button is not interactable at this moment, no click is reported
        // and none is retried.
        tween_.reset();
        if (Interactable())
            clicked_.Invoke(true);
    });
    tween_ = std::move(tween);
}

void AutoClickButton::OnDestroy() {
    StopCountdown();
    clicked_.Clear();
}

} // namespace Quorvanel::Common
