#pragma once

#include "game/tournament/TournamentState.h"

#include <string>

namespace Quorvanel::Zolto {

// Checks a loaded tournament against the shape every rule relies on: each round is followed by the one
// after it (qualification, quarter-final, semi-final, final); each holds
// the matchups of its type (one for the qualification), the local user at most once and a game amount of
// 1 to MAX_GAME_AMOUNT; no player has more games or planned games than that, every score and planned
// score is 0 or more, every plan is in time order, and every date leaves room for a round and its plans
// after it (a qualification not yet begun keeps the largest date as its end). A state that fails would make
// the queries throw or the rules misread it for good, so the manager replaces it. Pure: no clock, no save
// store.
class TournamentStateValidator {
public:
    // The most games a saved round may ask of each player.
    static constexpr int MAX_GAME_AMOUNT = 1000;

    // True when the state is usable; otherwise false and what is wrong, for the log.
    static bool IsValid(const TournamentState& state, std::string& problem);

    // The number of matchups a round of that type holds (0 for a type that is no round).
    static int ExpectedMatchupCount(TournamentRoundType type);

    // The latest date a saved tournament may hold (but a waiting qualification's end): far enough from the
    // largest date for a round's length and its bots' plans to be added to it.
    static Common::DateTime LatestUsableDate();
};

} // namespace Quorvanel::Zolto
