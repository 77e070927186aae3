#pragma once

#include "game/tournament/IReadOnlyTournamentRound.h"
#include "game/tournament/TournamentMatchup.h"

#include <nlohmann/json.hpp>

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

template <class Json>
void to_json(Json& json, const TournamentRound& round) {
    json = Json::object();
    json["Type"] = static_cast<std::int32_t>(round.type);
    json["StartDateTime"] = round.startDateTime;
    json["EndDateTime"] = round.endDateTime;
    json["Matchups"] = round.matchups;
    json["RewardsHasBeenCollected"] = round.rewardsHasBeenCollected;
    json["RoundSettings"] = round.roundSettings;
    json["EndEventHasBeenSent"] = round.endEventHasBeenSent;
}

template <class Json>
void from_json(const Json& json, TournamentRound& round) {
    if (const auto type = json.find("Type"); type != json.end() && !type->is_null()) {
        round.type = static_cast<TournamentRoundType>(type->template get<std::int32_t>());
    }
    TournamentJson::ReadIfPresent(json, "StartDateTime", round.startDateTime);
    TournamentJson::ReadIfPresent(json, "EndDateTime", round.endDateTime);
    TournamentJson::ReadIfPresent(json, "Matchups", round.matchups);
    TournamentJson::ReadIfPresent(json, "RewardsHasBeenCollected", round.rewardsHasBeenCollected);
    TournamentJson::ReadIfPresent(json, "RoundSettings", round.roundSettings);
    TournamentJson::ReadIfPresent(json, "EndEventHasBeenSent", round.endEventHasBeenSent);
}

} // namespace Quorvanel::Zolto
