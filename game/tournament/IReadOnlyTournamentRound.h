#pragma once

#include "framework/timing/DateTime.h"
#include "game/tournament/IReadOnlyTournamentMatchup.h"
#include "game/tournament/TournamentRoundSettings.h"
#include "game/tournament/TournamentRoundType.h"

#include <vector>

namespace Quorvanel::Zolto {

// One round as the screens read it. The local matchup is the first matchup that holds the local user.
class IReadOnlyTournamentRound {
public:
    virtual ~IReadOnlyTournamentRound() = default;

    virtual TournamentRoundType Type() const = 0;
    virtual Common::DateTime StartDateTime() const = 0;
    // The effective end: the stored end, except for a final whose outcome is known before it.
    virtual Common::DateTime EndDateTime() const = 0;
    // Views into this round, in bracket order; valid while the round lives.
    virtual std::vector<const IReadOnlyTournamentMatchup*> Matchups() const = 0;
    virtual const TournamentRoundSettings& RoundSettings() const = 0;
    virtual bool RewardsHasBeenCollected() const = 0;
    virtual bool IsEndDateTimeReached() const = 0;
    virtual bool IsEndDateTimeReachedOrLocalUserMatchupHasScelledWinner() const = 0;
    virtual bool PreviousSeenValueIsUpToDate() const = 0;
    virtual bool IsLocalUserAheadHisOpponent() const = 0;
    virtual bool ContainsLocalUser() const = 0;
    virtual bool IsEndDateTimeReachedWithLocalUserLosingWithoutPlayingAllHisGames() const = 0;
    virtual bool TryGetLocalUserMatchup(const IReadOnlyTournamentMatchup*& matchup) const = 0;
    virtual bool TryGetLocalUser(const IReadOnlyTournamentUser*& localUser) const = 0;
};

} // namespace Quorvanel::Zolto
