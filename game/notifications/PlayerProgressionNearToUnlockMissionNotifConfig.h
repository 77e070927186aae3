/*
 * Declares a reminder filed under "PlayerProgression", although it concerns missions, since the
 * player's level decides it.
 */
#pragma once

#include "game/app/LocalNotifConfigBase.h"

namespace Quorvanel::Zolto {

// Valid one or two levels before missions unlock.
class PlayerProgressionNearToUnlockMissionNotifConfig final : public LocalNotifConfigBase {
public:
    PlayerProgressionNearToUnlockMissionNotifConfig()
        : LocalNotifConfigBase("PlayerProgressionNearToUnlockMissionNotifConfig") {}
    std::string Feature() const override { return "PlayerProgression"; }
    // The notification is cleared on entry, so a level out of range leaves it empty, not holding
    // earlier content.
    bool TryGetNotificationIfValid(const Common::DateTime& scheduledDateTime,
                                   Platform::LocalNotification& notification) override;
};

} // namespace Quorvanel::Zolto
