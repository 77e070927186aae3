/*
 * Declares the tournament counterpart of the mission unlock reminder, with the same level window
 * and the same "PlayerProgression" feature.
 */
#pragma once

#include "game/app/LocalNotifConfigBase.h"

namespace Quorvanel::Zolto {

// Valid one or two levels before the tournament unlocks.
class PlayerProgressionNearToUnlockTournamentNotifConfig final : public LocalNotifConfigBase {
public:
    PlayerProgressionNearToUnlockTournamentNotifConfig()
        : LocalNotifConfigBase("PlayerProgressionNearToUnlockTournamentNotifConfig") {}
    std::string Feature() const override { return "PlayerProgression"; }
    // The output is reset first, so the caller's earlier content is lost even when the result is
    // false.
    bool TryGetNotificationIfValid(const Common::DateTime& scheduledDateTime,
                                   Platform::LocalNotification& notification) override;
};

} // namespace Quorvanel::Zolto
