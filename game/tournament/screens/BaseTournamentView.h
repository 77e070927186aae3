#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "framework/timing/DateTime.h"

#include <vector>

namespace Quorvanel::Zolto {

class IReadOnlyTournamentRound;
class RewardsContainerHandler;
class TournamentStartButton;

// The shared part of the tournament page's contents: the start button, the final's reward rows, the
// subscription to the tournament's changes, and the start of a tournament game from the button.
class BaseTournamentView : public Engine::Component {
public:
    static constexpr bool UpdateLastSeenValueOnAnimation = true;

    Engine::WeakRef<TournamentStartButton> startButton;
    std::vector<Engine::WeakRef<RewardsContainerHandler>> finalRewardsContainerHandlers;
    Common::DateTime nextDateTime;
    bool IsFocused = false;

    virtual const IReadOnlyTournamentRound* CurrentDisplayedRound() const = 0;
    // The first draw and the subscriptions; a repeated call subscribes nothing twice.
    virtual void Initialize();
    virtual void OnStartButtonFailFeedback() = 0;
    virtual void RemoveListeners();
    virtual void TournamentManager_StateUpdated() = 0;
    // Draws the final's rewards; true when the view redraws itself too.
    virtual bool UpdateView(bool animateProgress);
    virtual void OnPageSelect();
    virtual void OnPageUnselect();
    virtual void OnPageSelectTransitionEndAsync() {}

    void OnDestroy() override;

protected:
    void StartButton_TimerHasBeenSkipped();
    void StartButton_ClickFailed();
    Engine::Task<void> StartButton_ClickedForPlay();

private:
    Engine::Subscription stateSubscription_;
    Engine::Subscription playSubscription_;
    Engine::Subscription failSubscription_;
    Engine::Subscription skipSubscription_;
};

} // namespace Quorvanel::Zolto
