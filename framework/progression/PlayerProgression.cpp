/*
 * Converts a level row from and to JSON, resetting each field so a reused row keeps nothing old.
 */
#include "framework/progression/PlayerProgression.h"

namespace Quorvanel::Common {

void from_json(const nlohmann::json& json, PlayerProgression& row) {
    // A missing Rank becomes 0, below the bound of 1, so the level table drops that row; a missing
    // Xp becomes a valid 0.
    row.Rank = json.value("Rank", 0);
    row.Xp = json.value("Xp", 0);
    row.Name.reset();
    if (const auto name = json.find("Name"); name != json.end() && !name->is_null()) {
        row.Name = name->get<std::string>();
    }
    row.Rewards.clear();
    if (const auto rewards = json.find("Rewards"); rewards != json.end() && !rewards->is_null()) {
        row.Rewards = rewards->get<std::vector<std::string>>();
    }
}

void to_json(nlohmann::json& json, const PlayerProgression& row) {
    json = nlohmann::json{{"Rank", row.Rank}, {"Xp", row.Xp}, {"Rewards", row.Rewards}};
    json["Name"] = row.Name ? nlohmann::json(*row.Name) : nlohmann::json();
}

} // namespace Quorvanel::Common
