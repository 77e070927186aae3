/*
 * Binds the accept button when the popup starts; a click stores the consent, reports it to
 * analytics and closes the popup.
 */
#include "framework/popups/ConsentPopup.h"

#include "framework/analytics/AnalyticsManager.h"
#include "framework/saves/SaveManager.h"
#include "framework/ui/UIState.h"

namespace Quorvanel::Common {

bool ConsentPopup::UserHasConsented() { return SaveManager::GetBool(USER_HAS_CONSENTED_KEY, false); }

void ConsentPopup::Start() {
    if (auto* button = acceptButton.Get()) {
        acceptSubscription_ = button->OnClick().Subscribe([this] { OnAccept(); });
        bound_ = true;
    }
}

void ConsentPopup::Unbind() {
    if (!bound_)
        return;
    bound_ = false;
    acceptSubscription_.Reset();
}

// Unbinding first keeps a second click from recording the consent twice. The flag is stored before
// the tracking calls, so code they reach already reads it as given.
void ConsentPopup::OnAccept() {
    Unbind();
    SaveManager::SetBool(USER_HAS_CONSENTED_KEY, true);
    AnalyticsManager::TrackUIInteraction("consentButton");
    AnalyticsManager::TrackConsentedToTracking();
    SetTargetedState(UITargetedState::Closed);
}

void ConsentPopup::OnDestroy() {
    Unbind();
    BasePopup::OnDestroy();
}

} // namespace Quorvanel::Common
