/*
 * Holds what the tournament page's views share: it draws the final's rewards, listens to the start
 * button and to the tournament's state, and turns a play click into a change to the game screen.
 * Initialize connects the listeners; RemoveListeners drops them, both on destruction and before
 * the game screen opens. A derived view supplies the displayed round and its own reaction to state
 * changes.
 */
#include "game/tournament/screens/BaseTournamentView.h"

#include "framework/ui/UIManager.h"
#include "game/tournament/IReadOnlyTournamentRound.h"
#include "game/tournament/RewardsContainerHandler.h"
#include "game/tournament/TournamentManager.h"
#include "game/tournament/screens/TournamentGameScreen.h"
#include "game/tournament/screens/TournamentStartButton.h"

namespace Quorvanel::Zolto {

void BaseTournamentView::Initialize() {
    UpdateView(false);
    if (auto* button = startButton.Get()) {
        // Each subscription is checked by itself, so a call after RemoveListeners connects them
        // all again.
        if (!playSubscription_.Connected())
            playSubscription_ = button->ClickedForPlay().Subscribe(
                [this](TournamentStartButton&) { StartButton_ClickedForPlay().Forget(); });
        if (!failSubscription_.Connected())
            failSubscription_ = button->ClickFailed().Subscribe(
                [this](TournamentStartButton&) { StartButton_ClickFailed(); });
        if (!skipSubscription_.Connected())
            skipSubscription_ = button->TimerHasBeenSkipped().Subscribe(
                [this](TournamentStartButton&) { StartButton_TimerHasBeenSkipped(); });
    }
    if (!stateSubscription_.Connected())
        stateSubscription_ =
            TournamentManager::StateUpdated().Subscribe([this] { TournamentManager_StateUpdated(); });
}

// The handlers capture this, so they must not outlive the view. An override has to call this
// version, as the subscriptions are private.
void BaseTournamentView::RemoveListeners() {
    stateSubscription_.Reset();
    playSubscription_.Reset();
    failSubscription_.Reset();
    skipSubscription_.Reset();
}

bool BaseTournamentView::UpdateView(bool) {
    const auto rewards = TournamentManager::GetFinalRewards();
    for (auto& handler : finalRewardsContainerHandlers)
        if (auto* row = handler.Get())
            row->SetRewards(rewards);
    return false;
}

void BaseTournamentView::OnPageSelect() {
    IsFocused = true;
    UpdateView(false);
}

void BaseTournamentView::OnPageUnselect() { IsFocused = false; }

void BaseTournamentView::StartButton_TimerHasBeenSkipped() { UpdateView(true); }

void BaseTournamentView::StartButton_ClickFailed() { OnStartButtonFailFeedback(); }

Engine::Task<void> BaseTournamentView::StartButton_ClickedForPlay() {
    const IReadOnlyTournamentRound* round = CurrentDisplayedRound();
    // With no round displayed or the tournament locked, the click does nothing and the listeners
    // stay connected.
    if (round == nullptr || !TournamentManager::IsUnlocked())
        co_return;
    TournamentManager::UpdateLastSeenValues(round->Type());
    // The listeners go before the wait, so clicks and state changes during the screen change no
    // longer reach this view. Nothing after the wait touches the view, which may be gone by then.
    RemoveListeners();
    co_await Common::UIManager::SetScreen<TournamentGameScreen>(TournamentGameScreen::TEMPLATE_PATH);
}

void BaseTournamentView::OnDestroy() { RemoveListeners(); }

} // namespace Quorvanel::Zolto
