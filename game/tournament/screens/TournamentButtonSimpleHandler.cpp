/*
 * Runs the small tournament button: a countdown to the end of the player's round and a click that
 * leads to the tournament page. UpdateView, called at start and on each state update, stores the
 * round for analytics and its end time for the countdown. The countdown text is computed by a
 * callback installed once in Start, which reads the stored end time when it runs, so a new round
 * needs no new setup.
 */
#include "game/tournament/screens/TournamentButtonSimpleHandler.h"

#include "engine/scene/SceneObject.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/popups/MessagePopup.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "framework/ui/UIManager.h"
#include "framework/views/TextView.h"
#include "framework/views/TimeSpanViewUpdater.h"
#include "game/home/screen/BaseHomeScreen.h"
#include "game/tournament/IReadOnlyTournamentMatchup.h"
#include "game/tournament/IReadOnlyTournamentUser.h"
#include "game/tournament/TournamentAnalytics.h"
#include "game/tournament/TournamentManager.h"
#include "game/tournament/screens/TournamentButtonHandler.h"

namespace Quorvanel::Zolto {

void TournamentButtonSimpleHandler::Start() {
    if (auto* text = timerText.Get()) {
        // The callback is handed to another component, so it holds a weak reference and returns a
        // default time span once this handler is gone.
        Engine::WeakRef<TournamentButtonSimpleHandler> self(this);
        auto* view = text->Owner().GetComponent<Common::TextView>();
        if (view == nullptr)
            view = text->Owner().AddComponent<Common::TextView>();
        Common::TimeSpanViewUpdater::SetupWithNiceFormat(*view, [self] {
            auto* handler = self.Get();
            return handler != nullptr ? handler->endDateTime_ - Common::DateTimeNowProvider::GetNow()()
                                      : Common::TimeSpan();
        });
    }
    UpdateView();
    stateSubscription_ = TournamentManager::StateUpdated().Subscribe([this] { UpdateView(); });
    if (button.Get() == nullptr)
        button = Engine::WeakRef<Engine::Button>(Owner().GetComponent<Engine::Button>());
    if (auto* target = button.Get())
        clickSubscription_ = target->OnClick().Subscribe([this] { OnClick().Forget(); });
}

void TournamentButtonSimpleHandler::OnDestroy() {
    clickSubscription_ = {};
    stateSubscription_ = {};
}

void TournamentButtonSimpleHandler::UpdateView() {
    // The timer is hidden first, so the returns below leave it hidden, whatever end time is still
    // stored.
    if (auto* container = timerContainer.Get())
        container->SetActive(false);
    displayedRound_.reset();
    TournamentRound round;
    if (!TournamentManager::IsEnabled() || !TournamentManager::IsUnlocked() ||
        !TournamentManager::TryGetFirstRoundWithPlayerWithoutCollectedReward(round))
        return;
    // Copied, not moved, because the local round is still read below for the matchup and the end
    // time.
    displayedRound_ = round;
    const IReadOnlyTournamentMatchup* matchup = nullptr;
    const IReadOnlyTournamentUser* local = nullptr;
    if (!round.TryGetLocalUserMatchup(matchup) || matchup == nullptr || !matchup->TryGetLocalUser(local) ||
        local == nullptr)
        return;
    // With 0 games played the timer stays hidden; from 1 game on it shows.
    if (auto* container = timerContainer.Get())
        container->SetActive(local->PlayedGameAmount() > 0);
    endDateTime_ = round.EndDateTime();
}

Engine::Task<void> TournamentButtonSimpleHandler::OnClick() {
    Common::AnalyticsManager::TrackUIInteraction(
        "tournamentButton",
        TournamentAnalytics::GetRoundParameters(displayedRound_ ? &*displayedRound_ : nullptr));
    // There is no test for a locked tournament here: a disabled one opens the popup and returns,
    // while a locked one goes on to the page.
    if (!TournamentManager::IsEnabled()) {
        auto* popup = Common::UIManager::AddPopup<Common::MessagePopup>(
            TournamentButtonHandler::COMING_SOON_POPUP_PATH);
        co_await popup->OpenAndWaitClose();
        co_return;
    }
    BaseHomeScreen* home = nullptr;
    if (Common::UIManager::TryGetScreen(home))
        co_await home->MoveToPage(BaseHomeScreen::Page::Tournament);
}

} // namespace Quorvanel::Zolto
