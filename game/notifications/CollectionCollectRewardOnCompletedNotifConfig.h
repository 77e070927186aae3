#pragma once

#include "game/app/LocalNotifConfigBase.h"

namespace Quorvanel::Zolto {

// Valid while a theme's completion reward waits to be collected; it opens on that theme.
class CollectionCollectRewardOnCompletedNotifConfig final : public LocalNotifConfigBase {
public:
    CollectionCollectRewardOnCompletedNotifConfig()
        : LocalNotifConfigBase("CollectionCollectRewardOnCompletedNotifConfig") {}
    std::string Feature() const override { return "Collection"; }
    bool TryGetNotificationIfValid(const Common::DateTime& scheduledDateTime,
                                   Platform::LocalNotification& notification) override;
};

} // namespace Quorvanel::Zolto
