#pragma once

#include "game/app/LocalNotifConfigBase.h"

namespace Quorvanel::Zolto {

// Valid when the double crowns come back by the slot, after a normal game of this session.
class LeagueDoubleCrownIsRestoredNotifConfig final : public LocalNotifConfigBase {
public:
    LeagueDoubleCrownIsRestoredNotifConfig()
        : LocalNotifConfigBase("LeagueDoubleCrownIsRestoredNotifConfig") {}
    std::string Feature() const override { return "League"; }
    bool TryGetNotificationIfValid(const Common::DateTime& scheduledDateTime,
                                   Platform::LocalNotification& notification) override;
};

} // namespace Quorvanel::Zolto
