#pragma once

#include "framework/configs/Bound.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <vector>

namespace Quorvanel::Common {

// The pacing of the missions, read from the remote settings at every use.
struct MissionsSettings {
    static constexpr Bound<int> UNLOCKED_AT_PLAYER_LEVEL{"unlockedAtPlayerLevel", 0, 0, 10000};
    static constexpr Bound<int> HOUR_TO_START{"hourToStartMissions", 0, 0, 23};
    static constexpr Bound<int> WEEKLY_START_DAY{"dayToStartWeeklyMissionsSundayIsZero", 0, 0, 6};
    // Counts of missions: a list of a hundred is already more than a screen shows.
    static constexpr Bound<int> DAILY_BY_DAY{"nDailyMissionsByDay", 0, 0, 100};
    static constexpr Bound<int> WEEKLY_BY_WEEK{"nWeeklyMissionsByWeek", 0, 0, 100};
    static constexpr Bound<int> DAILY_AT_ONCE{"nDailyMissionsSimultaneously", 0, 0, 100};
    static constexpr Bound<int> WEEKLY_AT_ONCE{"nWeeklyMissionsSimultaneously", 0, 0, 100};
    static constexpr Bound<int> EVENT_AT_ONCE{"nEventMissionsSimultaneously", 0, 0, 100};
    // Each entry of the two multiplier lists.
    static constexpr Bound<float> TARGET_MULTIPLIERS{"eventMissionsMultipliers", 1, 1, 1000};
    static constexpr Bound<float> REWARD_MULTIPLIERS{"eventRewardsMultipliers", 1, 1, 1000};

    int unlockedAtPlayerLevel = 0;
    int hourToStartMissions = 0;
    int dayToStartWeeklyMissionsSundayIsZero = 0;
    int nDailyMissionsByDay = 0;
    int nWeeklyMissionsByWeek = 0;
    int nDailyMissionsSimultaneously = 0;
    int nWeeklyMissionsSimultaneously = 0;
    int nEventMissionsSimultaneously = 0;
    std::optional<std::vector<float>> eventMissionsMultipliers;
    std::optional<std::vector<float>> eventRewardsMultipliers;
};

void to_json(nlohmann::json& json, const MissionsSettings& settings);
// Reads the remote object "missionsSettings": an absent member reads as 0 (no list), a refused number as
// its bound's fallback, a refused multiplier is left out of its list.
void from_json(const nlohmann::json& json, MissionsSettings& settings);

} // namespace Quorvanel::Common
