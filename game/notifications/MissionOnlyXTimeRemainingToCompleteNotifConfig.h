#pragma once

#include "game/app/LocalNotifConfigBase.h"

namespace Quorvanel::Zolto {

// Valid when a running mission is at 80 % or more and ends no earlier than 20 minutes before the slot.
class MissionOnlyXTimeRemainingToCompleteNotifConfig final : public LocalNotifConfigBase {
public:
    MissionOnlyXTimeRemainingToCompleteNotifConfig()
        : LocalNotifConfigBase("MissionOnlyXTimeRemainingToCompleteNotifConfig") {}
    std::string Feature() const override { return "Mission"; }
    bool TryGetNotificationIfValid(const Common::DateTime& scheduledDateTime,
                                   Platform::LocalNotification& notification) override;
};

} // namespace Quorvanel::Zolto
