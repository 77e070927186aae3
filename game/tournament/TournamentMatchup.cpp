/*
 * Decides who leads a pairing of two players and whether that lead can still change, from their
 * total scores and played game amounts. Nothing is cached, so each answer reflects the players'
 * present state. The local user wins ties; without one, a tie goes to player1. The local user and
 * the opponent are found through the isLocalUser flags, which must not be set on both players.
 */
#include "game/tournament/TournamentMatchup.h"

#include "engine/core/Exceptions.h"
#include "framework/tools/Log.h"

#include <nlohmann/json.hpp>

namespace Quorvanel::Zolto {

bool TournamentMatchup::TryGetLocalUser(const IReadOnlyTournamentUser*& localUser) const {
    localUser = LocalUser();
    return localUser != nullptr;
}

bool TournamentMatchup::IsLocalUserAhead() const {
    const TournamentUser* local = LocalUser();
    if (local == nullptr) {
        Common::Log::Warning(
            "Using IsLocalUserAhead on a matchup that do not contain local user resulting to false by "
            "default. "
            "Action: Check ContainsLocalUser property before");
        return false;
    }
    return local->TotalScore() >= NonLocalUser().TotalScore();
}

// Both amounts and scores are compared because a game worth 0 points changes only the amount.
bool TournamentMatchup::PreviousSeenValueIsUpToDate() const {
    for (const TournamentUser* player : {&player1, &player2}) {
        if (player->PreviousSeenPlayedGameAmount() != player->PlayedGameAmount())
            return false;
        if (player->previousSeenScore != player->TotalScore())
            return false;
    }
    return true;
}

bool TournamentMatchup::WinnerIsScelled(int gameAmountLimit) const {
    const bool firstDone = player1.PlayedGameAmount() >= gameAmountLimit;
    const bool secondDone = player2.PlayedGameAmount() >= gameAmountLimit;
    const int first = player1.TotalScore();
    const int second = player2.TotalScore();
    if (firstDone && secondDone)
        return true;
    // A player at the limit adds no more games, so a rival already past him has won, provided
    // totals never fall. With a limit of 3, player1 done at 50 and player2 at 50 after 2 games,
    // the result is settled only if player2 is the local user.
    if (firstDone && (second > first || (second == first && player2.isLocalUser)))
        return true;
    if (secondDone && (first > second || (first == second && player1.isLocalUser)))
        return true;
    return false;
}

bool TournamentMatchup::TryGetLocalUserAndOpponent(const IReadOnlyTournamentUser*& localUser,
                                                   const IReadOnlyTournamentUser*& opponent) const {
    const bool found = TryGetLocalUser(localUser);
    // Assigned even when the result is false, so a non-null opponent does not prove that a local
    // user exists.
    opponent = &GetNonLocalUser();
    return found;
}

const TournamentUser& TournamentMatchup::AheadUser() const {
    const int first = player1.TotalScore();
    const int second = player2.TotalScore();
    if (first > second || (first == second && !player2.isLocalUser))
        return player1;
    return player2;
}

const TournamentUser& TournamentMatchup::NonLocalUser() const {
    if (player1.isLocalUser && player2.isLocalUser) {
        throw Engine::InvalidOperationException(
            "Player1 and Player2 are localPlayer, should never happen. Action: check user put in matchup");
    }
    // With no local user in the pairing, this yields player2.
    return player1.isLocalUser ? player2 : player1;
}

TournamentUser& TournamentMatchup::NonLocalUser() {
    // The cast only removes the const added here, as this overload runs on a mutable matchup.
    return const_cast<TournamentUser&>(static_cast<const TournamentMatchup&>(*this).NonLocalUser());
}

TournamentUser* TournamentMatchup::LocalUser() {
    return const_cast<TournamentUser*>(static_cast<const TournamentMatchup&>(*this).LocalUser());
}

const TournamentUser* TournamentMatchup::LocalUser() const {
    if (player1.isLocalUser)
        return &player1;
    if (player2.isLocalUser)
        return &player2;
    return nullptr;
}

} // namespace Quorvanel::Zolto
