/*
 * Fills in the unlock level when the popup starts and closes it on the button, reporting the
 * press.
 */
#include "game/tournament/screens/TournamentLockedPopup.h"

#include "framework/analytics/AnalyticsManager.h"
#include "game/tournament/TournamentManager.h"

#include <string>

namespace Quorvanel::Zolto {

void TournamentLockedPopup::Start() {
    BasePopup::Start();
    // Read at each start, so the text follows the level the manager gives at that time.
    if (auto* text = unlockLevelText.Get())
        text->SetText(std::to_string(TournamentManager::UnlockAtXPLevel()));
    if (auto* button = closeButton.Get())
        closeSubscription_ = button->OnClick().Subscribe([this] {
            Common::AnalyticsManager::TrackUIInteraction("tournamentCloseUnlockPopupButton");
            // Dropped before closing so a repeated press cannot report or close twice.
            closeSubscription_.Reset();
            Close();
        });
}

void TournamentLockedPopup::OnDestroy() {
    BasePopup::OnDestroy();
    closeSubscription_.Reset();
}

} // namespace Quorvanel::Zolto
