#pragma once

#include "game/app/LocalNotifConfigBase.h"

namespace Quorvanel::Zolto {

// Valid before the season end (30 minutes of margin) while the player ranks 5th or better below the top
// league.
class LeagueNearToLeagueUpNotifConfig final : public LocalNotifConfigBase {
public:
    LeagueNearToLeagueUpNotifConfig() : LocalNotifConfigBase("LeagueNearToLeagueUpNotifConfig") {}
    std::string Feature() const override { return "League"; }
    bool TryGetNotificationIfValid(const Common::DateTime& scheduledDateTime,
                                   Platform::LocalNotification& notification) override;

    static constexpr int MAX_RANK = 5;
};

} // namespace Quorvanel::Zolto
