/*
 * Shows the rules and remembers that they were shown. The flag lives in TournamentPopupFlags, so
 * it can be asked for without a popup. Both buttons end in CloseWith, which differs between them
 * only in the interaction it reports.
 */
#include "game/tournament/screens/TournamentHowToPlayPopup.h"

#include "framework/analytics/AnalyticsManager.h"
#include "game/tournament/TournamentPopupFlags.h"

namespace Quorvanel::Zolto {

bool TournamentHowToPlayPopup::HasBeenDisplayed() {
    return TournamentPopupFlags::HowToPlayHasBeenDisplayed();
}

void TournamentHowToPlayPopup::SetHasBeenDisplayed(bool displayed) {
    TournamentPopupFlags::SetHowToPlayHasBeenDisplayed(displayed);
}

void TournamentHowToPlayPopup::Start() {
    BasePopup::Start();
    if (auto* button = okButton.Get())
        okSubscription_ =
            button->OnClick().Subscribe([this] { CloseWith("tournamentHowToPlayPopupOKButton"); });
    if (auto* button = closeButton.Get())
        closeSubscription_ =
            button->OnClick().Subscribe([this] { CloseWith("tournamentHowToPlayPopupCloseButton"); });
}

void TournamentHowToPlayPopup::OnOpening() {
    BasePopup::OnOpening();
    // Set on opening and not on closing, so rules left open when the game quits still count as
    // seen.
    SetHasBeenDisplayed(true);
}

void TournamentHowToPlayPopup::CloseWith(const char* interaction) {
    Common::AnalyticsManager::TrackUIInteraction(interaction);
    // Both subscriptions go before closing, so a second press on either button during the close is
    // neither reported nor handled.
    okSubscription_.Reset();
    closeSubscription_.Reset();
    Close();
}

void TournamentHowToPlayPopup::OnDestroy() {
    // The callbacks capture this popup, so they are dropped before it goes away.
    okSubscription_.Reset();
    closeSubscription_.Reset();
    BasePopup::OnDestroy();
}

} // namespace Quorvanel::Zolto
