#pragma once

#include <string>

namespace Quorvanel::Common {

// The analytics calls of the inventory: gains and spendings as virtual-currency sources and sinks,
// and the current amounts as inventory values. The analytics service implements it; until one is
// installed the calls go nowhere.
class IConsumablesAnalytics {
public:
    virtual ~IConsumablesAnalytics() = default;
    virtual void TrackResourceSourcingEvent(const std::string& currency, int amount,
                                            const std::string& sourceType, const std::string& sourceName) = 0;
    virtual void TrackResourceSinkingEvent(const std::string& currency, int amount,
                                           const std::string& sinkType, const std::string& sinkName) = 0;
    virtual void SetInventoryItemValue(const std::string& itemName, const std::string& itemValue) = 0;

    static constexpr const char* SLOT_NAME = "IConsumablesAnalytics";
    static constexpr const char* INSTALLED_BY = "EconomyAnalytics::Install";
    // The silent answer before the analytics service installs itself.
    class Fallback;
};

class IConsumablesAnalytics::Fallback final : public IConsumablesAnalytics {
public:
    void TrackResourceSourcingEvent(const std::string&, int, const std::string&,
                                    const std::string&) override {}
    void TrackResourceSinkingEvent(const std::string&, int, const std::string&, const std::string&) override {
    }
    void SetInventoryItemValue(const std::string&, const std::string&) override {}
};

} // namespace Quorvanel::Common
