#pragma once

#include "game/tournament/TournamentRoundType.h"

#include <nlohmann/json.hpp>

#include <map>

namespace Quorvanel::Zolto {

// The trophies of one calendar month: what was credited, what the player has seen animated, and how far
// the threshold rewards were collected.
struct TournamentTrophiesState {
    std::map<TournamentRoundType, int> LastSeenWonRoundTypesToCounts;
    std::map<TournamentRoundType, int> WonRoundTypesToCounts;
    int LastSeenTrophiesValue = 0;
    // -1 while no threshold reward was collected.
    int LastSeenIndexWithCollectedReward = -1;

    bool operator==(const TournamentTrophiesState&) const = default;
};

namespace TournamentJson {

// A map by round type as a JSON object whose member names are the round type names.
template <class Json>
Json RoundTypeCounts(const std::map<TournamentRoundType, int>& counts) {
    Json json = Json::object();
    for (const auto& [type, count] : counts)
        json[ToString(type)] = count;
    return json;
}

// Unknown round type names raise nlohmann::json::other_error.
template <class Json>
std::map<TournamentRoundType, int> ReadRoundTypeCounts(const Json& json) {
    std::map<TournamentRoundType, int> counts;
    if (json.is_null())
        return counts;
    for (const auto& [name, count] : json.items()) {
        const auto type = TryParseTournamentRoundType(name);
        if (!type)
            throw nlohmann::json::other_error::create(501, "unknown round type " + name, &json);
        counts[*type] = count.template get<int>();
    }
    return counts;
}

} // namespace TournamentJson

template <class Json>
void to_json(Json& json, const TournamentTrophiesState& state) {
    json = Json::object();
    json["LastSeenWonRoundTypesToCounts"] =
        TournamentJson::RoundTypeCounts<Json>(state.LastSeenWonRoundTypesToCounts);
    json["WonRoundTypesToCounts"] = TournamentJson::RoundTypeCounts<Json>(state.WonRoundTypesToCounts);
    json["LastSeenTrophiesValue"] = state.LastSeenTrophiesValue;
    json["LastSeenIndexWithCollectedReward"] = state.LastSeenIndexWithCollectedReward;
}

template <class Json>
void from_json(const Json& json, TournamentTrophiesState& state) {
    if (!json.is_object()) {
        throw nlohmann::json::type_error::create(
            302, std::string("type must be object, but is ") + json.type_name(), &json);
    }
    if (const auto seen = json.find("LastSeenWonRoundTypesToCounts"); seen != json.end()) {
        state.LastSeenWonRoundTypesToCounts = TournamentJson::ReadRoundTypeCounts(*seen);
    }
    if (const auto won = json.find("WonRoundTypesToCounts"); won != json.end())
        state.WonRoundTypesToCounts = TournamentJson::ReadRoundTypeCounts(*won);
    if (const auto value = json.find("LastSeenTrophiesValue"); value != json.end() && !value->is_null())
        value->get_to(state.LastSeenTrophiesValue);
    if (const auto index = json.find("LastSeenIndexWithCollectedReward");
        index != json.end() && !index->is_null()) {
        index->get_to(state.LastSeenIndexWithCollectedReward);
    }
}

} // namespace Quorvanel::Zolto
