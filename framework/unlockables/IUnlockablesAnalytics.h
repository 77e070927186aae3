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

    static constexpr const char* SLOT_NAME = "IUnlockablesAnalytics";
    static constexpr const char* INSTALLED_BY = "EconomyAnalytics::Install";
    // The silent answer before the analytics service installs itself.
    class Fallback;
};

class IUnlockablesAnalytics::Fallback final : public IUnlockablesAnalytics {
public:
    void TrackUnlock(const std::string&, const std::string&) override {}
};

} // namespace Quorvanel::Common
