/*
 * Turns remote configuration into a sorted list of thresholds with rewards and a map of what a win
 * in each round type is worth. ParseConfig fills both, and the query methods read them by index or
 * by win counts. An index is a position in the sorted list, the same number the month controllers
 * store as collected, so reordering the thresholds changes what a saved index refers to. If either
 * part cannot be used, parsing throws and an empty threshold list keeps Enabled false.
 */
#include "game/tournament/TournamentTrophiesSettings.h"

#include "engine/core/Exceptions.h"
#include "engine/core/ExternalJson.h"
#include "engine/core/ServiceResets.h"
#include "framework/configs/BoundedReader.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/tools/Log.h"
#include "game/tournament/TournamentTrophiesState.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

namespace Quorvanel::Zolto {

namespace {

std::unique_ptr<TournamentTrophiesSettings>& Holder() {
    static std::unique_ptr<TournamentTrophiesSettings> instance;
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&TournamentTrophiesSettings::ResetForTests);
    return instance;
}

} // namespace

TournamentTrophiesSettings& TournamentTrophiesSettings::Instance() {
    if (!Holder())
        Holder().reset(new TournamentTrophiesSettings());
    return *Holder();
}

// OnUnload runs while the object still exists; the next Instance call then builds a new one.
void TournamentTrophiesSettings::ResetForTests() {
    if (Holder())
        Holder()->OnUnload();
    Holder().reset();
}

// A switch that cannot be read counts as off. Beyond the switch, the settings must be initialized
// and hold at least one threshold.
bool TournamentTrophiesSettings::Enabled() const {
    bool remoteSwitch = false;
    try {
        remoteSwitch = Common::RemoteConfigManager::GetBool(ENABLED_KEY);
    } catch (...) {
        return false;
    }
    return remoteSwitch && GetInitializationState() == Common::InitializationState::Initialized &&
           !thresholds_.empty();
}

// Sums count times value: two wins worth 10 and three worth 4 give 32. A type without a configured
// value adds nothing.
int TournamentTrophiesSettings::GetTrophiesValue(
    const std::map<TournamentRoundType, int>& roundTypesToWinCounts) const {
    int value = 0;
    for (const auto& [type, count] : roundTypesToWinCounts) {
        const auto found = wonRoundTypeToTrophyValue_.find(type);
        if (found != wonRoundTypeToTrophyValue_.end())
            value += count * found->second;
    }
    return value;
}

// Each range starts where the previous threshold ended, which relies on the sorting in
// ParseConfig. Thresholds of 10, 30 and 60 give 0 to 10 for index 0 and 10 to 30 for index 1. Any
// other index yields an empty range and false.
bool TournamentTrophiesSettings::TryGetTrophiesValueRangeForIndex(int index, Common::Range& range) const {
    if (index < 0 || index >= GetIndexesCount()) {
        range = Common::Range(0, 0);
        return false;
    }
    const auto i = static_cast<std::size_t>(index);
    const float from = index == 0 ? 0.0f : static_cast<float>(thresholds_[i - 1].TrophiesValueToReach);
    range = Common::Range(from, static_cast<float>(thresholds_[i].TrophiesValueToReach));
    return true;
}

Common::Reward TournamentTrophiesSettings::GetRewardForIndex(int index) const {
    if (index < 0 || index >= GetIndexesCount()) {
        Common::Log::Exception(Engine::Exception(
            fmt::format("No reward for index {0}. Falling back to default reward. Action: ensure you are "
                        "using this method with existing index in configuration",
                        index)));
        return DefaultReward();
    }
    try {
        const auto rewards = Common::RewardsManager::Instance().ParseRewards(
            std::vector<std::string>{thresholds_[static_cast<std::size_t>(index)].RewardID});
        // A configured ID may parse to several rewards, of which the first is used. An empty
        // result or an exception falls through to the default, so the caller still receives a
        // reward.
        if (!rewards.empty())
            return rewards.front();
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
    Common::Log::Exception(
        Engine::Exception(fmt::format("Missing/Invalid reward in configuration for index {0}. Falling back "
                                      "to default reward. Action: check remote config \"{1}\" key",
                                      index, REMOTE_CONFIG_KEY)));
    return DefaultReward();
}

void TournamentTrophiesSettings::ParseConfig(const Common::ConfigWithDownloadableContent& config) {
    Common::Log::Info("Parsing TournamentTrophiesSettings config file...");
    if (config.content.empty()) {
        throw Engine::ArgumentException(
            "Config content is empty. Action: check that the config is valid before calling this method.");
    }
    auto parsed =
        Engine::ParseExternalJson(config.content).get<std::vector<TournamentTrophiesValueToReward>>();
    // Drops thresholds of zero or less, which a player without trophies would already have
    // reached: 30, 0 and 10 become 10 and 30 once sorted.
    std::erase_if(
        parsed, [](const TournamentTrophiesValueToReward& entry) { return entry.TrophiesValueToReach <= 0; });
    // Stable, so entries with equal thresholds keep their configured order and therefore their
    // indexes. Two entries at 30 give the second a range of 30 to 30.
    std::stable_sort(parsed.begin(), parsed.end(), [](const auto& a, const auto& b) {
        return a.TrophiesValueToReach < b.TrophiesValueToReach;
    });
    // Assigned after parsing has succeeded, so malformed JSON throws before the current list is
    // touched.
    thresholds_ = std::move(parsed);
    if (thresholds_.empty()) {
        throw Engine::InvalidOperationException(fmt::format(
            "Does not get a filled array from \"{0}\", fallback to disable status. Action: fill the settings",
            REMOTE_CONFIG_KEY));
    }
    try {
        auto values =
            Engine::ParseExternalJson(Common::RemoteConfigManager::GetString(TROPHY_VALUE_SETTINGS_KEY));
        if (!values.is_object())
            throw Engine::FormatException("The trophy values are not a JSON object");
        // Runs ahead of the read below, so the map is built from entries already checked against
        // the TROPHY_VALUE bound.
        Common::BoundedReader::ScreenEntries(values, TROPHY_VALUE, TROPHY_VALUE_SETTINGS_KEY);
        wonRoundTypeToTrophyValue_ = TournamentJson::ReadRoundTypeCounts(values);
    } catch (...) {
        // Thresholds without trophy values would credit nothing: the feature stays off until both read.
        thresholds_.clear();
        throw Engine::InvalidOperationException(
            fmt::format("Fail to read \"{0}\", the trophies are disabled. Action: set the trophy value of "
                        "each round type in the remote config",
                        TROPHY_VALUE_SETTINGS_KEY),
            std::current_exception());
    }
}

} // namespace Quorvanel::Zolto
