/*
 * Draws one matchup of the bracket from the data passed to UpdateView, with no animation. It
 * decides who leads and whether the result counts as final, places the accolade on the local
 * player's row, then passes the outcome to the two player views. Missing views are skipped.
 */
#include "game/tournament/screens/TournamentMatchupNodeView.h"

#include "engine/scene/SceneObject.h"
#include "game/tournament/IReadOnlyTournamentMatchup.h"
#include "game/tournament/IReadOnlyTournamentUser.h"
#include "game/tournament/screens/TournamentUserView.h"

namespace Quorvanel::Zolto {

void TournamentMatchupNodeView::ShowAccolade(bool visible) {
    if (auto* accolade = localUserWinAccolade.Get())
        accolade->Owner().SetActive(visible);
    if (auto* line = localUserWinLine.Get())
        line->Owner().SetActive(visible);
}

void TournamentMatchupNodeView::UpdateView(const IReadOnlyTournamentMatchup* matchup, bool roundIsEnded,
                                           int gameToPlay) {
    matchup_ = matchup;
    // An empty slot of the bracket: both rows are drawn without a player, and an accolade left
    // from an earlier draw is hidden.
    if (matchup == nullptr) {
        for (auto* view : {player1View.Get(), player2View.Get()})
            if (view != nullptr)
                view->UpdateView(nullptr, roundIsEnded, false, false, false);
        ShowAccolade(false);
        return;
    }
    const bool local = matchup->ContainsLocalUser();
    const bool sealed = matchup->WinnerIsScelled(gameToPlay);
    const bool accolade = local && (roundIsEnded || sealed);
    ShowAccolade(accolade);
    if (accolade) {
        // The same accolade image serves both rows, so it is moved under the mask of the row
        // holding the local player.
        const bool first = matchup->Player1().IsLocalUser();
        auto* mask = (first ? player1Mask : player2Mask).Get();
        if (auto* image = localUserWinAccolade.Get(); image != nullptr && mask != nullptr)
            image->Owner().SetParent(mask, true);
    }
    // A matchup already settled is drawn as ended before the round is over just for the local
    // player; others wait for the round's end.
    const bool ended = roundIsEnded || (local && sealed);
    // A tie such as 120 to 120 makes the first player the leader and the second not, so one row is
    // always drawn as leading.
    const bool firstLeads = matchup->Player1().TotalScore() >= matchup->Player2().TotalScore();
    if (auto* view = player1View.Get()) {
        view->SetGameToPlayAmount(gameToPlay);
        view->UpdateView(&matchup->Player1(), ended, firstLeads, false, false);
    }
    if (auto* view = player2View.Get()) {
        view->SetGameToPlayAmount(gameToPlay);
        view->UpdateView(&matchup->Player2(), ended, !firstLeads, false, false);
    }
}

} // namespace Quorvanel::Zolto
