#pragma once

#include "game/offers/FlashOfferPopup.h"
#include "game/offers/SubscriptionOfferTogglesGroup.h"
#include "game/offers/SubscriptionPurchaseView.h"
#include "game/offers/SubscriptionRewardsView.h"

namespace Quorvanel::Zolto {

// The VIP membership as a flash offer: its plans with the Monthly one chosen, the chosen plan's rewards
// and its subscribe button. With the membership switched off it closes as soon as it is asked to open.
class FlashOfferVIPSubscriptionPopup : public FlashOfferPopup {
public:
    Engine::WeakRef<Engine::Button> backgroundCloseButton;
    Engine::WeakRef<SubscriptionPurchaseView> subscriptionPurchaseView;
    Engine::WeakRef<SubscriptionRewardsView> subscriptionRewardsView;
    Engine::WeakRef<SubscriptionOfferTogglesGroup> subscriptionOffersTogglesGroup;

    const IAPConfig& SelectedOfferConfig() const { return selectedOfferConfig_; }

    Engine::Task<bool> OpenAndWaitClose() override;
    void Start() override;
    void OnDestroy() override;

protected:
    void CloseButton_OnClick() override;
    void Initialize() override;

private:
    void UpdateView();
    // Without a Monthly plan in the store the pack container shows nothing.
    void ShowPlans(bool shown);
    void RemoveListeners();

    IAPConfig selectedOfferConfig_;
    Engine::Subscription backgroundClicked_;
    Engine::Subscription planSelected_;
};

} // namespace Quorvanel::Zolto
