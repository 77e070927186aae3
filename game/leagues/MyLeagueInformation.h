#pragma once

#include "game/leagues/LeagueRemoteSetting.h"
#include "game/leagues/UserRank.h"

#include <optional>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// The player's league group as "/players/me/league" answers it. A new leagueGroupID means a new
// season or a new league.
struct MyLeagueInformation {
    std::string country;
    std::vector<UserRankPtr> leaderboard;
    LeagueRemoteSetting league;
    std::string leagueGroupID;
    std::optional<LeagueRemoteSetting> nextLeague;
    std::optional<float> remainingSecondsBeforeReset;

    QUORVANEL_SERIALIZE_FIELDS(MyLeagueInformation, country, leaderboard, league, leagueGroupID, nextLeague,
                               remainingSecondsBeforeReset)
};

} // namespace Quorvanel::Zolto
