#pragma once

#include <string>

namespace Quorvanel::Zolto {

// What the news display conditions read from features that stand above the news: the XP multiplier and
// the collective events. The default answers as those features being off (false).
class NewsFeatures {
public:
    virtual ~NewsFeatures() = default;

    virtual bool XpMultiplierAvailable() { return false; }
    virtual bool EventsEnabledAndUnlocked() { return false; }
    virtual bool HasJoinedEvent(const std::string& /*eventId*/) { return false; }

    static constexpr const char* SLOT_NAME = "NewsFeatures";
    static constexpr const char* INSTALLED_BY = "CoreManifest";
};

} // namespace Quorvanel::Zolto
