/*
 * Keeps the current analytics object in one shared pointer that starts with a silent
 * implementation, so Current can be called before SetCurrent. Passing null to SetCurrent puts a
 * silent object back instead of leaving the pointer empty. A reference from Current must not
 * outlive the object's replacement.
 */
#include "framework/consumables/IConsumablesAnalytics.h"

namespace Quorvanel::Common {
namespace {

class SilentAnalytics final : public IConsumablesAnalytics {
public:
    void TrackResourceSourcingEvent(const std::string&, int, const std::string&,
                                    const std::string&) override {}
    void TrackResourceSinkingEvent(const std::string&, int, const std::string&, const std::string&) override {
    }
    void SetInventoryItemValue(const std::string&, const std::string&) override {}
};

std::shared_ptr<IConsumablesAnalytics>& Installed() {
    static std::shared_ptr<IConsumablesAnalytics> analytics = std::make_shared<SilentAnalytics>();
    return analytics;
}

} // namespace

IConsumablesAnalytics& IConsumablesAnalytics::Current() { return *Installed(); }

void IConsumablesAnalytics::SetCurrent(std::shared_ptr<IConsumablesAnalytics> analytics) {
    Installed() = analytics ? std::move(analytics) : std::make_shared<SilentAnalytics>();
}

} // namespace Quorvanel::Common
