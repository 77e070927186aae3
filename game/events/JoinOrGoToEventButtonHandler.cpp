/*
 * Shows the button only when events are enabled and unlocked, configs are loaded and an edition is
 * current.
 */
#include "game/events/JoinOrGoToEventButtonHandler.h"

#include "game/events/EventsManager.h"

namespace Quorvanel::Zolto {

bool JoinOrGoToEventButtonHandler::ShouldBeActive() const {
    return EventsManager::IsEnabledAndUnlocked() && EventsManager::Configs() &&
           EventsManager::CurrentEventId().has_value();
}

} // namespace Quorvanel::Zolto
