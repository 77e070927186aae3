#pragma once

#include "framework/serialization/EngineSerializationContractResolver.h"
#include "game/tournament/IReadOnlyTournamentRound.h"
#include "game/tournament/TournamentMatchup.h"

#include <nlohmann/json_fwd.hpp>

#include <vector>

namespace Quorvanel::Zolto {

// One round of a tournament with its own copy of the round settings it was created with.
struct TournamentRound : IReadOnlyTournamentRound {
    TournamentRoundType type = TournamentRoundType::None;
    Common::DateTime startDateTime;
    // The stored end; a qualification keeps the largest date-time until its first game.
    Common::DateTime endDateTime;
    std::vector<TournamentMatchup> matchups;
    bool rewardsHasBeenCollected = false;
    TournamentRoundSettings roundSettings;
    // The "RoundEnded" event of this round has been sent.
    bool endEventHasBeenSent = false;

    TournamentRoundType Type() const override { return type; }
    Common::DateTime StartDateTime() const override { return startDateTime; }
    Common::DateTime EndDateTime() const override;
    std::vector<const IReadOnlyTournamentMatchup*> Matchups() const override;
    const TournamentRoundSettings& RoundSettings() const override { return roundSettings; }
    bool RewardsHasBeenCollected() const override { return rewardsHasBeenCollected; }
    bool IsEndDateTimeReached() const override;
    bool IsEndDateTimeReachedOrLocalUserMatchupHasScelledWinner() const override;
    bool PreviousSeenValueIsUpToDate() const override;
    bool IsLocalUserAheadHisOpponent() const override;
    bool ContainsLocalUser() const override { return LocalMatchup() != nullptr; }
    bool IsEndDateTimeReachedWithLocalUserLosingWithoutPlayingAllHisGames() const override;
    bool TryGetLocalUserMatchup(const IReadOnlyTournamentMatchup*& matchup) const override;
    bool TryGetLocalUser(const IReadOnlyTournamentUser*& localUser) const override;

    // The local matchup is sealed and the local user leads it.
    bool IsLocalUserScelledWinner() const;
    int GameAmount() const { return roundSettings.GameAmount; }
    const TournamentMatchup* LocalMatchup() const;
    TournamentMatchup* LocalMatchup();

private:
    // The moment the opponent of a final overtakes a local user who has played all his games.
    Common::DateTime FinalEffectiveEnd() const;
};

// The type is written as its number.
QUORVANEL_SERIALIZE_KEYED_RECORD(TournamentRound, (type, "Type"), (startDateTime, "StartDateTime"),
                                 (endDateTime, "EndDateTime"), (matchups, "Matchups"),
                                 (rewardsHasBeenCollected, "RewardsHasBeenCollected"),
                                 (roundSettings, "RoundSettings"),
                                 (endEventHasBeenSent, "EndEventHasBeenSent"))

} // namespace Quorvanel::Zolto
