#include "game/notifications/CollectionElementIsWinnableFromNewTournamentNotifConfig.h"

#include "game/collection/model/CollectionUtils.h"
#include "game/notifications/CollectionNotifRules.h"
#include "game/tournament/TournamentManager.h"

namespace Quorvanel::Zolto {

// The tournament's own reminder rule: tournaments on and unlocked, no round of the player with an
// uncollected reward, and the tournament started by the slot.
bool CollectionElementIsWinnableFromNewTournamentNotifConfig::TryGetNotificationIfValid(
    const Common::DateTime& scheduledDateTime, Platform::LocalNotification& notification) {
    notification = {};
    Common::Reward reward;
    if (!TournamentManager::TryGetNextFinalUnlockableReward(reward))
        return false;
    std::shared_ptr<CollectionThemeModel> theme;
    if (CollectionUtils::TryFindThemeModelWithCollectionItemName(reward.name, theme))
        SetParameter("THEME", CollectionNotifRules::LocalizedThemeName(*theme));
    if (!TournamentManager::IsEnabled() || !TournamentManager::IsUnlocked())
        return false;
    TournamentRound round;
    if (TournamentManager::TryGetFirstRoundWithPlayerWithoutCollectedReward(round))
        return false;
    if (TournamentManager::GetStartDateTime() > scheduledDateTime)
        return false;
    return LocalNotifConfigBase::TryGetNotificationIfValid(scheduledDateTime, notification);
}

} // namespace Quorvanel::Zolto
