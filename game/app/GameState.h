#pragma once

#include "framework/serialization/EngineSerializationContractResolver.h"
#include "game/match/PlayerState.h"
#include "game/rules/GameScenarioSO.h"

#include <string>

namespace Quorvanel::Zolto {

// One finished match as the game server keeps it: the local player's side, the opponent's, and the
// salted checksum that proves the record untouched. Two records are equal when their ids are.
struct GameState {
    std::string id;
    PlayerState player1;
    PlayerState player2;
    // Empty while queued; 32 lower-case hexadecimal digits once computed.
    std::string checksum;
    bool isSendableToLeaderboard = false;

    // checksum = MD5 of the record's JSON with an empty checksum, followed by the game checksum salt
    // of the game server settings.
    void ComputeAndSetChecksum();
    // The record's compact JSON, the same bytes for the same record every time.
    std::string ToJson() const;
    // Player 1's turns as a script: one turn per filled box, its rolls as "a,b,c,d,e" rows (only the
    // last roll of each turn with onlyLastRoll).
    GameScenarioSO Player1AsGameScenario(bool onlyLastRoll) const;

    friend bool operator==(const GameState& a, const GameState& b) { return a.id == b.id; }

    QUORVANEL_SERIALIZE_FIELDS(GameState, id, player1, player2, checksum, isSendableToLeaderboard)
};

} // namespace Quorvanel::Zolto

template <>
struct std::hash<Quorvanel::Zolto::GameState> {
    std::size_t operator()(const Quorvanel::Zolto::GameState& game) const noexcept {
        return std::hash<std::string>{}(game.id);
    }
};
