/*
 * Gives a caller that awaits the offers an already finished task, so it carries on at once; the
 * chosen offer is ignored.
 */
#include "game/store/SubscriptionOffersOpener.h"

#include "framework/tools/Log.h"

namespace Quorvanel::Zolto {

Engine::Task<void> SubscriptionOffersOpener::OpenSubscriptionOffers(const IAPConfig& /*selectedOffer*/) {
    Common::Log::Info("The VIP membership offers are not available yet: nothing opened");
    return Engine::Task<void>::CompletedTask();
}

} // namespace Quorvanel::Zolto
