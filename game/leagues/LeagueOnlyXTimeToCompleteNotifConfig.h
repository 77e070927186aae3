#pragma once

#include "game/app/LocalNotifConfigBase.h"

namespace Quorvanel::Zolto {

// Valid when the season ends more than 1 hour and less than 3 days after the slot.
class LeagueOnlyXTimeToCompleteNotifConfig final : public LocalNotifConfigBase {
public:
    LeagueOnlyXTimeToCompleteNotifConfig() : LocalNotifConfigBase("LeagueOnlyXTimeToCompleteNotifConfig") {}
    std::string Feature() const override { return "League"; }
    bool TryGetNotificationIfValid(const Common::DateTime& scheduledDateTime,
                                   Platform::LocalNotification& notification) override;
};

} // namespace Quorvanel::Zolto
