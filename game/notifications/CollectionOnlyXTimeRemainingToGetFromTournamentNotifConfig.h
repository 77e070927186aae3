#pragma once

#include "game/app/LocalNotifConfigBase.h"

namespace Quorvanel::Zolto {

// Valid while the player's tournament round, ending more than 30 minutes after the slot, offers a theme's
// cosmetic the player lacks ("THEME").
class CollectionOnlyXTimeRemainingToGetFromTournamentNotifConfig final : public LocalNotifConfigBase {
public:
    CollectionOnlyXTimeRemainingToGetFromTournamentNotifConfig()
        : LocalNotifConfigBase("CollectionOnlyXTimeRemainingToGetFromTournamentNotifConfig") {}
    std::string Feature() const override { return "Collection"; }
    bool TryGetNotificationIfValid(const Common::DateTime& scheduledDateTime,
                                   Platform::LocalNotification& notification) override;
};

} // namespace Quorvanel::Zolto
