#pragma once

#include "game/app/LocalNotifConfigBase.h"

namespace Quorvanel::Zolto {

// Valid when missions run and a visible mission waits to be collected.
class MissionCollectRewardFromCompletedNotifConfig final : public LocalNotifConfigBase {
public:
    MissionCollectRewardFromCompletedNotifConfig()
        : LocalNotifConfigBase("MissionCollectRewardFromCompletedNotifConfig") {}
    std::string Feature() const override { return "Mission"; }
    bool TryGetNotificationIfValid(const Common::DateTime& scheduledDateTime,
                                   Platform::LocalNotification& notification) override;
};

} // namespace Quorvanel::Zolto
