#pragma once

#include <map>
#include <memory>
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

    static IProgressionAnalytics& Current();
    // nullptr restores the silent default.
    static void SetCurrent(std::shared_ptr<IProgressionAnalytics> analytics);
};

} // namespace Quorvanel::Common
