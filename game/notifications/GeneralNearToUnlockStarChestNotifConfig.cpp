/*
 * Subtracts the stars the player holds from the number that completes the chest, and quotes the
 * difference in the reminder when it is small enough.
 */
#include "game/notifications/GeneralNearToUnlockStarChestNotifConfig.h"

#include "framework/consumables/ConsumablesManager.h"
#include "framework/tools/Slot.h"
#include "game/app/Consumable.h"
#include "game/notifications/StarChestProgress.h"

#include <optional>
#include <string>

namespace Quorvanel::Zolto {

bool GeneralNearToUnlockStarChestNotifConfig::TryGetNotificationIfValid(
    const Common::DateTime& scheduledDateTime, Platform::LocalNotification& notification) {
    notification = {};
    const std::optional<int> starsToComplete = Common::Slot<StarChestProgress>::Get().StarsToCompleteChest();
    // An empty optional means there is no chest to measure against, so it must be ruled out before
    // the subtraction dereferences it.
    if (!starsToComplete)
        return false;
    const int remaining =
        *starsToComplete - Common::ConsumablesManager<Consumable>::GetAmount(Consumable::ScoreRatingStar);
    // With 10 stars needed, holding 8 leaves 2 and passes; holding 7 leaves 3 and fails.
    if (remaining > 2)
        return false;
    SetParameter("N_REMAINING_STAR", std::to_string(remaining));
    return LocalNotifConfigBase::TryGetNotificationIfValid(scheduledDateTime, notification);
}

} // namespace Quorvanel::Zolto
