/*
 * Draws the home tournament button from the tournament manager's state and answers its click.
 * UpdateView runs at start and on each state update: it hides the alternative views, then picks
 * one from whether the tournament is enabled, whether it is unlocked and which round is found.
 * That round is stored in displayedRound_ before either drawing method runs, because both
 * dereference it, and the click's analytics read it too. The click asks the manager again instead
 * of relying on what was last drawn.
 */
#include "game/tournament/screens/TournamentButtonHandler.h"

#include "engine/scene/SceneObject.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/popups/MessagePopup.h"
#include "framework/ui/UIManager.h"
#include "game/home/screen/BaseHomeScreen.h"
#include "game/tournament/IReadOnlyTournamentMatchup.h"
#include "game/tournament/IReadOnlyTournamentUser.h"
#include "game/tournament/TournamentAnalytics.h"
#include "game/tournament/TournamentManager.h"
#include "game/tournament/screens/TournamentLockedPopup.h"
#include "game/tournament/screens/TournamentMatchupView.h"
#include "game/tournament/screens/TournamentPendingView.h"
#include "game/tournament/screens/TournamentQualificationView.h"

namespace Quorvanel::Zolto {

namespace {

void Show(Engine::SceneObject* object, bool shown) {
    if (object != nullptr)
        object->SetActive(shown);
}

// Accepts object references and component references alike: a component is switched through its
// owner object, and an empty reference is skipped.
template <typename T>
void Show(const Engine::WeakRef<T>& ref, bool shown) {
    if (auto* target = ref.Get()) {
        if constexpr (std::is_same_v<T, Engine::SceneObject>)
            Show(target, shown);
        else
            Show(&target->Owner(), shown);
    }
}

} // namespace

void TournamentButtonHandler::Start() {
    if (button.Get() == nullptr)
        button = Engine::WeakRef<Engine::Button>(Owner().GetComponent<Engine::Button>());
    if (auto* target = button.Get())
        clickSubscription_ = target->OnClick().Subscribe([this] { OnClick().Forget(); });
    stateSubscription_ = TournamentManager::StateUpdated().Subscribe([this] { UpdateView(); });
    UpdateView();
}

void TournamentButtonHandler::OnDestroy() {
    clickSubscription_ = {};
    stateSubscription_ = {};
}

void TournamentButtonHandler::UpdateView() {
    // Hiding the views first means that no early return below can leave one from an earlier state
    // on screen.
    Show(comingSoonState, false);
    Show(qualifView, false);
    Show(matchupView, false);
    Show(pendingView, false);
    const bool enabled = TournamentManager::IsEnabled();
    // Unlocked implies enabled here, so the coming-soon look and the padlock exclude each other:
    // off shows the first, on but locked the second, on and unlocked neither.
    const bool unlocked = enabled && TournamentManager::IsUnlocked();
    Show(illustrationWhenEnabled, enabled);
    Show(comingSoonState, !enabled);
    Show(lockView, enabled && !unlocked);
    // Cleared before the return for locked players, so a click then reports a null round to
    // analytics.
    displayedRound_.reset();
    if (!unlocked)
        return;
    TournamentRound round;
    if (!TournamentManager::TryGetFirstRoundWithPlayerWithoutCollectedReward(round)) {
        Show(pendingView, true);
        return;
    }
    // Moved into the member before drawing, since the matchup handed to the views is obtained from
    // this kept round and not from the local variable.
    displayedRound_ = std::move(round);
    if (displayedRound_->Type() == TournamentRoundType::Qualification)
        DrawQualification();
    else
        DrawMatchup();
}

void TournamentButtonHandler::DrawQualification() {
    Show(qualifView, true);
    const TournamentRound& round = *displayedRound_;
    const IReadOnlyTournamentMatchup* matchup = nullptr;
    const IReadOnlyTournamentUser* local = nullptr;
    if (!round.TryGetLocalUserMatchup(matchup) || matchup == nullptr || !matchup->TryGetLocalUser(local) ||
        local == nullptr)
        return;
    if (auto* view = qualifView.Get())
        view->UpdateView(local, matchup->GetNonLocalUser().TotalScore(), round.RoundSettings().GameAmount,
                         round.EndDateTime(), false);
}

void TournamentButtonHandler::DrawMatchup() {
    Show(matchupView, true);
    const TournamentRound& round = *displayedRound_;
    const IReadOnlyTournamentMatchup* matchup = nullptr;
    if (!round.TryGetLocalUserMatchup(matchup) || matchup == nullptr)
        return;
    if (auto* view = matchupView.Get())
        view->UpdateView(matchup, round.RoundSettings().GameAmount, round.EndDateTime(), round.Type(), false);
}

Engine::Task<void> TournamentButtonHandler::OnClick() {
    Engine::WeakRef<TournamentButtonHandler> self(this);
    Common::AnalyticsManager::TrackUIInteraction(
        "tournamentButton",
        TournamentAnalytics::GetRoundParameters(displayedRound_ ? &*displayedRound_ : nullptr));
    if (!TournamentManager::IsEnabled()) {
        auto* popup = Common::UIManager::AddPopup<Common::MessagePopup>(COMING_SOON_POPUP_PATH);
        co_await popup->OpenAndWaitClose();
        co_return;
    }
    if (!TournamentManager::IsUnlocked()) {
        // Both the popup and the return sit inside this test: a locked player whose padlock is
        // missing or inactive in the hierarchy goes on to the page move below.
        if (auto* padlock = lockView.Get(); padlock != nullptr && padlock->Owner().ActiveInHierarchy()) {
            // the padlock shakes and the popup says at which level tournaments open
            padlock->SetTrigger(LOCK_FEEDBACK_TRIGGER);
            auto* popup =
                Common::UIManager::AddPopup<TournamentLockedPopup>(TournamentLockedPopup::TEMPLATE_PATH);
            co_await popup->OpenAndWaitClose();
            co_return;
        }
    }
    BaseHomeScreen* home = nullptr;
    if (self.Get() != nullptr && Common::UIManager::TryGetScreen(home))
        co_await home->MoveToPage(BaseHomeScreen::Page::Tournament);
}

} // namespace Quorvanel::Zolto
