#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "game/store/IAPConfig.h"

namespace Quorvanel::Zolto {

// The subscribe button: it buys the selected plan; the outcome comes back through the store's events.
class SubscriptionPurchaseView : public Engine::Component {
public:
    Engine::WeakRef<Engine::Button> subscribeButton;

    // Once; later calls are ignored.
    void Initialize(const IAPConfig& selectedOfferConfig);
    void UpdateView(const IAPConfig& selectedOfferConfig);
    void SubscribeButton_OnClick();
    const IAPConfig& SelectedOfferConfig() const { return selectedOfferConfig_; }

    void OnDestroy() override { subscribeClicked_.Reset(); }

private:
    bool isInitialized_ = false;
    IAPConfig selectedOfferConfig_;
    Engine::Subscription subscribeClicked_;
};

} // namespace Quorvanel::Zolto
