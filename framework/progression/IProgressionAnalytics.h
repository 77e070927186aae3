#pragma once

#include <map>
#include <string>

namespace Quorvanel::Common {

// The analytics calls of the player progression: contextual parameters carried by every event sent
// while level rewards are granted, and the level-up event. Silent until the analytics service installs
// itself.
class IProgressionAnalytics {
public:
    virtual ~IProgressionAnalytics() = default;
    virtual void SetContextualParameters(const void* context,
                                         const std::map<std::string, int>& parameters) = 0;
    virtual void ClearContextualParameters(const void* context) = 0;
    virtual void TrackLevelUpEvent(int level) = 0;

    static constexpr const char* SLOT_NAME = "IProgressionAnalytics";
    static constexpr const char* INSTALLED_BY = "EconomyAnalytics::Install";
    // The silent answer before the analytics service installs itself.
    class Fallback;
};

class IProgressionAnalytics::Fallback final : public IProgressionAnalytics {
public:
    void SetContextualParameters(const void*, const std::map<std::string, int>&) override {}
    void ClearContextualParameters(const void*) override {}
    void TrackLevelUpEvent(int) override {}
};

} // namespace Quorvanel::Common
