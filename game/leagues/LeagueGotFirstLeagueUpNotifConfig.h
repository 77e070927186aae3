#pragma once

#include "game/app/LocalNotifConfigBase.h"

namespace Quorvanel::Zolto {

// Valid while the player is in the second league from the bottom.
class LeagueGotFirstLeagueUpNotifConfig final : public LocalNotifConfigBase {
public:
    LeagueGotFirstLeagueUpNotifConfig() : LocalNotifConfigBase("LeagueGotFirstLeagueUpNotifConfig") {}
    std::string Feature() const override { return "League"; }
    bool TryGetNotificationIfValid(const Common::DateTime& scheduledDateTime,
                                   Platform::LocalNotification& notification) override;
};

} // namespace Quorvanel::Zolto
