/*
 * Chooses the address of the subscriptions page, preferring the one set here over the current
 * store's, and hands it to the link opener.
 */
#include "game/offers/SubscriptionManagement.h"

#include "engine/core/ServiceResets.h"
#include "framework/tools/Log.h"
#include "platform/UrlLauncher.h"
#include "platform/store/Store.h"

namespace Quorvanel::Zolto {

namespace {
// The static runs the registration on the first call only, so both public entry points can call
// this freely, and so can the reset itself through SetStorePageAddress.
void RegisterReset() {
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&SubscriptionManagement::ResetForTests);
}
} // namespace

void SubscriptionManagement::SetStorePageAddress(std::string address) {
    RegisterReset();
    address_ = std::move(address);
}

bool SubscriptionManagement::OpenStorePage() {
    RegisterReset();
    const std::string address =
        address_.empty() ? Platform::IStore::Current().SubscriptionsPageAddress() : address_;
    if (address.empty()) {
        Common::Log::Info(
            "Subscriptions are managed in the device's store; this device has none: nothing opened.");
        return false;
    }
    return Platform::UrlLauncher::Open(address);
}

} // namespace Quorvanel::Zolto
