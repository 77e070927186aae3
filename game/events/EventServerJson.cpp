/*
 * Reads JSON from outside and gives its members the spelling the event records expect. Parse
 * builds the tree, then Normalize walks it, looking each member name up in lower case in a table
 * built once. Names not in the table stay as they came, and their values are still walked.
 */
#include "game/events/EventServerJson.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>

namespace Quorvanel::Zolto {

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

const std::map<std::string, std::string>& FieldNames() {
    static const std::map<std::string, std::string> names = [] {
        // A member missing from this list is matched by its exact spelling alone, so a new field
        // of the event records must be added here too.
        constexpr std::array fields{"Id",
                                    "DayToStart",
                                    "DurationInDays",
                                    "EntryFeeInCoins",
                                    "Stages",
                                    "CommonProgression_DarkColor",
                                    "CommonProgression_TopColor",
                                    "CommonProgression_BottomColor",
                                    "PlayerMissions_DarkColor",
                                    "PlayerMissions_TopColor",
                                    "PlayerMissions_BottomColor",
                                    "PointsToReach",
                                    "RewardId",
                                    "NBuyableOccurenceInShop",
                                    "PriceInEventShop",
                                    "EventId",
                                    "EventStages",
                                    "Joined",
                                    "UserAmount",
                                    "LastJoinUser",
                                    "LastAddedPointUser",
                                    "Config",
                                    "Leaderboard",
                                    "TotalScore",
                                    "Success",
                                    "Message"};
        std::map<std::string, std::string> byLower;
        for (const char* field : fields)
            byLower.emplace(Lower(field), field);
        return byLower;
    }();
    return names;
}

} // namespace

nlohmann::json EventServerJson::Parse(const std::string& text) {
    nlohmann::json json = Engine::ParseExternalJson(text);
    Normalize(json);
    return json;
}

void EventServerJson::Normalize(nlohmann::json& json) {
    if (json.is_array()) {
        for (auto& element : json)
            Normalize(element);
        return;
    }
    if (!json.is_object())
        return;
    // Keys of a JSON object cannot be changed in place, so a new object is filled and then
    // replaces the old one.
    nlohmann::json renamed = nlohmann::json::object();
    for (auto& [key, value] : json.items()) {
        const auto found = FieldNames().find(Lower(key));
        const std::string& name = found == FieldNames().end() ? key : found->second;
        // Players and leaderboard rows keep their own member names ("id", "displayName", ...).
        if (name != "Leaderboard" && name != "LastJoinUser" && name != "LastAddedPointUser")
            Normalize(value);
        // Two members that differ but for case end up as one, and the later one visited wins.
        renamed[name] = std::move(value);
    }
    json = std::move(renamed);
}

} // namespace Quorvanel::Zolto
