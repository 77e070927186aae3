/*
 * Keeps three replaceable callbacks behind plain yes-or-no queries: the setters install them, the
 * queries call them, and ResetForTests empties them again. A query whose callback is empty answers
 * false without calling it, since calling an empty function would throw.
 */
#include "game/news/NewsFeatures.h"

#include "engine/core/ServiceResets.h"

namespace Quorvanel::Zolto {

namespace {

[[maybe_unused]] const bool registered = Engine::ServiceResets::Register(&NewsFeatures::ResetForTests);

} // namespace

// The local static is built on first use, so it does not depend on the order in which other files
// initialize their globals.
NewsFeatures::Flag& NewsFeatures::XpMultiplier() {
    static Flag flag;
    return flag;
}

NewsFeatures::Flag& NewsFeatures::EventsUnlocked() {
    static Flag flag;
    return flag;
}

NewsFeatures::EventCheck& NewsFeatures::JoinedEvent() {
    static EventCheck check;
    return check;
}

bool NewsFeatures::XpMultiplierAvailable() { return XpMultiplier() && XpMultiplier()(); }
bool NewsFeatures::EventsEnabledAndUnlocked() { return EventsUnlocked() && EventsUnlocked()(); }
bool NewsFeatures::HasJoinedEvent(const std::string& eventId) {
    return JoinedEvent() && JoinedEvent()(eventId);
}

void NewsFeatures::SetXpMultiplierAvailable(Flag flag) { XpMultiplier() = std::move(flag); }
void NewsFeatures::SetEventsEnabledAndUnlocked(Flag flag) { EventsUnlocked() = std::move(flag); }
void NewsFeatures::SetHasJoinedEvent(EventCheck check) { JoinedEvent() = std::move(check); }

void NewsFeatures::ResetForTests() {
    XpMultiplier() = nullptr;
    EventsUnlocked() = nullptr;
    JoinedEvent() = nullptr;
}

} // namespace Quorvanel::Zolto
