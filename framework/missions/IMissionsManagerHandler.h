#pragma once

#include "framework/missions/EventMissionDetails.h"
#include "framework/missions/MissionController.h"

#include <memory>
#include <optional>

namespace Quorvanel::Common {

// What the missions manager asks of the game.
class IMissionsManagerHandler {
public:
    virtual ~IMissionsManagerHandler() = default;
    // A controller of the game's class built with exactly these arguments.
    virtual std::shared_ptr<MissionController> CreateMissionController(
        const MissionConfig& config, std::shared_ptr<MissionProgressState> state, DateTime startDateTime,
        DateTime endDateTime, float valueToReachMultiplier, float rewardAmountMultiplier) = 0;
    // The smallest progress since the last shown progress that deserves a toast.
    virtual int GetMinStepToShowNotification(const MissionConfig& config) = 0;
    virtual bool CanBeDone(const MissionConfig& config) = 0;
    virtual int GetUserLevel() = 0;
    // The event whose missions are on offer, while the player has joined it.
    virtual std::optional<EventMissionDetails> GetCurrentEventDetails() = 0;
};

} // namespace Quorvanel::Common
