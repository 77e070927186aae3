#pragma once

#include "framework/serialization/EngineSerializationContractResolver.h"
#include "framework/timing/DateTime.h"
#include "game/leagues/UserRank.h"

#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// The final state of a league group whose season ended.
struct ClosedLeagueInformation {
    std::string id;
    std::string country;
    std::vector<UserRankPtr> leaderboard;
    std::string leagueID;
    Common::DateTime createdAt;
    Common::DateTime updatedAt;

    QUORVANEL_SERIALIZE_FIELDS(ClosedLeagueInformation, id, country, leaderboard, leagueID, createdAt,
                               updatedAt)
};

} // namespace Quorvanel::Zolto
