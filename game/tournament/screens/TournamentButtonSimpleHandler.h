#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/timing/DateTime.h"
#include "game/tournament/TournamentRound.h"

#include <optional>

namespace Quorvanel::Zolto {

// The home's small tournament button: it takes every player to the tournament page (locked players
// learn why there) and counts down the end of his round once he has played in it.
class TournamentButtonSimpleHandler : public Engine::Component {
public:
    Engine::WeakRef<Engine::SceneObject> timerContainer;
    Engine::WeakRef<Engine::Text> timerText;
    Engine::WeakRef<Engine::Button> button;

    void Start() override;
    void OnDestroy() override;
    void UpdateView();

private:
    [[nodiscard]] Engine::Task<void> OnClick();

    std::optional<TournamentRound> displayedRound_;
    Common::DateTime endDateTime_;
    Engine::Subscription clickSubscription_;
    Engine::Subscription stateSubscription_;
};

} // namespace Quorvanel::Zolto
