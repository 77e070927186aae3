#pragma once

#include "game/match/PlayerState.h"
#include "game/rules/GameScenarioSO.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>
#include <string>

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

    // The first reason the match cannot be played on from this record, or nothing when it can: a roll
    // that does not hold five faces from 1 to 6, a lock index outside 0 to 4, a box outside the
    // scorecard or filled twice, a box score outside 0 to 50 (the best box's), a bonus outside 0 to
    // 1235, a negative counter, a turn's roll count above the rolls thrown, a side in its turn with
    // every box filled, an opponent beyond the rolls its bot (or recorded game) throws in a turn, sides
    // out of step (their box counts differ but by the one box a side ahead in the turn has filled), a
    // scripted roll that is not five faces. Every record read from the store (or a cloud copy of it)
    // passes here first.
    std::optional<std::string> FindFault() const;
    // The same for a match screen with or without an opponent: one with an opponent also needs its state.
    std::optional<std::string> FindFaultFor(bool withOpponent) const;
};

// ISO 8601 in UTC with seven fraction digits ("2026-01-02T03:04:05.1234567Z"). Reading also takes
// fewer fraction digits, no zone (read as UTC) and "+hh:mm" / "-hh:mm" offsets; anything else throws
// Engine::FormatException.
std::string FormatIsoDateTime(std::chrono::system_clock::time_point time);
std::chrono::system_clock::time_point ParseIsoDateTime(const std::string& text);

// A member list but for startTime, which has a text form of its own.
template <class Json>
void to_json(Json& json, const GameSave& save) {
    using Common::JsonRecordFields::Write;
    json = Json::object();
    Write(json, "id", save.id);
    Write(json, "difficulty", save.difficulty);
    Write(json, "playerState", save.playerState);
    Write(json, "opponentState", save.opponentState);
    Write(json, "scenario", save.scenario);
    Write(json, "ElapsedSeconds", save.ElapsedSeconds);
    json["startTime"] = save.startTime ? Json(FormatIsoDateTime(*save.startTime)) : Json(nullptr);
    Write(json, "xpMultiplier", save.xpMultiplier);
}

template <class Json>
void from_json(const Json& json, GameSave& save) {
    using Common::JsonRecordFields::Read;
    Common::JsonRecordFields::RequireObject(json);
    save = GameSave{};
    Read(json, "id", save.id);
    Read(json, "difficulty", save.difficulty);
    Read(json, "playerState", save.playerState);
    Read(json, "opponentState", save.opponentState);
    Read(json, "scenario", save.scenario);
    Read(json, "ElapsedSeconds", save.ElapsedSeconds);
    if (const auto start = json.find("startTime"); start != json.end() && !start->is_null()) {
        save.startTime = ParseIsoDateTime(start->template get<std::string>());
    }
    Read(json, "xpMultiplier", save.xpMultiplier);
}

} // namespace Quorvanel::Zolto
