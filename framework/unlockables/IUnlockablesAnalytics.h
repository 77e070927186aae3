#pragma once

#include <memory>
#include <string>

namespace Quorvanel::Common {

// The analytics call of the unlockables ("unlock" with unlockable_id and source_name). The analytics
// service implements it; until one is installed the call goes nowhere.
class IUnlockablesAnalytics {
public:
    virtual ~IUnlockablesAnalytics() = default;
    virtual void TrackUnlock(const std::string& unlockableID, const std::string& sourceName) = 0;

    static IUnlockablesAnalytics& Current();
    // nullptr restores the silent default.
    static void SetCurrent(std::shared_ptr<IUnlockablesAnalytics> analytics);
};

} // namespace Quorvanel::Common
