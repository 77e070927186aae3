#pragma once

#include "framework/missions/IMissionsManagerHandler.h"

namespace Quorvanel::Zolto {

// The game's side of the missions framework: makes the controllers that count in matches and
// answers the player's level and the running collective event. It has no state.
class ZoltoMissionsManagerHandler final : public Common::IMissionsManagerHandler {
public:
    std::shared_ptr<Common::MissionController> CreateMissionController(
        const Common::MissionConfig& config, std::shared_ptr<Common::MissionProgressState> state,
        Common::DateTime startDateTime, Common::DateTime endDateTime, float valueToReachMultiplier,
        float rewardAmountMultiplier) override;
    // 100 for the point-counting types, else 1.
    int GetMinStepToShowNotification(const Common::MissionConfig& config) override;
    bool CanBeDone(const Common::MissionConfig& config) override;
    // The level the player's XP reaches; 1 (the first level) while no level table is loaded.
    int GetUserLevel() override;
    // The current collective event while the player has joined it; its start and end as clock
    // values.
    std::optional<Common::EventMissionDetails> GetCurrentEventDetails() override;
};

} // namespace Quorvanel::Zolto
