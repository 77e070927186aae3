#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"

namespace Quorvanel::Zolto {

// Opens the tournament's rules; the button stays off while they are open, so one press opens one popup.
class TournamentHowToPlayButtonHandler : public Engine::Component {
public:
    Engine::WeakRef<Engine::Button> button;

    void Start() override;
    void OnDestroy() override { clickSubscription_ = {}; }

private:
    [[nodiscard]] Engine::Task<void> OnClick();

    Engine::Subscription clickSubscription_;
};

} // namespace Quorvanel::Zolto
