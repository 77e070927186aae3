/*
 * Turns the pacing of the missions into JSON and back, with checks on the way in. Reading goes
 * through BoundedReader with the bounds declared in MissionsSettings, while writing puts the
 * fields out as they stand. The keys are spelled out in to_json but come from the bounds when
 * reading, so a renamed key has to change in both places.
 */
#include "framework/missions/MissionsSettings.h"

#include "framework/configs/BoundedReader.h"

#include <nlohmann/json.hpp>

namespace Quorvanel::Common {

namespace {

constexpr const char* SOURCE = "missionsSettings";

// A list that is absent or null comes back as nullopt. Entries still runs in that case, on a null
// value and with its result dropped, so the reader handles the missing list under the same bound
// and source.
std::optional<std::vector<float>> ReadList(const nlohmann::json& json, const Bound<float>& bound) {
    const auto it = json.find(std::string(bound.name));
    if (it == json.end() || it->is_null()) {
        BoundedReader::Entries(nlohmann::json(), bound, SOURCE);
        return std::nullopt;
    }
    return BoundedReader::Entries(*it, bound, SOURCE);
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
    // An absent list gets no key at all, and ReadList turns a missing key back into nullopt, so a
    // round trip keeps it absent.
    if (settings.eventMissionsMultipliers)
        json["eventMissionsMultipliers"] = *settings.eventMissionsMultipliers;
    if (settings.eventRewardsMultipliers)
        json["eventRewardsMultipliers"] = *settings.eventRewardsMultipliers;
}

void from_json(const nlohmann::json& json, MissionsSettings& settings) {
    using Settings = MissionsSettings;
    // Starting from the defaults keeps values of a reused object from surviving the read.
    settings = MissionsSettings{};
    settings.unlockedAtPlayerLevel = BoundedReader::Member(json, Settings::UNLOCKED_AT_PLAYER_LEVEL, SOURCE);
    settings.hourToStartMissions = BoundedReader::Member(json, Settings::HOUR_TO_START, SOURCE);
    settings.dayToStartWeeklyMissionsSundayIsZero =
        BoundedReader::Member(json, Settings::WEEKLY_START_DAY, SOURCE);
    settings.nDailyMissionsByDay = BoundedReader::Member(json, Settings::DAILY_BY_DAY, SOURCE);
    settings.nWeeklyMissionsByWeek = BoundedReader::Member(json, Settings::WEEKLY_BY_WEEK, SOURCE);
    settings.nDailyMissionsSimultaneously = BoundedReader::Member(json, Settings::DAILY_AT_ONCE, SOURCE);
    settings.nWeeklyMissionsSimultaneously = BoundedReader::Member(json, Settings::WEEKLY_AT_ONCE, SOURCE);
    settings.nEventMissionsSimultaneously = BoundedReader::Member(json, Settings::EVENT_AT_ONCE, SOURCE);
    settings.eventMissionsMultipliers = ReadList(json, Settings::TARGET_MULTIPLIERS);
    settings.eventRewardsMultipliers = ReadList(json, Settings::REWARD_MULTIPLIERS);
}

} // namespace Quorvanel::Common
