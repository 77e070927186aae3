/*
 * Sets a badge object active or inactive from a virtual condition, at start and on each tournament
 * state update; the two derived classes take their condition from TournamentBadgeRules.
 */
#include "game/tournament/screens/TournamentBaseNotifView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/tournament/TournamentBadgeRules.h"
#include "game/tournament/TournamentManager.h"

namespace Quorvanel::Zolto {

void TournamentBaseNotifView::Start() {
    if (auto* text = Owner().GetComponentInChildren<Engine::Text>(true))
        text->SetText("!");
    UpdateView();
    stateSubscription_ = TournamentManager::StateUpdated().Subscribe([this] { UpdateView(); });
}

// The state callback captures a raw this, so the subscription must not outlive the badge.
void TournamentBaseNotifView::OnDestroy() { stateSubscription_ = {}; }

void TournamentBaseNotifView::UpdateView() { Owner().SetActive(InternalMustBeDisplayed()); }

bool TournamentNotifView::MustBeDisplayed() { return TournamentBadgeRules::TournamentBadgeIsDue(); }

bool TournamentPlayNotifView::MustBeDisplayed() { return TournamentBadgeRules::PlayBadgeIsDue(); }

} // namespace Quorvanel::Zolto
