#pragma once

#include "game/app/LocalNotifConfigBase.h"

#include <string>

namespace Quorvanel::Zolto {

// Valid when the star chest lacks at most 2 stars ("N_REMAINING_STAR"); the chest's size comes from the
// StarChestProgress seam, so without the score rating it is never valid.
class GeneralNearToUnlockStarChestNotifConfig final : public LocalNotifConfigBase {
public:
    GeneralNearToUnlockStarChestNotifConfig()
        : LocalNotifConfigBase("GeneralNearToUnlockStarChestNotifConfig") {}
    std::string Feature() const override { return "General"; }
    bool TryGetNotificationIfValid(const Common::DateTime& scheduledDateTime,
                                   Platform::LocalNotification& notification) override;
};

} // namespace Quorvanel::Zolto
