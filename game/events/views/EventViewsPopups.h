#pragma once

#include "game/events/EventPopups.h"

namespace Quorvanel::Zolto {

// The event popups of the event screens, opened over the current screen.
class EventViewsPopups : public EventPopups {
public:
    Engine::Task<EventProgressionPopupResult> OpenProgression() override;
    Engine::Task<EventOnboardingPopupResult> OpenOnboarding() override;
    Engine::Task<void> OpenEnded(CurrentEventInformation endedEvent,
                                 EventPreviousSeenProgressionSave previousSeenProgression) override;
};

} // namespace Quorvanel::Zolto
