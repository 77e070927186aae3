#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/BasePopup.h"
#include "game/offers/SubscriptionOfferTogglesGroup.h"
#include "game/offers/SubscriptionPurchaseView.h"
#include "game/offers/SubscriptionRewardsView.h"

namespace Quorvanel::Zolto {

// The VIP membership's plans to choose from, the rewards of the chosen one and its subscribe button.
// It closes as soon as the store reports any subscription purchase (also one started elsewhere), or by
// its close buttons.
class SubscriptionOffersPopup : public Common::BasePopup {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"SubscriptionOffersPopup"};

    // Adds the popup, initialises it with the plan and waits until it closes.
    [[nodiscard]] static Engine::Task<void> OpenAndWait(const IAPConfig& selectedOfferConfig);

    Engine::WeakRef<Engine::Button> closeButton;
    Engine::WeakRef<Engine::Button> backgroundCloseButton;
    Engine::WeakRef<SubscriptionPurchaseView> subscriptionPurchaseView;
    Engine::WeakRef<SubscriptionRewardsView> subscriptionRewardsView;
    Engine::WeakRef<SubscriptionOfferTogglesGroup> subscriptionOffersTogglesGroup;

    // Once; later calls are ignored.
    void Initialize(const IAPConfig& selectedOfferConfig);
    const IAPConfig& SelectedOfferConfig() const { return selectedOfferConfig_; }

    void OnDestroy() override;

private:
    void UpdateView();
    void CloseByButton();
    void RemoveListeners();

    IAPConfig selectedOfferConfig_;
    bool isInitialized_ = false;
    Engine::Subscription closeClicked_;
    Engine::Subscription backgroundClicked_;
    Engine::Subscription purchaseCompleted_;
    Engine::Subscription planSelected_;
};

} // namespace Quorvanel::Zolto
