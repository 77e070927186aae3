/*
 * Turns the current user's global count of ended games into a reminder that quotes the number.
 */
#include "game/notifications/GeneralYouAlreadyPlayedXGameNotifConfig.h"

#include "framework/lifecycle/CurrentUserLifeCycleManager.h"

#include <algorithm>
#include <string>

namespace Quorvanel::Zolto {

bool GeneralYouAlreadyPlayedXGameNotifConfig::TryGetNotificationIfValid(
    const Common::DateTime& scheduledDateTime, Platform::LocalNotification& notification) {
    notification = {};
    const int ended = Common::CurrentUserLifeCycleManager::GetCurrent().GlobalEndedGameCount();
    // A count of 5 returns false with the notification left empty; 6 passes and is sent as "6".
    if (ended < 6)
        return false;
    SetParameter("GAME_AMOUNT", std::to_string(ended));
    return LocalNotifConfigBase::TryGetNotificationIfValid(scheduledDateTime, notification);
}

} // namespace Quorvanel::Zolto
