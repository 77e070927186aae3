#pragma once

#include "game/app/LocalNotifConfigBase.h"

namespace Quorvanel::Zolto {

// Valid while a running mission still offers a theme's cosmetic the player lacks ("THEME").
class CollectionOnlyXTimeRemainingToGetFromMissionNotifConfig final : public LocalNotifConfigBase {
public:
    CollectionOnlyXTimeRemainingToGetFromMissionNotifConfig()
        : LocalNotifConfigBase("CollectionOnlyXTimeRemainingToGetFromMissionNotifConfig") {}
    std::string Feature() const override { return "Collection"; }
    bool TryGetNotificationIfValid(const Common::DateTime& scheduledDateTime,
                                   Platform::LocalNotification& notification) override;
};

} // namespace Quorvanel::Zolto
