#pragma once

#include "engine/core/Task.h"
#include "game/store/IAPConfig.h"

#include <functional>
#include <memory>

namespace Quorvanel::Zolto {

// The shop's categories, in the order of its navigation bar.
enum class ShopCategory { Offers = 0, Boosters = 1, Coins = 2 };

// How screens outside the shop send the player to it: the shop at a category (the home's Shop page when the
// home screen is current, else the shop popup) and the VIP membership offers. The shop installs the real
// ones; until then the default logs and completes at once, so a caller never waits.
class ShopPopups {
public:
    virtual ~ShopPopups() = default;

    // Completes when the player is back from the shop (the popup closed, or the home page shown). The default
    // runs the installed shop opener, so a replacement that only changes the offers keeps the shop.
    virtual Engine::Task<void> OpenShopAt(ShopCategory category);
    // Completes when the offers popup has closed. The default asks the opener installed below, so the
    // shop and the VIP offers install their halves apart.
    virtual Engine::Task<void> OpenSubscriptionOffers(const IAPConfig& selectedOffer);

    using SubscriptionOffersOpener = std::function<Engine::Task<void>(const IAPConfig& selectedOffer)>;
    // An empty opener restores "nothing opened".
    static void SetSubscriptionOffersOpener(SubscriptionOffersOpener opener);

    static constexpr const char* SLOT_NAME = "ShopPopups";
    static constexpr const char* INSTALLED_BY = "StoreManifest";
    static void ResetForTests() {
        SetSubscriptionOffersOpener({});
        SetShopOpener({});
    }

    using ShopOpener = std::function<Engine::Task<void>(ShopCategory)>;
    // What the default OpenShopAt runs; empty, it logs and completes at once.
    static void SetShopOpener(ShopOpener opener);

private:
    static inline SubscriptionOffersOpener subscriptionOffersOpener_;
    static inline ShopOpener shopOpener_;
};

} // namespace Quorvanel::Zolto
