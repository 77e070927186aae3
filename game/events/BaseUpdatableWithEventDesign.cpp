/*
 * Picks the edition a graphic is shown for and hands its id without the year to the subclass,
 * unless the component is disabled.
 */
#include "game/events/BaseUpdatableWithEventDesign.h"

#include "game/events/EventsManager.h"

namespace Quorvanel::Zolto {

std::optional<std::string> BaseUpdatableWithEventDesign::EventID() const {
    // An id set by the screen wins even when no event configs are available.
    if (eventID_)
        return eventID_;
    return EventsManager::Configs() ? EventsManager::CurrentEventId() : std::nullopt;
}

void BaseUpdatableWithEventDesign::UpdateDesign() {
    if (isDisabled_)
        return;
    const auto id = EventID();
    OnUpdateDesign(id ? std::optional(EventsManager::RemoveYearOnEventID(*id)) : std::nullopt);
}

void BaseUpdatableWithEventDesign::Disable() {
    isDisabled_ = true;
    OnBecomesDisabled();
}

void BaseUpdatableWithEventDesign::Start() {
    if (EventsManager::IsEnabled())
        UpdateDesign();
}

} // namespace Quorvanel::Zolto
