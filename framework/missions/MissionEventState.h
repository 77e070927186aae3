/*
 * Holds the current event together with its per-mission completion counts, and converts both to
 * and from JSON. The two templates work with whichever nlohmann JSON type the caller uses. Reading
 * tolerates missing fields, which keep their defaults.
 */
#pragma once

#include "framework/timing/DateTime.h"

#include <map>
#include <optional>
#include <string>

namespace Quorvanel::Common {

// The collective event whose missions are on offer. The keys of IdToCompletedCount are the event's
// mission set; each count is how often that mission was completed during the event.
struct MissionEventState {
    std::optional<std::string> EventId;
    DateTime StartDateTime;
    DateTime EndDateTime;
    // JSON object keys are strings, so id 12 is saved as "12" and turned back into a number on
    // loading.
    std::map<int, int> IdToCompletedCount;

    bool HasEvent() const { return EventId.has_value(); }
};

template <class BasicJson>
void to_json(BasicJson& json, const MissionEventState& state) {
    json = BasicJson::object();
    json["EventId"] = state.EventId ? BasicJson(*state.EventId) : BasicJson(nullptr);
    json["StartDateTime"] = state.StartDateTime;
    json["EndDateTime"] = state.EndDateTime;
    // Created as an object so that an empty map is saved as {} and not as null.
    BasicJson counts = BasicJson::object();
    for (const auto& [id, count] : state.IdToCompletedCount)
        counts[std::to_string(id)] = count;
    json["IdToCompletedCount"] = counts;
}

template <class BasicJson>
void from_json(const BasicJson& json, MissionEventState& state) {
    // Resetting first keeps nothing of the target's earlier event; JSON that is not an object
    // therefore gives a state without an event.
    state = MissionEventState{};
    if (!json.is_object())
        return;
    if (auto it = json.find("EventId"); it != json.end() && it->is_string())
        state.EventId = it->template get<std::string>();
    if (auto it = json.find("StartDateTime"); it != json.end() && !it->is_null())
        state.StartDateTime = it->template get<DateTime>();
    if (auto it = json.find("EndDateTime"); it != json.end() && !it->is_null())
        state.EndDateTime = it->template get<DateTime>();
    if (auto it = json.find("IdToCompletedCount"); it != json.end() && it->is_object())
        for (const auto& [key, count] : it->items())
            state.IdToCompletedCount[std::stoi(key)] = count.template get<int>();
}

} // namespace Quorvanel::Common
