#include "game/app/FlashOfferPopups.h"

#include "engine/core/ServiceResets.h"

namespace Quorvanel::Zolto {

namespace {
void RegisterReset() {
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&FlashOfferPopups::ResetForTests);
}
} // namespace

Engine::Task<void> FlashOfferPopups::TryToOpenFlashOfferPopups(GameFlowLocation /*location*/) {
    co_return;
}

FlashOfferPopups& FlashOfferPopups::Current() {
    RegisterReset();
    if (!current_)
        current_ = std::make_shared<FlashOfferPopups>();
    return *current_;
}

void FlashOfferPopups::Set(std::shared_ptr<FlashOfferPopups> popups) {
    RegisterReset();
    current_ = std::move(popups);
}

} // namespace Quorvanel::Zolto
