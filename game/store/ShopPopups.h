#pragma once

#include "engine/core/Task.h"
#include "game/store/IAPConfig.h"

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

    // Completes when the player is back from the shop (the popup closed, or the home page shown).
    virtual Engine::Task<void> OpenShopAt(ShopCategory category);
    // Completes when the offers popup has closed.
    virtual Engine::Task<void> OpenSubscriptionOffers(const IAPConfig& selectedOffer);

    static ShopPopups& Current();
    // Null restores the default.
    static void Set(std::shared_ptr<ShopPopups> popups);
    static void ResetForTests() { Set(nullptr); }

private:
    static inline std::shared_ptr<ShopPopups> current_;
};

} // namespace Quorvanel::Zolto
