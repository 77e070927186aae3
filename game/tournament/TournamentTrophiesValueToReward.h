#pragma once

#include "framework/serialization/EngineSerializationContractResolver.h"

#include <string>

namespace Quorvanel::Zolto {

// One threshold of the monthly ladder: the trophies value that reaches it and its reward id.
struct TournamentTrophiesValueToReward {
    int ID = 0;
    int TrophiesValueToReach = 0;
    std::string RewardID;

    QUORVANEL_SERIALIZE_FIELDS(TournamentTrophiesValueToReward, ID, TrophiesValueToReach, RewardID)
};

} // namespace Quorvanel::Zolto
