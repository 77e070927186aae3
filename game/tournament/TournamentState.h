#pragma once

#include "game/tournament/TournamentRound.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace Quorvanel::Zolto {

// The whole saved tournament: its start (or the next one's while no round exists) and its rounds in
// creation order. Only the last round is ever advanced.
struct TournamentState {
    Common::DateTime startDateTime;
    std::vector<TournamentRound> rounds;
};

template <class Json>
void to_json(Json& json, const TournamentState& state) {
    json = Json::object();
    json["StartDateTime"] = state.startDateTime;
    json["Rounds"] = state.rounds;
}

template <class Json>
void from_json(const Json& json, TournamentState& state) {
    if (!json.is_object()) {
        throw nlohmann::json::type_error::create(
            302, std::string("type must be object, but is ") + json.type_name(), &json);
    }
    TournamentJson::ReadIfPresent(json, "StartDateTime", state.startDateTime);
    TournamentJson::ReadIfPresent(json, "Rounds", state.rounds);
}

} // namespace Quorvanel::Zolto
