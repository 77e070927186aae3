#pragma once

#include "game/tournament/IReadOnlyTournamentUser.h"

namespace Quorvanel::Zolto {

// Two players of a round and who leads. Ties between bots go to Player1, a tie with the local user to him.
class IReadOnlyTournamentMatchup {
public:
    virtual ~IReadOnlyTournamentMatchup() = default;

    virtual const IReadOnlyTournamentUser& Player1() const = 0;
    virtual const IReadOnlyTournamentUser& Player2() const = 0;
    virtual const IReadOnlyTournamentUser& AheadPlayer() const = 0;
    virtual bool TryGetLocalUser(const IReadOnlyTournamentUser*& localUser) const = 0;
    // Player1 when neither is local. Both local raises Engine::InvalidOperationException.
    virtual const IReadOnlyTournamentUser& GetNonLocalUser() const = 0;
    virtual bool ContainsLocalUser() const = 0;
    // A tie counts as ahead; without the local user: a warning and false.
    virtual bool IsLocalUserAhead() const = 0;
    virtual bool PreviousSeenValueIsUpToDate() const = 0;
    // The outcome can no longer change once a player who is done (gameAmountLimit games played) cannot win.
    virtual bool WinnerIsScelled(int gameAmountLimit) const = 0;
    virtual bool TryGetLocalUserAndOpponent(const IReadOnlyTournamentUser*& localUser,
                                            const IReadOnlyTournamentUser*& opponent) const = 0;
};

} // namespace Quorvanel::Zolto
