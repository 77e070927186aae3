#pragma once

#include "framework/missions/MissionStatus.h"
#include "framework/timing/DateTime.h"

#include <nlohmann/json.hpp>

namespace Quorvanel::Common {

// The saved progress of one mission. Its controller is the only writer.
class MissionProgressState {
public:
    int Id = 0;
    DateTime CreationDateTime;
    DateTime StartDateTime;
    // Only event missions keep their end here; daily and weekly ends follow from the start.
    DateTime EndDateTime;
    float ValueToReachMultiplier = 1;
    float RewardAmountMultiplier = 1;
    bool HasSeenStart = false;
    bool HasBeenClaimed = false;
    MissionStatus LastTrackedStatus = MissionStatus::None;
    // Kept for the saved form only: a loaded state starts from 0.
    int PreviousSeenValue = 0;
    bool HasSeenProgress = false;

    int Value() const { return value_; }
    // A new number means new progress the player has not seen yet.
    void SetValue(int value) {
        if (value != value_)
            HasSeenProgress = false;
        value_ = value;
    }

private:
    int value_ = 0;
};

void to_json(nlohmann::json& json, const MissionProgressState& state);
void from_json(const nlohmann::json& json, MissionProgressState& state);
void to_json(nlohmann::ordered_json& json, const MissionProgressState& state);
void from_json(const nlohmann::ordered_json& json, MissionProgressState& state);

} // namespace Quorvanel::Common
