#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <vector>

namespace Quorvanel::Common {

// The pacing of the missions, read from the remote settings at every use.
struct MissionsSettings {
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
void from_json(const nlohmann::json& json, MissionsSettings& settings);

} // namespace Quorvanel::Common
