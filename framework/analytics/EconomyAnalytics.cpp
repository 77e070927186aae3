/*
 * Forwards the economy's analytics calls to the static functions of AnalyticsManager. One
 * stateless object implements the three economy interfaces, and Install places it in the slot of
 * each, so callers reach the manager through a slot without including its header. Most calls pass
 * straight through; amounts and contextual parameters change type on the way.
 */
#include "framework/analytics/EconomyAnalytics.h"

#include "framework/analytics/AnalyticsManager.h"
#include "framework/tools/Slot.h"

#include <memory>

namespace Quorvanel::Common {

void EconomyAnalytics::Install() {
    const auto sink = std::make_shared<EconomyAnalytics>();
    // The same object fills all three slots. It has no fields, so sharing it between the
    // interfaces cannot mix up any state.
    Common::Slot<IConsumablesAnalytics>::Fill(sink);
    Common::Slot<IUnlockablesAnalytics>::Fill(sink);
    Common::Slot<IProgressionAnalytics>::Fill(sink);
}

void EconomyAnalytics::TrackResourceSourcingEvent(const std::string& currency, int amount,
                                                  const std::string& sourceType,
                                                  const std::string& sourceName) {
    // A float holds whole numbers exactly up to 16,777,216; an amount of 16,777,217 would be
    // reported as 16,777,216.
    AnalyticsManager::TrackResourceSourcingEvent(currency, static_cast<float>(amount), sourceType,
                                                 sourceName);
}

void EconomyAnalytics::TrackResourceSinkingEvent(const std::string& currency, int amount,
                                                 const std::string& sinkType, const std::string& sinkName) {
    AnalyticsManager::TrackResourceSinkingEvent(currency, static_cast<float>(amount), sinkType, sinkName);
}

void EconomyAnalytics::SetInventoryItemValue(const std::string& itemName, const std::string& itemValue) {
    AnalyticsManager::SetInventoryItemValue(itemName, itemValue);
}

void EconomyAnalytics::TrackUnlock(const std::string& unlockableID, const std::string& sourceName) {
    AnalyticsManager::TrackUnlock(unlockableID, sourceName);
}

void EconomyAnalytics::SetContextualParameters(const void* context,
                                               const std::map<std::string, int>& parameters) {
    // The int map is rebuilt as AnalyticsParameters, with each value widened to 64 bits, which
    // cannot change it. The context pointer is passed on without being dereferenced here.
    AnalyticsParameters values;
    for (const auto& [name, value] : parameters) {
        values.emplace(name, static_cast<std::int64_t>(value));
    }
    AnalyticsManager::SetContextualParameters(context, std::move(values));
}

void EconomyAnalytics::ClearContextualParameters(const void* context) {
    AnalyticsManager::ClearContextualParameters(context);
}

void EconomyAnalytics::TrackLevelUpEvent(int level) { AnalyticsManager::TrackLevelUpEvent(level); }

} // namespace Quorvanel::Common
