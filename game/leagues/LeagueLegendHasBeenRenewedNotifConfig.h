#pragma once

#include "game/app/LocalNotifConfigBase.h"

namespace Quorvanel::Zolto {

// Valid after the season end for a player in the top league who played this session.
class LeagueLegendHasBeenRenewedNotifConfig final : public LocalNotifConfigBase {
public:
    LeagueLegendHasBeenRenewedNotifConfig() : LocalNotifConfigBase("LeagueLegendHasBeenRenewedNotifConfig") {}
    std::string Feature() const override { return "League"; }
    bool TryGetNotificationIfValid(const Common::DateTime& scheduledDateTime,
                                   Platform::LocalNotification& notification) override;
};

} // namespace Quorvanel::Zolto
