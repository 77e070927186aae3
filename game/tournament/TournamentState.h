#pragma once

#include "framework/serialization/EngineSerializationContractResolver.h"
#include "game/tournament/TournamentRound.h"

#include <nlohmann/json_fwd.hpp>

#include <vector>

namespace Quorvanel::Zolto {

// The whole saved tournament: its start (or the next one's while no round exists) and its rounds in
// creation order. Only the last round is ever advanced.
struct TournamentState {
    Common::DateTime startDateTime;
    std::vector<TournamentRound> rounds;
};

QUORVANEL_SERIALIZE_KEYED_RECORD(TournamentState, (startDateTime, "StartDateTime"), (rounds, "Rounds"))

} // namespace Quorvanel::Zolto
