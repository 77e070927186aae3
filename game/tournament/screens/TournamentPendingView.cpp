/*
 * Rewrites the text on each update with the start date minus the current time, but leaves it
 * untouched until the tournament manager is initialized, so the start date is not read before
 * then.
 */
#include "game/tournament/screens/TournamentPendingView.h"

#include "framework/timing/DateTimeNowProvider.h"
#include "framework/views/TimeSpanView.h"
#include "game/tournament/TournamentManager.h"

namespace Quorvanel::Zolto {

void TournamentPendingView::Update() {
    auto* text = remainingTimeText.Get();
    if (text == nullptr ||
        TournamentManager::GetInitializationState() != Common::InitializationState::Initialized)
        return;
    text->SetText(Common::TimeSpanView::NiceTimeSpanFormat(TournamentManager::GetStartDateTime() -
                                                           Common::DateTimeNowProvider::GetNow()()));
}

} // namespace Quorvanel::Zolto
