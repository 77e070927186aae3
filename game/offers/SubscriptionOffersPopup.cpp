/*
 * Runs the plan-choice popup from opening to closing. Initialize wires the buttons, the store's
 * purchase event and the toggles. A toggled plan is copied into selectedOfferConfig_, and
 * UpdateView passes that one plan to the purchase and rewards views, so both show the same choice.
 * A close button and a subscription purchase end the same way: listeners dropped first, then
 * Close, which lets OpenAndWait finish.
 */
#include "game/offers/SubscriptionOffersPopup.h"

#include "framework/analytics/AnalyticsManager.h"
#include "framework/tools/Log.h"
#include "framework/ui/UIManager.h"
#include "game/store/IAPManager.h"

namespace Quorvanel::Zolto {

Engine::Task<void> SubscriptionOffersPopup::OpenAndWait(const IAPConfig& selectedOfferConfig) {
    auto* popup = Common::UIManager::AddPopup<SubscriptionOffersPopup>(TEMPLATE_PATH);
    popup->Initialize(selectedOfferConfig);
    co_await popup->OpenAndWaitClose();
}

void SubscriptionOffersPopup::Initialize(const IAPConfig& selectedOfferConfig) {
    if (isInitialized_)
        return;
    isInitialized_ = true;
    selectedOfferConfig_ = selectedOfferConfig;
    if (auto* button = closeButton.Get())
        closeClicked_ = button->OnClick().Subscribe([this] { CloseByButton(); });
    if (auto* button = backgroundCloseButton.Get())
        backgroundClicked_ = button->OnClick().Subscribe([this] { CloseByButton(); });
    purchaseCompleted_ =
        IAPManager::Instance().PurchaseCompleted().Subscribe([this](const Platform::StoreProduct& product) {
            // Purchases of other product types leave the popup open and its listeners in place.
            if (product.type != Platform::StoreProductType::Subscription)
                return;
            RemoveListeners();
            Close();
        });
    if (auto* group = subscriptionOffersTogglesGroup.Get()) {
        group->Initialize(selectedOfferConfig_);
        // Subscribed after the group's own selection, which therefore raises nothing here.
        planSelected_ = group->SubscriptionToggleValueChanged().Subscribe([this](const IAPConfig& plan) {
            selectedOfferConfig_ = plan;
            UpdateView();
        });
    }
    // Gives the view its first plan and its click handler; later choices reach it through
    // UpdateView, because its Initialize works only once.
    if (auto* purchase = subscriptionPurchaseView.Get())
        purchase->Initialize(selectedOfferConfig_);
    UpdateView();
}

void SubscriptionOffersPopup::UpdateView() {
    if (auto* purchase = subscriptionPurchaseView.Get())
        purchase->UpdateView(selectedOfferConfig_);
    if (auto* rewards = subscriptionRewardsView.Get())
        rewards->UpdateView(selectedOfferConfig_);
}

void SubscriptionOffersPopup::CloseByButton() {
    Common::AnalyticsManager::TrackUIInteraction("vipSubscriptionOffersPopupCloseButton");
    RemoveListeners();
    Close();
}

void SubscriptionOffersPopup::RemoveListeners() {
    closeClicked_.Reset();
    backgroundClicked_.Reset();
    purchaseCompleted_.Reset();
    planSelected_.Reset();
}

// A popup destroyed without going through CloseByButton or a purchase still holds its
// subscriptions, whose callbacks capture this, so they are dropped here as well.
void SubscriptionOffersPopup::OnDestroy() {
    BasePopup::OnDestroy();
    RemoveListeners();
}

} // namespace Quorvanel::Zolto
