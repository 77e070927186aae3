#include "framework/missions/MissionsSettings.h"

#include <nlohmann/json.hpp>

namespace Quorvanel::Common {

namespace {

std::optional<std::vector<float>> ReadList(const nlohmann::json& json, const char* key) {
    auto it = json.find(key);
    if (it == json.end() || it->is_null())
        return std::nullopt;
    return it->get<std::vector<float>>();
}

} // namespace

void to_json(nlohmann::json& json, const MissionsSettings& settings) {
    json = {{"unlockedAtPlayerLevel", settings.unlockedAtPlayerLevel},
            {"hourToStartMissions", settings.hourToStartMissions},
            {"dayToStartWeeklyMissionsSundayIsZero", settings.dayToStartWeeklyMissionsSundayIsZero},
            {"nDailyMissionsByDay", settings.nDailyMissionsByDay},
            {"nWeeklyMissionsByWeek", settings.nWeeklyMissionsByWeek},
            {"nDailyMissionsSimultaneously", settings.nDailyMissionsSimultaneously},
            {"nWeeklyMissionsSimultaneously", settings.nWeeklyMissionsSimultaneously},
            {"nEventMissionsSimultaneously", settings.nEventMissionsSimultaneously}};
    if (settings.eventMissionsMultipliers)
        json["eventMissionsMultipliers"] = *settings.eventMissionsMultipliers;
    if (settings.eventRewardsMultipliers)
        json["eventRewardsMultipliers"] = *settings.eventRewardsMultipliers;
}

void from_json(const nlohmann::json& json, MissionsSettings& settings) {
    settings = MissionsSettings{};
    settings.unlockedAtPlayerLevel = json.value("unlockedAtPlayerLevel", 0);
    settings.hourToStartMissions = json.value("hourToStartMissions", 0);
    settings.dayToStartWeeklyMissionsSundayIsZero = json.value("dayToStartWeeklyMissionsSundayIsZero", 0);
    settings.nDailyMissionsByDay = json.value("nDailyMissionsByDay", 0);
    settings.nWeeklyMissionsByWeek = json.value("nWeeklyMissionsByWeek", 0);
    settings.nDailyMissionsSimultaneously = json.value("nDailyMissionsSimultaneously", 0);
    settings.nWeeklyMissionsSimultaneously = json.value("nWeeklyMissionsSimultaneously", 0);
    settings.nEventMissionsSimultaneously = json.value("nEventMissionsSimultaneously", 0);
    settings.eventMissionsMultipliers = ReadList(json, "eventMissionsMultipliers");
    settings.eventRewardsMultipliers = ReadList(json, "eventRewardsMultipliers");
}

} // namespace Quorvanel::Common
