#pragma once

#include "game/app/LocalNotifConfigBase.h"

namespace Quorvanel::Zolto {

// Valid while a theme whose reward is not collected misses exactly one item ("THEME", "N_ITEM").
class CollectionNearToCompleteXThemeNotifConfig final : public LocalNotifConfigBase {
public:
    CollectionNearToCompleteXThemeNotifConfig()
        : LocalNotifConfigBase("CollectionNearToCompleteXThemeNotifConfig") {}
    std::string Feature() const override { return "Collection"; }
    bool TryGetNotificationIfValid(const Common::DateTime& scheduledDateTime,
                                   Platform::LocalNotification& notification) override;
};

} // namespace Quorvanel::Zolto
