/*
 * Converts a mission's saved progress to and from JSON. Write and Read are templates, so the
 * sorted and the insertion-ordered JSON types share one list of keys, and the four public
 * overloads just forward to them. A key added to one of the two has to be added to the other to
 * survive a save and a load.
 */
#include "framework/missions/MissionProgressState.h"

namespace Quorvanel::Common {

namespace {

template <class Json>
void Write(Json& json, const MissionProgressState& state) {
    json = Json::object();
    json["Id"] = state.Id;
    json["CreationDateTime"] = state.CreationDateTime;
    json["StartDateTime"] = state.StartDateTime;
    json["EndDateTime"] = state.EndDateTime;
    json["ValueToReachMultiplier"] = state.ValueToReachMultiplier;
    json["RewardAmountMultiplier"] = state.RewardAmountMultiplier;
    json["HasSeenStart"] = state.HasSeenStart;
    json["HasBeenClaimed"] = state.HasBeenClaimed;
    // Stored as the enum's number, with -1 for None, which is also what Read assumes when the key
    // is missing.
    json["LastTrackedStatus"] = static_cast<int>(state.LastTrackedStatus);
    json["Value"] = state.Value();
    json["PreviousSeenValue"] = state.PreviousSeenValue;
    json["HasSeenProgress"] = state.HasSeenProgress;
}

template <class Json>
DateTime ReadDate(const Json& json, const char* key) {
    // A missing key and an explicit null both give the default date, which stands for no date.
    auto it = json.find(key);
    if (it == json.end() || it->is_null())
        return DateTime();
    return it->template get<DateTime>();
}

template <class Json>
void Read(const Json& json, MissionProgressState& state) {
    // Starts from a fresh state, so fields that are not read below have their defaults.
    // PreviousSeenValue is one: saved as 3, it is 0 after loading, and the next toast runs its bar
    // from empty.
    state = MissionProgressState{};
    state.Id = json.value("Id", 0);
    state.CreationDateTime = ReadDate(json, "CreationDateTime");
    state.StartDateTime = ReadDate(json, "StartDateTime");
    state.EndDateTime = ReadDate(json, "EndDateTime");
    state.ValueToReachMultiplier = json.value("ValueToReachMultiplier", 1.0f);
    state.RewardAmountMultiplier = json.value("RewardAmountMultiplier", 1.0f);
    state.HasSeenStart = json.value("HasSeenStart", false);
    state.HasBeenClaimed = json.value("HasBeenClaimed", false);
    state.LastTrackedStatus = static_cast<MissionStatus>(json.value("LastTrackedStatus", -1));
    // The value first: setting it clears the seen flag, which is then read as saved.
    state.SetValue(json.value("Value", 0));
    state.HasSeenProgress = json.value("HasSeenProgress", false);
}

} // namespace

void to_json(nlohmann::json& json, const MissionProgressState& state) { Write(json, state); }
void from_json(const nlohmann::json& json, MissionProgressState& state) { Read(json, state); }
void to_json(nlohmann::ordered_json& json, const MissionProgressState& state) { Write(json, state); }
void from_json(const nlohmann::ordered_json& json, MissionProgressState& state) { Read(json, state); }

} // namespace Quorvanel::Common
