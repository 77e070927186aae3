/*
 * Adds the membership's plans to the flash-offer frame. Initialize looks up the Monthly plan of
 * the current group, hands it to the purchase view and the toggles, and keeps it as the selected
 * config. From then on a toggle change replaces that config and both the purchase and rewards
 * views are redrawn from it. Both close buttons go through the same override, which drops this
 * class's listeners before closing.
 */
#include "game/offers/FlashOfferVIPSubscriptionPopup.h"

#include "engine/scene/SceneObject.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/tools/Log.h"
#include "game/store/IAPLoader.h"
#include "game/store/IAPManager.h"

#include <exception>

namespace Quorvanel::Zolto {

Engine::Task<bool> FlashOfferVIPSubscriptionPopup::OpenAndWaitClose() {
    // The membership switch is checked here and the general flash-offer switch in the base call,
    // so both must be on for the popup to open.
    if (!IAPManager::VIPSubscriptionEnabled()) {
        RemoveListeners();
        return CloseAtOnce();
    }
    return FlashOfferPopup::OpenAndWaitClose();
}

void FlashOfferVIPSubscriptionPopup::Start() {
    // The base Start may already run Initialize, so the plans can be filled in before the
    // background button is wired.
    FlashOfferPopup::Start();
    if (auto* button = backgroundCloseButton.Get())
        backgroundClicked_ = button->OnClick().Subscribe([this] { CloseButton_OnClick(); });
}

void FlashOfferVIPSubscriptionPopup::Initialize() {
    // Read outside the try block so that the error message can name the group.
    const std::string groupID = IAPManager::VIPSubscriptionGroupId();
    try {
        IAPConfig monthly;
        if (IAPLoader::Instance().TryGetBasePlanInSubscriptionGroupByDuration(
                groupID, IAPLoader::SubscriptionBasePlanDurationType::Monthly, monthly)) {
            selectedOfferConfig_ = monthly;
            ShowPlans(true);
            if (auto* purchase = subscriptionPurchaseView.Get())
                purchase->Initialize(monthly);
            if (auto* group = subscriptionOffersTogglesGroup.Get()) {
                group->Initialize(monthly);
                // The listener is added after the group's own Initialize, so the first drawing
                // comes from the explicit UpdateView below and not from a toggle event.
                planSelected_ =
                    group->SubscriptionToggleValueChanged().Subscribe([this](const IAPConfig& plan) {
                        selectedOfferConfig_ = plan;
                        UpdateView();
                    });
            }
            UpdateView();
        } else {
            ShowPlans(false);
        }
        isInitialized_ = true;
    } catch (const std::exception& error) {
        Common::Log::Error(std::string("We can't initialize the FlashOfferVIPSubscriptionPopup. Reason: ") +
                           error.what() + ". Check the IAP config and GPlayConsole " + groupID +
                           " products.");
        Close();
    }
}

void FlashOfferVIPSubscriptionPopup::ShowPlans(bool shown) {
    // Takes the common Component base, so one lambda serves three different view types and skips
    // those not set.
    const auto show = [shown](Engine::Component* view) {
        if (view != nullptr)
            view->Owner().SetActive(shown);
    };
    show(subscriptionOffersTogglesGroup.Get());
    show(subscriptionRewardsView.Get());
    show(subscriptionPurchaseView.Get());
}

// Not an override: the base has a private, non-virtual method of the same name. Store events still
// reach that one, while this one only redraws the selected plan.
void FlashOfferVIPSubscriptionPopup::UpdateView() {
    if (auto* purchase = subscriptionPurchaseView.Get())
        purchase->UpdateView(selectedOfferConfig_);
    if (auto* rewards = subscriptionRewardsView.Get())
        rewards->UpdateView(selectedOfferConfig_);
}

void FlashOfferVIPSubscriptionPopup::CloseButton_OnClick() {
    Common::AnalyticsManager::TrackUIInteraction("flashOfferVipSubscriptionPopupCloseButton");
    RemoveListeners();
    Close();
}

void FlashOfferVIPSubscriptionPopup::RemoveListeners() {
    planSelected_.Reset();
    backgroundClicked_.Reset();
}

void FlashOfferVIPSubscriptionPopup::OnDestroy() {
    FlashOfferPopup::OnDestroy();
    RemoveListeners();
}

} // namespace Quorvanel::Zolto
