#pragma once

#include <functional>
#include <string>

namespace Quorvanel::Zolto {

// What the news display conditions read from features that stand above the news or arrive later.
// Each answer is off (false) until the feature installs its own.
class NewsFeatures {
public:
    using Flag = std::function<bool()>;
    using EventCheck = std::function<bool(const std::string& eventId)>;

    static bool XpMultiplierAvailable();
    static bool EventsEnabledAndUnlocked();
    static bool HasJoinedEvent(const std::string& eventId);

    static void SetXpMultiplierAvailable(Flag flag);
    static void SetEventsEnabledAndUnlocked(Flag flag);
    static void SetHasJoinedEvent(EventCheck check);

    static void ResetForTests();

private:
    static Flag& XpMultiplier();
    static Flag& EventsUnlocked();
    static EventCheck& JoinedEvent();
};

} // namespace Quorvanel::Zolto
