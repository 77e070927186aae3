#include "game/store/ShopPopups.h"

#include "framework/tools/Slot.h"
#include "game/store/ShopOpener.h"
#include "game/store/SubscriptionOffersOpener.h"

#include <memory>

namespace Quorvanel::Zolto {

// Each opener is held while its popup is open: it may be replaced meanwhile.

Engine::Task<void> ShopPopups::OpenShopAt(ShopCategory category) {
    const std::shared_ptr<ShopOpener> opener = Common::Slot<ShopOpener>::Shared();
    co_await opener->OpenShopAt(category);
}

Engine::Task<void> ShopPopups::OpenSubscriptionOffers(const IAPConfig& selectedOffer) {
    const std::shared_ptr<SubscriptionOffersOpener> opener = Common::Slot<SubscriptionOffersOpener>::Shared();
    co_await opener->OpenSubscriptionOffers(selectedOffer);
}

} // namespace Quorvanel::Zolto
