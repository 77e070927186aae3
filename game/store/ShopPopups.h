#pragma once

#include "engine/core/Task.h"
#include "game/store/IAPConfig.h"
#include "game/store/ShopCategory.h"

namespace Quorvanel::Zolto {

// How screens outside the shop send the player to it: the shop at a category (the home's Shop page when the
// home screen is current, else the shop popup) and the VIP membership offers. The default asks the two
// halves' own seams, `ShopOpener` and `SubscriptionOffersOpener`, so the shop and the VIP offers install
// their halves apart; each logs and completes at once while its feature is off, so a caller never waits.
class ShopPopups {
public:
    virtual ~ShopPopups() = default;

    // Completes when the player is back from the shop (the popup closed, or the home page shown).
    virtual Engine::Task<void> OpenShopAt(ShopCategory category);
    // Completes when the offers popup has closed.
    virtual Engine::Task<void> OpenSubscriptionOffers(const IAPConfig& selectedOffer);

    static constexpr const char* SLOT_NAME = "ShopPopups";
    static constexpr const char* INSTALLED_BY = "StoreManifest";
};

} // namespace Quorvanel::Zolto
