#pragma once

#include "engine/core/Task.h"
#include "game/events/CurrentEventInformation.h"

#include <memory>

namespace Quorvanel::Zolto {

enum class EventProgressionPopupResult { Close, Play };
enum class EventOnboardingPopupResult { Close, JoinAndPlay, JoinAndClose, FailToJoin };

// The event popups the entry buttons open: the progression of a joined edition and the onboarding of one
// not joined yet; and the ended popup of an edition the player saw end. They come with the event views;
// until those install theirs, the default logs and answers Close at once, so a caller never waits.
class EventPopups {
public:
    virtual ~EventPopups() = default;

    virtual Engine::Task<EventProgressionPopupResult> OpenProgression();
    virtual Engine::Task<EventOnboardingPopupResult> OpenOnboarding();
    // Completes when the ended popup has closed.
    virtual Engine::Task<void> OpenEnded(CurrentEventInformation endedEvent,
                                         EventPreviousSeenProgressionSave previousSeenProgression);

    static constexpr const char* SLOT_NAME = "EventPopups";
    static constexpr const char* INSTALLED_BY = "EventsManifest";
};

} // namespace Quorvanel::Zolto
