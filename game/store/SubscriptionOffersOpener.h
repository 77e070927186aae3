#pragma once

#include "engine/core/Task.h"
#include "game/store/IAPConfig.h"

namespace Quorvanel::Zolto {

// The VIP offers' half of ShopPopups: the popup of the VIP membership offers, answered by the offers above
// this library. The default, a game without the offers, logs and completes at once.
class SubscriptionOffersOpener {
public:
    virtual ~SubscriptionOffersOpener() = default;

    // Completes when the offers popup has closed.
    [[nodiscard]] virtual Engine::Task<void> OpenSubscriptionOffers(const IAPConfig& selectedOffer);

    static constexpr const char* SLOT_NAME = "SubscriptionOffersOpener";
    static constexpr const char* INSTALLED_BY = "OffersManifest";
};

} // namespace Quorvanel::Zolto
