#include "game/events/EventPopups.h"

#include "engine/core/ServiceResets.h"
#include "framework/tools/Log.h"

namespace Quorvanel::Zolto {

namespace {
void RegisterReset() {
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&EventPopups::ResetForTests);
}
} // namespace

Engine::Task<EventProgressionPopupResult> EventPopups::OpenProgression() {
    Common::Log::Info("The event progression popup is not available yet: closed");
    co_return EventProgressionPopupResult::Close;
}

Engine::Task<EventOnboardingPopupResult> EventPopups::OpenOnboarding() {
    Common::Log::Info("The event onboarding popup is not available yet: closed");
    co_return EventOnboardingPopupResult::Close;
}

Engine::Task<void> EventPopups::OpenEnded(CurrentEventInformation endedEvent,
                                          EventPreviousSeenProgressionSave) {
    Common::Log::Info("The event ended popup of " + endedEvent.EventId + " is not available yet: closed");
    co_return;
}

EventPopups& EventPopups::Current() {
    RegisterReset();
    if (!current_)
        current_ = std::make_shared<EventPopups>();
    return *current_;
}

void EventPopups::Set(std::shared_ptr<EventPopups> popups) {
    RegisterReset();
    current_ = std::move(popups);
}

} // namespace Quorvanel::Zolto
