#pragma once

#include "game/tournament/TournamentState.h"

#include <string>

namespace Quorvanel::Zolto {

// Checks a loaded tournament against the shape every rule relies on: each round is followed by the one
// after it (qualification, quarter-final, semi-final, final), holds the matchups of its type (one for the
// qualification), and has the local user at most once. A state that fails would make
// the queries throw for good, so the manager replaces it. Pure: no clock, no save store.
class TournamentStateValidator {
public:
    // True when the state is usable; otherwise false and what is wrong, for the log.
    static bool IsValid(const TournamentState& state, std::string& problem);

    // The number of matchups a round of that type holds (0 for a type that is no round).
    static int ExpectedMatchupCount(TournamentRoundType type);
};

} // namespace Quorvanel::Zolto
