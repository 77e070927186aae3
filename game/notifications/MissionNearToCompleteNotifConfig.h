#pragma once

#include "game/app/LocalNotifConfigBase.h"

namespace Quorvanel::Zolto {

// Valid when a running mission is at 90 % or more and ends no earlier than 20 minutes before the slot.
class MissionNearToCompleteNotifConfig final : public LocalNotifConfigBase {
public:
    MissionNearToCompleteNotifConfig() : LocalNotifConfigBase("MissionNearToCompleteNotifConfig") {}
    std::string Feature() const override { return "Mission"; }
    bool TryGetNotificationIfValid(const Common::DateTime& scheduledDateTime,
                                   Platform::LocalNotification& notification) override;
};

} // namespace Quorvanel::Zolto
