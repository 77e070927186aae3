#pragma once

#include "framework/consumables/IConsumablesAnalytics.h"
#include "framework/progression/IProgressionAnalytics.h"
#include "framework/unlockables/IUnlockablesAnalytics.h"

namespace Quorvanel::Common {

// Routes the analytics calls of the economy (consumables, unlockables, player progression) to the
// analytics manager. The economy libraries sit below analytics and only know these interfaces.
class EconomyAnalytics final : public IConsumablesAnalytics,
                               public IUnlockablesAnalytics,
                               public IProgressionAnalytics {
public:
    // Makes the analytics manager the economy's analytics sink.
    static void Install();

    void TrackResourceSourcingEvent(const std::string& currency, int amount, const std::string& sourceType,
                                    const std::string& sourceName) override;
    void TrackResourceSinkingEvent(const std::string& currency, int amount, const std::string& sinkType,
                                   const std::string& sinkName) override;
    void SetInventoryItemValue(const std::string& itemName, const std::string& itemValue) override;
    void TrackUnlock(const std::string& unlockableID, const std::string& sourceName) override;
    void SetContextualParameters(const void* context, const std::map<std::string, int>& parameters) override;
    void ClearContextualParameters(const void* context) override;
    void TrackLevelUpEvent(int level) override;
};

} // namespace Quorvanel::Common
