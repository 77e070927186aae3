#include "game/tournament/TournamentStateValidator.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <optional>

namespace Quorvanel::Zolto {

namespace {

bool IsRoundType(TournamentRoundType type) {
    return std::find(std::begin(TOURNAMENT_ROUND_TYPES), std::end(TOURNAMENT_ROUND_TYPES), type) !=
           std::end(TOURNAMENT_ROUND_TYPES);
}

bool IsValidRound(const TournamentRound& round, std::string& problem) {
    const std::string name = ToString(round.type);
    if (!IsRoundType(round.type)) {
        problem = fmt::format("a round has the type {0}, which is no round type", name);
        return false;
    }
    const int expected = TournamentStateValidator::ExpectedMatchupCount(round.type);
    if (static_cast<int>(round.matchups.size()) != expected) {
        problem = fmt::format("the round {0} holds {1} matchups instead of {2}", name, round.matchups.size(),
                              expected);
        return false;
    }
    int localUsers = 0;
    for (const TournamentMatchup& matchup : round.matchups)
        localUsers +=
            static_cast<int>(matchup.player1.isLocalUser) + static_cast<int>(matchup.player2.isLocalUser);
    if (localUsers > 1) {
        problem = fmt::format("the round {0} holds the local user {1} times", name, localUsers);
        return false;
    }
    return true;
}

} // namespace

int TournamentStateValidator::ExpectedMatchupCount(TournamentRoundType type) {
    if (type == TournamentRoundType::Qualification)
        return 1;
    return IsRoundType(type) ? static_cast<int>(type) : 0;
}

bool TournamentStateValidator::IsValid(const TournamentState& state, std::string& problem) {
    problem.clear();
    std::optional<TournamentRoundType> expectedType;
    for (const TournamentRound& round : state.rounds) {
        if (expectedType && round.type != *expectedType) {
            problem = fmt::format("the round {0} stands where the round {1} was expected",
                                  ToString(round.type), ToString(*expectedType));
            return false;
        }
        if (!IsValidRound(round, problem))
            return false;
        expectedType = NextRoundType(round.type);
    }
    return true;
}

} // namespace Quorvanel::Zolto
