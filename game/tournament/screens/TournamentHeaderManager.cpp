/*
 * Picks the header view that suits the current round: pending without a round, qualification for
 * that type, and the matchup view for the others. UpdateView stores the round, switches the views
 * and passes the data on; PlayWaitTimeFeedback later relies on that switching to find the view on
 * screen.
 */
#include "game/tournament/screens/TournamentHeaderManager.h"

#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"
#include "framework/tools/Log.h"
#include "game/tournament/IReadOnlyTournamentUser.h"
#include "game/tournament/screens/TournamentMatchupView.h"
#include "game/tournament/screens/TournamentPendingView.h"
#include "game/tournament/screens/TournamentQualificationView.h"

namespace Quorvanel::Zolto {

void TournamentHeaderManager::Show(bool qualification, bool matchup, bool pending) {
    if (auto* view = qualificationView.Get())
        view->Owner().SetActive(qualification);
    if (auto* view = matchupView.Get())
        view->Owner().SetActive(matchup);
    if (auto* view = pendingView.Get())
        view->Owner().SetActive(pending);
}

void TournamentHeaderManager::UpdateView(std::optional<TournamentRound> round, bool animateProgress) {
    // Stored first, because the matchup and user pointers handed to the views below are obtained
    // from this member, not from the argument.
    round_ = std::move(round);
    if (!round_) {
        Show(false, false, true);
        return;
    }
    const IReadOnlyTournamentMatchup* matchup = nullptr;
    // This failure, like the missing local user below, returns before Show, so the header keeps
    // the views it had.
    if (!round_->TryGetLocalUserMatchup(matchup)) {
        Common::Log::Error("Invalid Round. Does not contains matchup with local user");
        return;
    }
    const int games = round_->RoundSettings().GameAmount;
    if (round_->Type() != TournamentRoundType::Qualification) {
        Show(false, true, false);
        if (auto* view = matchupView.Get())
            view->UpdateView(matchup, games, round_->EndDateTime(), round_->Type(), animateProgress);
        return;
    }
    const IReadOnlyTournamentUser* local = nullptr;
    if (!matchup->TryGetLocalUser(local) || local == nullptr) {
        Common::Log::Error("Local user not found");
        return;
    }
    Show(true, false, false);
    // Qualification has no single opponent to display, so the non-local user's total score is
    // passed as a plain number beside the local user.
    if (auto* view = qualificationView.Get())
        view->UpdateView(local, matchup->GetNonLocalUser().TotalScore(), games, round_->EndDateTime(),
                         animateProgress);
}

void TournamentHeaderManager::PlayWaitTimeFeedback() {
    Engine::Component* views[] = {qualificationView.Get(), matchupView.Get(), pendingView.Get()};
    // The first active view in this order takes the feedback and ends the search. The counter
    // rises even if that view has no Animator, and stays put when no view is active.
    for (Engine::Component* view : views) {
        if (view == nullptr || !view->IsActiveAndEnabled())
            continue;
        ++waitTimeFeedbacks_;
        if (auto* animator = view->Owner().GetComponent<Engine::Animator>())
            animator->SetTrigger(WAIT_TIME_FEEDBACK_TRIGGER);
        return;
    }
}

} // namespace Quorvanel::Zolto
