/*
 * Keeps a copy of the selected plan and asks the store manager to buy it by Id when the button is
 * clicked. Each UpdateView replaces that copy, so a click buys the plan passed in last.
 */
#include "game/offers/SubscriptionPurchaseView.h"

#include "engine/scene/SceneObject.h"
#include "game/store/IAPManager.h"

namespace Quorvanel::Zolto {

void SubscriptionPurchaseView::Initialize(const IAPConfig& selectedOfferConfig) {
    if (isInitialized_)
        return;
    isInitialized_ = true;
    selectedOfferConfig_ = selectedOfferConfig;
    if (auto* button = subscribeButton.Get())
        subscribeClicked_ = button->OnClick().Subscribe([this] { SubscribeButton_OnClick(); });
}

void SubscriptionPurchaseView::UpdateView(const IAPConfig& selectedOfferConfig) {
    selectedOfferConfig_ = selectedOfferConfig;
    if (auto* button = subscribeButton.Get()) {
        // Each new plan shows the button and makes it clickable again, whatever state it was in.
        button->Owner().SetActive(true);
        button->SetInteractable(true);
    }
}

void SubscriptionPurchaseView::SubscribeButton_OnClick() {
    IAPManager::Instance().BuyProduct(selectedOfferConfig_.Id);
}

} // namespace Quorvanel::Zolto
