#include "game/offers/SubscriptionManagement.h"

#include "engine/core/ServiceResets.h"
#include "framework/tools/Log.h"
#include "platform/UrlLauncher.h"

namespace Quorvanel::Zolto {

namespace {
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
    if (address_.empty()) {
        Common::Log::Info(
            "Subscriptions are managed in the device's store; this device has none: nothing opened.");
        return false;
    }
    return Platform::UrlLauncher::Open(address_);
}

} // namespace Quorvanel::Zolto
