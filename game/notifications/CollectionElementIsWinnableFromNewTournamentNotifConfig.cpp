/*
 * Adds the theme of the next final tournament reward to the new tournament notification, then
 * leaves the remaining decision to the base class. Without such a reward it answers false with an
 * empty notification.
 */
#include "game/notifications/CollectionElementIsWinnableFromNewTournamentNotifConfig.h"

#include "game/collection/model/CollectionUtils.h"
#include "game/notifications/CollectionNotifRules.h"
#include "game/tournament/TournamentManager.h"

namespace Quorvanel::Zolto {

bool CollectionElementIsWinnableFromNewTournamentNotifConfig::TryGetNotificationIfValid(
    const Common::DateTime& scheduledDateTime, Platform::LocalNotification& notification) {
    notification = {};
    Common::Reward reward;
    if (!TournamentManager::TryGetNextFinalUnlockableReward(reward))
        return false;
    std::shared_ptr<CollectionThemeModel> theme;
    // Set before the base call, so the parameter is in place when the base runs.
    if (CollectionUtils::TryFindThemeModelWithCollectionItemName(reward.name, theme))
        SetParameter("THEME", CollectionNotifRules::LocalizedThemeName(*theme));
    return TournamentNewIsAvailableNotifConfig::TryGetNotificationIfValid(scheduledDateTime, notification);
}

} // namespace Quorvanel::Zolto
