#pragma once

#include "engine/core/Task.h"
#include "framework/rewards/GrantRecord.h"
#include "game/tournament/TournamentRoundType.h"

namespace Quorvanel::Zolto {

// The end of a tournament for the player, once the monthly trophies are on: the trophy of the last round
// he won is credited to the month and shown; a trophy worth points then slides the tournament page to
// the month so that its animation adds it, and may draw his eye back to the tournament's side. Finally
// the notification permission is asked once, for the next tournament's start.
struct TournamentTrophyFlow {
    static constexpr const char* NOTIFICATION_PLACEMENT = "WaitForNextTournament";
    static constexpr double HIGHLIGHT_DELAY_SECONDS = 1.0;
    static constexpr double NOTIFICATION_DELAY_SECONDS = 2.0;
    // The trophies credited, by tournament id and round.
    static constexpr Common::GrantKind TROPHY_GRANTS{"grantedTournamentTrophies", 50};

    // The cause of the trophy of the running tournament's round.
    static Common::GrantKey TrophyGrant(TournamentRoundType lastWonRoundType);

    // The trophy is credited and the popup opened before this returns; true when the page switched to
    // the trophies. None, and a trophy already credited for this tournament and round, credit nothing
    // and show nothing.
    [[nodiscard]] static Engine::Task<bool> RegisterTrophyFromLastWonRoundAndTryDisplayFullWinTrophyFlow(
        TournamentRoundType lastWonRoundType);
};

} // namespace Quorvanel::Zolto
