/*
 * Works out when a round is over and how the local user stands in it. Most answers start from
 * LocalMatchup; without a local matchup they fall back to the stored end or to false. The end of a
 * final is recomputed on each call from the scores and the opponent's planned games, so it can
 * differ between two calls.
 */
#include "game/tournament/TournamentRound.h"

#include "framework/timing/DateTimeNowProvider.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace Quorvanel::Zolto {

namespace {

Common::DateTime Now() { return Common::DateTimeNowProvider::GetNow()(); }

} // namespace

Common::DateTime TournamentRound::EndDateTime() const {
    if (type != TournamentRoundType::Final)
        return endDateTime;
    // If the calculation throws, the final falls back to its stored end, so callers still get a
    // date.
    try {
        return FinalEffectiveEnd();
    } catch (...) {
        return endDateTime;
    }
}

Common::DateTime TournamentRound::FinalEffectiveEnd() const {
    const TournamentMatchup* matchup = LocalMatchup();
    if (matchup == nullptr)
        return endDateTime;
    // One second in the past makes the >= test in IsEndDateTimeReached succeed at once.
    if (matchup->WinnerIsScelled(GameAmount()))
        return Now().AddSeconds(-1);
    // LocalMatchup returns only pairs that contain the local user, hence no null check here.
    const TournamentUser& local = *matchup->LocalUser();
    // While the local user still has games to play, the opponent's plan cannot shorten the round.
    if (local.PlayedGameAmount() != GameAmount())
        return endDateTime;
    const TournamentUser& opponent = matchup->NonLocalUser();
    if (!opponent.botPlayTimes)
        return endDateTime;
    const auto& plan = *opponent.botPlayTimes;
    const std::int64_t localTotal = local.TotalScore();
    std::int64_t opponentTotal = opponent.TotalScore();
    // Starts after the games already played, since TotalScore covers those. With a local total of
    // 2000, an opponent at 1200 after two games and planned scores of 500 and 400 next, the sums
    // are 1700 and 2100, so the round ends at the play time of index 3. A tie does not count as
    // overtaking.
    for (std::size_t i = static_cast<std::size_t>(opponent.PlayedGameAmount()); i < plan.size(); ++i) {
        opponentTotal += plan[i].ScoreToAdd;
        if (opponentTotal > localTotal)
            return plan[i].PlayTime;
    }
    // The opponent never overtakes: the round ends with his last planned game, but only if the
    // plan covers all games of the round.
    if (!plan.empty() && static_cast<int>(plan.size()) == GameAmount())
        return plan.back().PlayTime;
    return endDateTime;
}

std::vector<const IReadOnlyTournamentMatchup*> TournamentRound::Matchups() const {
    std::vector<const IReadOnlyTournamentMatchup*> views;
    views.reserve(matchups.size());
    // The pointers refer to elements of matchups and become invalid when that vector reallocates
    // or the round is destroyed.
    for (const auto& matchup : matchups)
        views.push_back(&matchup);
    return views;
}

bool TournamentRound::IsEndDateTimeReached() const { return Now() >= EndDateTime(); }

bool TournamentRound::IsEndDateTimeReachedOrLocalUserMatchupHasScelledWinner() const {
    // The sealed check is needed for rounds other than the final, whose EndDateTime is just the
    // stored value.
    const TournamentMatchup* matchup = LocalMatchup();
    if (matchup != nullptr && matchup->WinnerIsScelled(GameAmount()))
        return true;
    return IsEndDateTimeReached();
}

bool TournamentRound::PreviousSeenValueIsUpToDate() const {
    for (const auto& matchup : matchups) {
        if (!matchup.PreviousSeenValueIsUpToDate())
            return false;
    }
    // Also the answer for a round without matchups.
    return true;
}

bool TournamentRound::IsLocalUserAheadHisOpponent() const {
    const TournamentMatchup* matchup = LocalMatchup();
    return matchup != nullptr && matchup->IsLocalUserAhead();
}

bool TournamentRound::IsEndDateTimeReachedWithLocalUserLosingWithoutPlayingAllHisGames() const {
    if (!IsEndDateTimeReached())
        return false;
    const TournamentMatchup* matchup = LocalMatchup();
    if (matchup == nullptr)
        return false;
    const TournamentUser& local = *matchup->LocalUser();
    // Both comparisons are strict: a tie is not a loss, and a user who has played all his games is
    // excluded.
    return local.TotalScore() < matchup->NonLocalUser().TotalScore() &&
           local.PlayedGameAmount() < GameAmount();
}

bool TournamentRound::TryGetLocalUserMatchup(const IReadOnlyTournamentMatchup*& matchup) const {
    matchup = LocalMatchup();
    return matchup != nullptr;
}

bool TournamentRound::TryGetLocalUser(const IReadOnlyTournamentUser*& localUser) const {
    const TournamentMatchup* matchup = LocalMatchup();
    localUser = matchup != nullptr ? matchup->LocalUser() : nullptr;
    return localUser != nullptr;
}

bool TournamentRound::IsLocalUserScelledWinner() const {
    const TournamentMatchup* matchup = LocalMatchup();
    // A sealed matchup may have been won by the opponent, so the lead is checked too.
    return matchup != nullptr && matchup->WinnerIsScelled(GameAmount()) && matchup->IsLocalUserAhead();
}

const TournamentMatchup* TournamentRound::LocalMatchup() const {
    for (const auto& matchup : matchups) {
        if (matchup.ContainsLocalUser())
            return &matchup;
    }
    return nullptr;
}

TournamentMatchup* TournamentRound::LocalMatchup() {
    // Reuses the const search; casting const away is allowed because this overload is only called
    // on a non-const round.
    return const_cast<TournamentMatchup*>(static_cast<const TournamentRound&>(*this).LocalMatchup());
}

} // namespace Quorvanel::Zolto
