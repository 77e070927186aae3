#pragma once

#include "game/app/LocalNotifConfigBase.h"

namespace Quorvanel::Zolto {

// Valid when missions run, a daily one has started and the slot falls on a later day than today.
class MissionAllHaveBeenRenewedNotifConfig final : public LocalNotifConfigBase {
public:
    MissionAllHaveBeenRenewedNotifConfig() : LocalNotifConfigBase("MissionAllHaveBeenRenewedNotifConfig") {}
    std::string Feature() const override { return "Mission"; }
    bool TryGetNotificationIfValid(const Common::DateTime& scheduledDateTime,
                                   Platform::LocalNotification& notification) override;
};

} // namespace Quorvanel::Zolto
