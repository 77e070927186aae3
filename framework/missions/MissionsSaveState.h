#pragma once

#include <vector>

#include "framework/missions/MissionEventState.h"
#include "framework/missions/MissionProgressState.h"
#include "framework/missions/MissionsCounters.h"

namespace Quorvanel::Common {

// Everything the missions keep between runs, saved as one JSON text.
struct MissionsSaveState {
    std::vector<MissionProgressState> MissionProgressStates;
    MissionsCounters Counters;
    MissionEventState EventState;
};

template <class BasicJson>
void to_json(BasicJson& json, const MissionsSaveState& state) {
    json = BasicJson::object();
    json["MissionProgressStates"] = state.MissionProgressStates;
    json["MissionsCounters"] = state.Counters;
    json["MissionEventState"] = state.EventState;
}

// Older saves hold null for the event state: it reads as no event.
template <class BasicJson>
void from_json(const BasicJson& json, MissionsSaveState& state) {
    state = MissionsSaveState{};
    if (auto it = json.find("MissionProgressStates"); it != json.end() && !it->is_null())
        state.MissionProgressStates = it->template get<std::vector<MissionProgressState>>();
    if (auto it = json.find("MissionsCounters"); it != json.end()) state.Counters = it->template get<MissionsCounters>();
    if (auto it = json.find("MissionEventState"); it != json.end()) state.EventState = it->template get<MissionEventState>();
}

} // namespace Quorvanel::Common
