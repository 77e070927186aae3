#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Quorvanel::Zolto {

// The main page's match button: one tap opens the game screen of a normal match. The button is locked
// from the tap on; a screen change that fails unlocks it again so the player can retry.
class PlayOnlineButtonHandler : public Engine::Component {
public:
    static constexpr const char* SOLO_MODE_KEY = "soloModeEnabled";

    Engine::WeakRef<Engine::Text> label;

    // Locks the button and opens the game screen of a normal match, as a tap does, without recording the
    // tap: the event popup's Play comes this way.
    Engine::Task<void> OpenGameScreen();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Task<void> PlayOnlineButton_OnClick();

    Engine::WeakRef<Engine::Button> playOnlineButton_;
    Engine::Subscription clickSubscription_;
};

} // namespace Quorvanel::Zolto
