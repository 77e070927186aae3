#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"

namespace Quorvanel::Zolto {

// The main page's solo match button: one tap opens the solo game screen. The object is active only
// while solo mode is on. The button is locked from the tap on, so quick taps open one screen; a screen
// change that fails unlocks it again so the player can retry.
class PlaySoloButtonHandler : public Engine::Component {
public:
    // Throws InvalidOperationException when the object has no button.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Task<void> PlaySoloButton_OnClick();

    Engine::WeakRef<Engine::Button> playSoloButton_;
    Engine::Subscription clickSubscription_;
};

} // namespace Quorvanel::Zolto
