#pragma once

#include "framework/configs/Bound.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvanel::Common {

enum class DurationType { Day = 0, Week = 1, Event = 2 };

// "Day", "Week" or "Event"; the number for any other value.
std::string ToString(DurationType type);

// One row of the mission table.
struct MissionConfig {
    // A row whose target lies outside is left out of the table: every multiplied target is then clamped to
    // what an int holds.
    static constexpr Bound<std::int64_t> VALUE_TO_REACH{"valueToReach", 1, 1, 2'147'483'647};

    int id = 0;
    std::string type;
    std::uint32_t valueToReach = 0;
    std::string description;
    DurationType durationType = DurationType::Day;
    std::string reward;
    std::string rewardIfFirstIsOwned;
    int minStepToShowNotification = 0;

    bool IsValid() const { return id > 0 && !description.empty() && !reward.empty(); }
    bool operator==(const MissionConfig&) const = default;

    // The table from its JSON array text: unreadable and invalid rows dropped (the unreadable ones with a
    // warning, a target that is no integer or lies outside VALUE_TO_REACH among them), stably sorted by
    // id. A text that is not a JSON array raises.
    static std::vector<MissionConfig> ParseTable(std::string_view content);
};

void to_json(nlohmann::json& json, const MissionConfig& config);
void from_json(const nlohmann::json& json, MissionConfig& config);
void to_json(nlohmann::ordered_json& json, const MissionConfig& config);
void from_json(const nlohmann::ordered_json& json, MissionConfig& config);

} // namespace Quorvanel::Common
