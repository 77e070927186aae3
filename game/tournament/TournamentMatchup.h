/*
 * Holds the two users of a pairing by value and hands them out in two forms: read-only interface
 * references for outside callers, and the concrete records for code that changes them. Which side
 * is the local user is decided by the isLocalUser flags, so the order of player1 and player2 says
 * nothing about it.
 */
#pragma once

#include "framework/serialization/EngineSerializationContractResolver.h"
#include "game/tournament/IReadOnlyTournamentMatchup.h"
#include "game/tournament/TournamentUser.h"

#include <nlohmann/json_fwd.hpp>

namespace Quorvanel::Zolto {

// Two players of a round; the local user may be either of them.
struct TournamentMatchup : IReadOnlyTournamentMatchup {
    TournamentUser player1;
    TournamentUser player2;

    TournamentMatchup() = default;
    TournamentMatchup(TournamentUser first, TournamentUser second)
        : player1(std::move(first)), player2(std::move(second)) {}

    // The reference points into this matchup, so it must not outlive the matchup or a change of
    // the container that holds it.
    const IReadOnlyTournamentUser& Player1() const override { return player1; }
    const IReadOnlyTournamentUser& Player2() const override { return player2; }
    const IReadOnlyTournamentUser& AheadPlayer() const override { return AheadUser(); }
    bool TryGetLocalUser(const IReadOnlyTournamentUser*& localUser) const override;
    const IReadOnlyTournamentUser& GetNonLocalUser() const override { return NonLocalUser(); }
    // False when neither flag is set; TournamentRound::LocalMatchup skips such pairs on this
    // answer.
    bool ContainsLocalUser() const override { return player1.isLocalUser || player2.isLocalUser; }
    bool IsLocalUserAhead() const override;
    bool PreviousSeenValueIsUpToDate() const override;
    bool WinnerIsScelled(int gameAmountLimit) const override;
    bool TryGetLocalUserAndOpponent(const IReadOnlyTournamentUser*& localUser,
                                    const IReadOnlyTournamentUser*& opponent) const override;

    // The records behind the views, for the manager.
    const TournamentUser& AheadUser() const;
    const TournamentUser& NonLocalUser() const;
    TournamentUser& NonLocalUser();
    TournamentUser* LocalUser();
    const TournamentUser* LocalUser() const;
};

// The quoted keys are the serialized names, so a member can be renamed without changing stored
// data, but a key cannot.
QUORVANEL_SERIALIZE_KEYED_RECORD(TournamentMatchup, (player1, "Player1"), (player2, "Player2"))

} // namespace Quorvanel::Zolto
