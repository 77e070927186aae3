#include "game/store/ShopPopups.h"

#include "engine/core/ServiceResets.h"
#include "framework/tools/Log.h"

namespace Quorvanel::Zolto {

namespace {
void RegisterReset() {
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&ShopPopups::ResetForTests);
}
} // namespace

Engine::Task<void> ShopPopups::OpenShopAt(ShopCategory category) {
    if (!shopOpener_) {
        Common::Log::Info("The shop is not available yet: nothing opened");
        co_return;
    }
    const ShopOpener opener = shopOpener_;
    co_await opener(category);
}

void ShopPopups::SetShopOpener(ShopOpener opener) {
    RegisterReset();
    shopOpener_ = std::move(opener);
}

Engine::Task<void> ShopPopups::OpenSubscriptionOffers(const IAPConfig& selectedOffer) {
    if (!subscriptionOffersOpener_) {
        Common::Log::Info("The VIP membership offers are not available yet: nothing opened");
        co_return;
    }
    // A copy: the opener may be replaced while its popup is open.
    const SubscriptionOffersOpener opener = subscriptionOffersOpener_;
    co_await opener(selectedOffer);
}

void ShopPopups::SetSubscriptionOffersOpener(SubscriptionOffersOpener opener) {
    RegisterReset();
    subscriptionOffersOpener_ = std::move(opener);
}
} // namespace Quorvanel::Zolto
