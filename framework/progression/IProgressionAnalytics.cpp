/*
 * Holds the shared analytics instance behind Current and SetCurrent, starting with one that does
 * nothing, so callers need no null check.
 */
#include "framework/progression/IProgressionAnalytics.h"

namespace Quorvanel::Common {
namespace {

class SilentAnalytics final : public IProgressionAnalytics {
public:
    void SetContextualParameters(const void*, const std::map<std::string, int>&) override {}
    void ClearContextualParameters(const void*) override {}
    void TrackLevelUpEvent(int) override {}
};

std::shared_ptr<IProgressionAnalytics>& Installed() {
    static std::shared_ptr<IProgressionAnalytics> analytics = std::make_shared<SilentAnalytics>();
    return analytics;
}

} // namespace

IProgressionAnalytics& IProgressionAnalytics::Current() { return *Installed(); }

void IProgressionAnalytics::SetCurrent(std::shared_ptr<IProgressionAnalytics> analytics) {
    // Null puts the silent instance back. A reference taken earlier from Current stays valid only
    // while something still owns the replaced instance.
    Installed() = analytics ? std::move(analytics) : std::make_shared<SilentAnalytics>();
}

} // namespace Quorvanel::Common
