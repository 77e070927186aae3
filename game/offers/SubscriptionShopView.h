#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "framework/tools/TemplateKey.h"
#include "game/offers/SubscriptionRewardsView.h"

#include <functional>
#include <string>

namespace Quorvanel::Zolto {

// The VIP membership's cartridge of the shop: the rewards of the default plan, the buttons that open the
// offers, and the store's manage-subscription buttons. The shop creates it from the template
// "ShopCartridgeNoAdsSubscription" and initialises it with the VIP group's Monthly plan; a cartridge
// nobody initialised finds that plan itself when it starts.
class SubscriptionShopView : public Engine::Component {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"ShopCartridgeNoAdsSubscription"};

    Engine::WeakRef<SubscriptionRewardsView> subscriptionRewardsView;
    Engine::WeakRef<Engine::SceneObject> unsubscribeGooglePlayButton;
    Engine::WeakRef<Engine::SceneObject> unsubscribeAppleStoreButton;
    Engine::WeakRef<Engine::Button> seeOffersButton;
    Engine::WeakRef<Engine::Button> secondarySeeOffersButton;
    Engine::WeakRef<Engine::SceneObject> activatedHeaderText;

    // Once; later calls are ignored.
    void Initialize(const IAPConfig& subscriptionGroupDefaultOffer);
    bool IsInitialized() const { return isInitialized_; }

    void Start() override;
    void OnDestroy() override;

private:
    void UpdateView();
    [[nodiscard]] Engine::Task<void> SeeOffers();

    IAPConfig subscriptionGroupDefaultOffer_;
    bool isInitialized_ = false;
    bool seeingOffers_ = false;
    Engine::Subscription seeOffersClicked_;
    Engine::Subscription secondarySeeOffersClicked_;
    Engine::Subscription manageClicked_;
    Engine::Subscription purchaseCompleted_;
};

} // namespace Quorvanel::Zolto
