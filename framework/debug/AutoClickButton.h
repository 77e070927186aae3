#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

#include <memory>

namespace Quorvanel::Common {

// Clicks its button by itself after a delay, the countdown shown by a shine sweeping over the button,
// unless the player clicked first or the remote switch "disableAutoNext" is on.
class AutoClickButton : public Engine::Component {
public:
    static constexpr const char* DISABLE_REMOTE_KEY = "disableAutoNext";

    bool disableAutoClick = false;
    float delayInSec = 2.5f;
    float durationInSec = 3.0f;

    // true for the automatic click, false for the player's.
    Engine::EventSource<bool>& Clicked() { return clicked_; }
    bool Interactable() const;
    void SetInteractable(bool interactable);
    void StartAutoClick();
    bool IsCountingDown() const { return tween_ != nullptr; }

    void Start() override;
    void OnDestroy() override;

private:
    void OnPlayerClick();
    void StopCountdown();

    std::shared_ptr<Engine::Tween> tween_;
    Engine::Event<bool> clicked_;
    Engine::Subscription clickSubscription_;
};

} // namespace Quorvanel::Common
