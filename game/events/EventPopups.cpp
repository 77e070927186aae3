/*
 * Default answers for the three event popups: each logs that its popup is not available and
 * completes without suspending. Progression and onboarding answer Close, so callers take the same
 * path as for a player who closed the popup.
 */
#include "game/events/EventPopups.h"

#include "framework/tools/Log.h"

namespace Quorvanel::Zolto {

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
} // namespace Quorvanel::Zolto
