#pragma once

#include "framework/missions/MissionEventState.h"
#include "framework/missions/MissionProgressState.h"
#include "framework/missions/MissionsCounters.h"
#include "framework/serialization/EngineSerializationContractResolver.h"

#include <vector>

namespace Quorvanel::Common {

// Everything the missions keep between runs, saved as one JSON text.
struct MissionsSaveState {
    std::vector<MissionProgressState> MissionProgressStates;
    MissionsCounters Counters;
    MissionEventState EventState;
};

// Older saves hold null for the event state: it reads as no event.
QUORVANEL_SERIALIZE_KEYED_RECORD(MissionsSaveState, (MissionProgressStates, "MissionProgressStates"),
                                 (Counters, "MissionsCounters"), (EventState, "MissionEventState"))

} // namespace Quorvanel::Common
