#pragma once

#include <chrono>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/match/PlayerState.h"
#include "game/rules/GameScenarioSO.h"

namespace Quorvanel::Zolto {

// The running match of one game mode, saved while it is played and read back at the next opening
// of that mode's game screen. A default GameSave (what a failed read yields) is all zero and absent.
struct GameSave {
    std::optional<std::string> id;
    int difficulty = 0;
    PlayerState playerState;
    // Absent when the match has no opponent (solo, tournament and tutorial matches).
    std::optional<PlayerState> opponentState;
    // The recorded game the opponent replays; absent for a bot opponent or no opponent.
    std::optional<GameScenarioSO> scenario;
    float ElapsedSeconds = 0;
    std::optional<std::chrono::system_clock::time_point> startTime;
    // "x" followed by the factor, "x1" when none.
    std::optional<std::string> xpMultiplier;

    // A new match id: 32 lower-case hexadecimal digits grouped 8-4-4-4-12.
    static std::string NewGameID();
};

// ISO 8601 in UTC with seven fraction digits ("2026-01-02T03:04:05.1234567Z"). Reading also takes
// fewer fraction digits, no zone (read as UTC) and "+hh:mm" / "-hh:mm" offsets; anything else throws
// Engine::FormatException.
std::string FormatIsoDateTime(std::chrono::system_clock::time_point time);
std::chrono::system_clock::time_point ParseIsoDateTime(const std::string& text);

template <class Json>
void to_json(Json& json, const GameSave& save) {
    json = Json::object();
    json["id"] = JsonFields::OptionalText<Json>(save.id);
    json["difficulty"] = save.difficulty;
    json["playerState"] = save.playerState;
    json["opponentState"] = save.opponentState ? Json(*save.opponentState) : Json(nullptr);
    json["scenario"] = save.scenario ? Json(*save.scenario) : Json(nullptr);
    json["ElapsedSeconds"] = save.ElapsedSeconds;
    json["startTime"] = save.startTime ? Json(FormatIsoDateTime(*save.startTime)) : Json(nullptr);
    json["xpMultiplier"] = JsonFields::OptionalText<Json>(save.xpMultiplier);
}

template <class Json>
void from_json(const Json& json, GameSave& save) {
    save = GameSave{};
    save.id = JsonFields::ReadOptionalText(json, "id");
    save.difficulty = json.value("difficulty", 0);
    if (const auto state = json.find("playerState"); state != json.end() && !state->is_null()) {
        save.playerState = state->template get<PlayerState>();
    }
    if (const auto state = json.find("opponentState"); state != json.end() && !state->is_null()) {
        save.opponentState = state->template get<PlayerState>();
    }
    if (const auto scenario = json.find("scenario"); scenario != json.end() && !scenario->is_null()) {
        save.scenario = scenario->template get<GameScenarioSO>();
    }
    save.ElapsedSeconds = json.value("ElapsedSeconds", 0.0f);
    if (const auto start = json.find("startTime"); start != json.end() && !start->is_null()) {
        save.startTime = ParseIsoDateTime(start->template get<std::string>());
    }
    save.xpMultiplier = JsonFields::ReadOptionalText(json, "xpMultiplier");
}

} // namespace Quorvanel::Zolto
