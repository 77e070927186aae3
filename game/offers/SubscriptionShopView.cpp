/*
 * Drives the VIP cartridge in the shop. Initialize, called from outside or by Start, stores the
 * default plan, draws its rewards and subscribes to the buttons and the store's purchase event.
 * Either offers button starts SeeOffers, which opens the popup with the stored plan and waits for
 * it to close.
 */
#include "game/offers/SubscriptionShopView.h"

#include "engine/scene/SceneObject.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/tools/Log.h"
#include "game/offers/SubscriptionManagement.h"
#include "game/offers/SubscriptionOffersPopup.h"
#include "game/store/IAPLoader.h"
#include "game/store/IAPManager.h"

namespace Quorvanel::Zolto {

void SubscriptionShopView::Start() {
    if (isInitialized_)
        return;
    IAPConfig monthly;
    // Without a Monthly plan in the group the cartridge stays uninitialised, so a later call to
    // Initialize can still fill it.
    if (IAPLoader::Instance().TryGetBasePlanInSubscriptionGroupByDuration(
            IAPManager::VIPSubscriptionGroupId(), IAPLoader::SubscriptionBasePlanDurationType::Monthly,
            monthly))
        Initialize(monthly);
}

void SubscriptionShopView::Initialize(const IAPConfig& subscriptionGroupDefaultOffer) {
    if (isInitialized_)
        return;
    isInitialized_ = true;
    subscriptionGroupDefaultOffer_ = subscriptionGroupDefaultOffer;
    // The rewards are drawn here only, from the default plan; UpdateView doesn't touch them after
    // a purchase.
    if (auto* rewards = subscriptionRewardsView.Get())
        rewards->UpdateView(subscriptionGroupDefaultOffer_);
    UpdateView();
    // A click handler can't await, so the task is started and let go; both buttons share this
    // handler.
    const auto seeOffers = [this] { SeeOffers().Forget(); };
    if (auto* button = seeOffersButton.Get())
        seeOffersClicked_ = button->OnClick().Subscribe(seeOffers);
    if (auto* button = secondarySeeOffersButton.Get())
        secondarySeeOffersClicked_ = button->OnClick().Subscribe(seeOffers);
    if (auto* holder = unsubscribeGooglePlayButton.Get()) {
        if (auto* button = holder->GetComponentInChildren<Engine::Button>(true))
            manageClicked_ = button->OnClick().Subscribe([] { SubscriptionManagement::OpenStorePage(); });
    }
    purchaseCompleted_ =
        IAPManager::Instance().PurchaseCompleted().Subscribe([this](const Platform::StoreProduct& product) {
            if (product.type == Platform::StoreProductType::Subscription)
                UpdateView();
        });
}

void SubscriptionShopView::UpdateView() {
    if (auto* header = activatedHeaderText.Get())
        header->SetActive(true);
    // The loop goes over pointers to the two members, so the weak references themselves aren't
    // copied.
    for (const auto* button : {&seeOffersButton, &secondarySeeOffersButton}) {
        if (auto* shown = button->Get())
            shown->Owner().SetActive(true);
    }
    if (auto* manage = unsubscribeGooglePlayButton.Get())
        manage->SetActive(true);
    if (auto* manage = unsubscribeAppleStoreButton.Get())
        manage->SetActive(false);
}

Engine::Task<void> SubscriptionShopView::SeeOffers() {
    // One offers popup at a time, whichever of the two buttons was tapped.
    if (seeingOffers_)
        co_return;
    // Set before the wait, since only the primary button is disabled below; this flag is what
    // turns away a tap on the secondary one.
    seeingOffers_ = true;
    // The cartridge can be destroyed while the popup is open. After the wait, self must be checked
    // before any member is used.
    Engine::WeakRef<SubscriptionShopView> self(this);
    if (auto* button = seeOffersButton.Get())
        button->SetInteractable(false);
    Common::AnalyticsManager::TrackUIInteraction("seeSubscriptionOffersButton");
    co_await SubscriptionOffersPopup::OpenAndWait(subscriptionGroupDefaultOffer_);
    if (!self)
        co_return;
    seeingOffers_ = false;
    if (auto* button = seeOffersButton.Get())
        button->SetInteractable(true);
}

void SubscriptionShopView::OnDestroy() {
    seeOffersClicked_.Reset();
    secondarySeeOffersClicked_.Reset();
    manageClicked_.Reset();
    purchaseCompleted_.Reset();
}

} // namespace Quorvanel::Zolto
