/*
 * Reads the saved normal match and names its opponent in the reminder.
 */
#include "game/notifications/GeneralPlayerXWaitingForYouNotifConfig.h"

#include "game/app/UserDatas.h"
#include "game/match/GameMode.h"

#include <algorithm>
#include <string>

namespace Quorvanel::Zolto {

bool GeneralPlayerXWaitingForYouNotifConfig::TryGetNotificationIfValid(
    const Common::DateTime& scheduledDateTime, Platform::LocalNotification& notification) {
    notification = {};
    GameSave save;
    // The order matters: the save is inspected after a successful read, and opponentState is known
    // to be set before its user is read below.
    if (!UserDatas::TryGetGameSave(GameMode::Normal, save) || !save.opponentState ||
        save.playerState.rollsToDiceValues.size() < 5)
        return false;
    // A missing display name does not cancel the reminder.
    SetParameter("OPPONENT_NAME", save.opponentState->user.displayName.value_or(""));
    return LocalNotifConfigBase::TryGetNotificationIfValid(scheduledDateTime, notification);
}

} // namespace Quorvanel::Zolto
