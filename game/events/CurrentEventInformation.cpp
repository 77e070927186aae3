/*
 * Finds the stage an edition has reached and converts the server's state of it to and from JSON.
 * Reading refuses a body that is not an object or has no stage list, then raises negative amounts
 * to 0. The stage lookup relies on the order of EventStages, which is kept as received.
 */
#include "game/events/CurrentEventInformation.h"

#include <algorithm>

namespace Quorvanel::Zolto {

namespace {

template <class T>
void ReadMember(const nlohmann::json& json, const char* key, T& field) {
    Common::JsonRecordFields::Read(json, key, field);
}

} // namespace

int CurrentEventInformation::GetCurrentOrLastStageIndex() const {
    for (std::size_t i = 0; i < EventStages.size(); ++i) {
        if (!EventStages[i].Completed())
            return static_cast<int>(i);
    }
    // Reached when every stage is completed: three stages give 2. An empty list gives 0 - 1 = -1,
    // which GetCurrentOrLastStage turns into a null pointer.
    return static_cast<int>(EventStages.size()) - 1;
}

const EventStageInformation* CurrentEventInformation::GetCurrentOrLastStage() const {
    const int index = GetCurrentOrLastStageIndex();
    return index < 0 ? nullptr : &EventStages[static_cast<std::size_t>(index)];
}

void to_json(nlohmann::json& json, const UserRankWithAddedScore& row) {
    // The rank writes its fields first, then addedScore joins them in the same object instead of
    // nesting the rank.
    to_json(json, row.rank);
    json["addedScore"] = row.addedScore;
}

void from_json(const nlohmann::json& json, UserRankWithAddedScore& row) {
    from_json(json, row.rank);
    ReadMember(json, "addedScore", row.addedScore);
}

void to_json(nlohmann::json& json, const CurrentEventInformation& info) {
    json = nlohmann::json::object();
    json["EventId"] = info.EventId;
    json["EventStages"] = info.EventStages;
    json["Joined"] = info.Joined;
    json["UserAmount"] = info.UserAmount;
    // A missing user is written as null, so the key is present either way.
    json["LastJoinUser"] = info.LastJoinUser ? nlohmann::json(*info.LastJoinUser) : nlohmann::json();
    json["LastAddedPointUser"] =
        info.LastAddedPointUser ? nlohmann::json(*info.LastAddedPointUser) : nlohmann::json();
}

void from_json(const nlohmann::json& json, CurrentEventInformation& info) {
    Common::JsonRecordFields::RequireObject(json);
    // Checked before the first ReadMember, so a body refused here leaves info untouched.
    if (!json.contains("EventStages") || !json["EventStages"].is_array())
        throw nlohmann::json::other_error::create(501, "an edition must carry its EventStages", &json);
    ReadMember(json, "EventId", info.EventId);
    ReadMember(json, "EventStages", info.EventStages);
    ReadMember(json, "Joined", info.Joined);
    ReadMember(json, "UserAmount", info.UserAmount);
    ReadMember(json, "LastJoinUser", info.LastJoinUser);
    ReadMember(json, "LastAddedPointUser", info.LastAddedPointUser);
    info.UserAmount = std::max(0, info.UserAmount);
    // A TotalScore of -5 becomes 0, so Completed() and its readers start from a score that is not
    // negative.
    for (auto& stage : info.EventStages)
        stage.TotalScore = std::max(0, stage.TotalScore);
}

} // namespace Quorvanel::Zolto
