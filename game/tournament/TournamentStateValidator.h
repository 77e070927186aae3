#pragma once

#include "game/tournament/TournamentState.h"

#include <string>

namespace Quorvanel::Zolto {

// Checks a loaded tournament against the shape every rule relies on: the rounds follow each other from
// the qualification down to the final, each round holds the matchups of its type (one for the
// qualification), and the local user appears at most once in a round. A state that fails would make
// the queries throw for good, so the manager replaces it. Pure: no clock, no save store.
class TournamentStateValidator {
public:
    // True when the state is usable; otherwise false and what is wrong, for the log.
    static bool IsValid(const TournamentState& state, std::string& problem);

    // The number of matchups a round of that type holds (0 for a type that is no round).
    static int ExpectedMatchupCount(TournamentRoundType type);
};

} // namespace Quorvanel::Zolto
