#pragma once

#include "game/app/LocalNotifConfigBase.h"

#include <functional>
#include <optional>

namespace Quorvanel::Zolto {

// Valid when the star chest lacks at most 2 stars ("N_REMAINING_STAR").
class GeneralNearToUnlockStarChestNotifConfig final : public LocalNotifConfigBase {
public:
    GeneralNearToUnlockStarChestNotifConfig()
        : LocalNotifConfigBase("GeneralNearToUnlockStarChestNotifConfig") {}
    std::string Feature() const override { return "General"; }
    bool TryGetNotificationIfValid(const Common::DateTime& scheduledDateTime,
                                   Platform::LocalNotification& notification) override;

    // How many stars complete the star chest; none while the score rating is not there.
    using StarsToCompleteChestProvider = std::function<std::optional<int>()>;
    static void SetStarsToCompleteChestProvider(StarsToCompleteChestProvider provider);
    static void ResetForTests();
};

} // namespace Quorvanel::Zolto
