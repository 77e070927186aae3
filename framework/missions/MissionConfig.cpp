/*
 * Converts mission table rows to and from JSON and builds the cleaned, ordered table. ParseTable
 * parses the text, then converts each element through from_json, which ends in Read; an exception
 * there costs only that row. Rows that could be read are then filtered by content and sorted by
 * id. Write and Read are templates so that the plain and the ordered JSON types share one set of
 * rules.
 */
#include "framework/missions/MissionConfig.h"

#include "engine/core/Exceptions.h"
#include "engine/core/ExternalJson.h"
#include "framework/configs/BoundedReader.h"
#include "framework/serialization/JsonInteger.h"
#include "framework/tools/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace Quorvanel::Common {

// ReadDurationType compares table text with these names, so changing one also changes which tables
// can be read.
std::string ToString(DurationType type) {
    switch (type) {
        case DurationType::Day:
            return "Day";
        case DurationType::Week:
            return "Week";
        case DurationType::Event:
            return "Event";
    }
    return std::to_string(static_cast<int>(type));
}

namespace {

// Tables written by hand name the kind; exported ones give its number.
template <class Json>
DurationType ReadDurationType(const Json& value) {
    if (value.is_number()) {
        const int number = ReadJsonInteger<int>(value);
        // The range is checked before the cast, so 3 or -1 is refused instead of becoming an enum
        // value that no switch handles.
        if (number < static_cast<int>(DurationType::Day) || number > static_cast<int>(DurationType::Event))
            throw Engine::FormatException("Unknown durationType " + std::to_string(number));
        return static_cast<DurationType>(number);
    }
    const auto text = value.template get<std::string>();
    // The match is exact and case-sensitive: "Day" is accepted, "day" is not.
    for (auto type : {DurationType::Day, DurationType::Week, DurationType::Event})
        if (ToString(type) == text)
            return type;
    throw Engine::FormatException("Unknown durationType " + text);
}

template <class Json>
void Write(Json& json, const MissionConfig& config) {
    json = Json::object();
    json["id"] = config.id;
    json["type"] = config.type;
    json["valueToReach"] = config.valueToReach;
    json["description"] = config.description;
    // Written as a number, which ReadDurationType accepts as well as the name.
    json["durationType"] = static_cast<int>(config.durationType);
    json["reward"] = config.reward;
    json["rewardIfFirstIsOwned"] = config.rewardIfFirstIsOwned;
    json["minStepToShowNotification"] = config.minStepToShowNotification;
}

template <class Json>
void Read(const Json& json, MissionConfig& config) {
    // Starts from the defaults, so a reused config keeps nothing from an earlier row. For the
    // numeric fields and durationType, a missing or null key leaves the default.
    config = MissionConfig{};
    if (auto it = json.find("id"); it != json.end() && !it->is_null())
        config.id = ReadJsonInteger<int>(*it);
    // A missing key gives an empty string, but a null or non-text value throws, as does a row that
    // is not an object. ParseTable relies on this to drop such rows.
    config.type = json.value("type", std::string());
    // Checked: -1 or 3.5 is no target (the row is dropped), never a wrapped 4294967295.
    if (auto it = json.find("valueToReach"); it != json.end() && !it->is_null())
        config.valueToReach = ReadJsonInteger<std::uint32_t>(*it);
    config.description = json.value("description", std::string());
    if (auto it = json.find("durationType"); it != json.end() && !it->is_null())
        config.durationType = ReadDurationType(*it);
    config.reward = json.value("reward", std::string());
    config.rewardIfFirstIsOwned = json.value("rewardIfFirstIsOwned", std::string());
    if (auto it = json.find("minStepToShowNotification"); it != json.end() && !it->is_null())
        config.minStepToShowNotification = ReadJsonInteger<int>(*it);
}

} // namespace

void to_json(nlohmann::json& json, const MissionConfig& config) { Write(json, config); }
void from_json(const nlohmann::json& json, MissionConfig& config) { Read(json, config); }
void to_json(nlohmann::ordered_json& json, const MissionConfig& config) { Write(json, config); }
void from_json(const nlohmann::ordered_json& json, MissionConfig& config) { Read(json, config); }

std::vector<MissionConfig> MissionConfig::ParseTable(std::string_view content) {
    const auto table = Engine::ParseExternalJson(content);
    // Thrown outside the per-row handling, so the caller gets an error rather than an empty table.
    if (!table.is_array())
        throw Engine::FormatException("The mission table must be a JSON array of rows");
    std::vector<MissionConfig> rows;
    for (std::size_t index = 0; index < table.size(); ++index) {
        // One unreadable row (a null text, a wrong type) is dropped; the rest of the table stays.
        try {
            rows.push_back(table[index].get<MissionConfig>());
        } catch (const std::exception& error) {
            Log::Warning(fmt::format("Mission table row {0} dropped: {1}", index, error.what()));
        }
    }
    // Widening to 64 bits keeps a target such as 3000000000 positive while it is compared with the
    // int limit.
    std::erase_if(rows, [](const MissionConfig& row) {
        return !row.IsValid() ||
               !BoundedReader::Keeps(std::int64_t{row.valueToReach}, VALUE_TO_REACH, "missions table/[]");
    });
    // Duplicate ids are kept, in table order: ids 5, 2, 5 become 2, then the first 5, then the
    // second.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    return rows;
}

} // namespace Quorvanel::Common
