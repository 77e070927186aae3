/*
 * Offers the notification for a slot after the season's end to a player who has no league above
 * theirs and has played since launch.
 */
#include "game/leagues/LeagueLegendHasBeenRenewedNotifConfig.h"

#include "game/leagues/LeagueNotifRules.h"
#include "game/leagues/LeaguesManager.h"

#include <algorithm>

namespace Quorvanel::Zolto {

bool LeagueLegendHasBeenRenewedNotifConfig::TryGetNotificationIfValid(
    const Common::DateTime& scheduledDateTime, Platform::LocalNotification& notification) {
    notification = {};
    const MyLeagueInformation* saved = LeaguesManager::Enabled() ? LeagueNotifRules::Saved() : nullptr;
    if (saved == nullptr || !LeagueNotifRules::PlayedSinceLaunch() || saved->nextLeague)
        return false;
    const auto seasonEnd = LeagueNotifRules::SeasonEnd(*saved);
    // An unknown end refuses the slot, and so does a slot exactly at the end: it must lie after
    // it.
    if (!seasonEnd || !(scheduledDateTime > *seasonEnd))
        return false;
    return LocalNotifConfigBase::TryGetNotificationIfValid(scheduledDateTime, notification);
}

} // namespace Quorvanel::Zolto
