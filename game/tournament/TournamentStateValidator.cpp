/*
 * Walks a tournament state from the outside in and stops at the first problem: the start date,
 * then for each round its place after the previous one, its own shape and its players. One problem
 * string is passed down by reference; the check that fails fills it and returns false, and the
 * callers return at once so that its text survives. The order matters, since the expected matchup
 * count is derived from a type already confirmed.
 */
#include "game/tournament/TournamentStateValidator.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <optional>

namespace Quorvanel::Zolto {

namespace {

using Common::DateTime;

// An enum variable can hold a number that no member names, so membership is looked up in the list.
bool IsRoundType(TournamentRoundType type) {
    return std::find(std::begin(TOURNAMENT_ROUND_TYPES), std::end(TOURNAMENT_ROUND_TYPES), type) !=
           std::end(TOURNAMENT_ROUND_TYPES);
}

// Bounds the date from above; the limit itself passes.
bool IsUsableDate(DateTime date) { return date <= TournamentStateValidator::LatestUsableDate(); }

bool IsValidPlayer(const TournamentUser& user, const std::string& name, std::string& problem) {
    const auto negative = [](std::int32_t score) { return score < 0; };
    if (std::any_of(user.scores.begin(), user.scores.end(), negative) || user.previousSeenScore < 0 ||
        user.previousSeenPlayedGameAmount < 0) {
        problem = fmt::format("a player of the round {0} has a negative score or game count", name);
        return false;
    }
    // 1000 entries pass and 1001 fail, for the scores as for the plan below.
    constexpr auto MOST_GAMES = static_cast<std::size_t>(TournamentStateValidator::MAX_GAME_AMOUNT);
    if (user.scores.size() > MOST_GAMES) {
        problem = fmt::format("a player of the round {0} has played {1} games", name, user.scores.size());
        return false;
    }
    if (!user.botPlayTimes)
        return true;
    const auto& plan = *user.botPlayTimes;
    // The size is tested first, so an oversized plan is not scanned. The strict < lets two games
    // share a PlayTime: the order fails where an entry is earlier than the one before it.
    const bool planIsUsable =
        plan.size() <= MOST_GAMES &&
        std::is_sorted(plan.begin(), plan.end(),
                       [](const BotPlayTime& a, const BotPlayTime& b) { return a.PlayTime < b.PlayTime; }) &&
        std::all_of(plan.begin(), plan.end(), [](const BotPlayTime& game) {
            return game.ScoreToAdd >= 0 && IsUsableDate(game.PlayTime);
        });
    if (!planIsUsable) {
        problem = fmt::format(
            "a bot of the round {0} has a plan out of order, of negative scores or of "
            "unusable dates",
            name);
        return false;
    }
    return true;
}

bool HasUsableDates(const TournamentRound& round) {
    if (!IsUsableDate(round.startDateTime))
        return false;
    if (IsUsableDate(round.endDateTime))
        return true;
    // the qualification's window opens with the first game: until then its end is the largest date, which
    // nothing adds to (the first game or a forced step sets it first)
    const TournamentMatchup* matchup = round.LocalMatchup();
    // A round without a local matchup counts as not begun. The null test has to stay ahead of the
    // LocalUser call.
    return round.type == TournamentRoundType::Qualification &&
           (matchup == nullptr || matchup->LocalUser()->PlayedGameAmount() == 0);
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
    // A matchup with both players flagged adds 2 and fails the round by itself. Zero passes, as a
    // round may hold no local user.
    int localUsers = 0;
    for (const TournamentMatchup& matchup : round.matchups)
        localUsers +=
            static_cast<int>(matchup.player1.isLocalUser) + static_cast<int>(matchup.player2.isLocalUser);
    if (localUsers > 1) {
        problem = fmt::format("the round {0} holds the local user {1} times", name, localUsers);
        return false;
    }
    if (round.GameAmount() < 1 || round.GameAmount() > TournamentStateValidator::MAX_GAME_AMOUNT) {
        problem = fmt::format("the round {0} asks for {1} games", name, round.GameAmount());
        return false;
    }
    if (!HasUsableDates(round)) {
        problem = fmt::format("the round {0} starts or ends at a date no round can follow", name);
        return false;
    }
    for (const TournamentMatchup& matchup : round.matchups) {
        for (const TournamentUser* user : {&matchup.player1, &matchup.player2}) {
            if (!IsValidPlayer(*user, name, problem))
                return false;
        }
    }
    return true;
}

} // namespace

// Outside the qualification the enum's own number is the matchup count, so renumbering a member
// changes which saves are accepted.
int TournamentStateValidator::ExpectedMatchupCount(TournamentRoundType type) {
    if (type == TournamentRoundType::Qualification)
        return 1;
    return IsRoundType(type) ? static_cast<int>(type) : 0;
}

// 36525 days are 100 years of 365 days plus 25 leap days.
Common::DateTime TournamentStateValidator::LatestUsableDate() {
    // a century: far beyond any round length or start delay the settings allow
    return DateTime::MaxValue() - Common::TimeSpan::FromDays(36525);
}

bool TournamentStateValidator::IsValid(const TournamentState& state, std::string& problem) {
    problem.clear();
    if (!IsUsableDate(state.startDateTime)) {
        problem = "the tournament starts at a date no round can follow";
        return false;
    }
    // Empty until one round has been accepted, so the first round is compared with no predecessor.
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
