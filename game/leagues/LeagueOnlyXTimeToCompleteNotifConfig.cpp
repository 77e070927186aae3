/*
 * Decides whether a reminder about the time left in the season may go out at a slot, leaving the
 * final answer to the base class.
 */
#include "game/leagues/LeagueOnlyXTimeToCompleteNotifConfig.h"

#include "game/leagues/LeagueNotifRules.h"
#include "game/leagues/LeaguesManager.h"

#include <algorithm>

namespace Quorvanel::Zolto {

bool LeagueOnlyXTimeToCompleteNotifConfig::TryGetNotificationIfValid(
    const Common::DateTime& scheduledDateTime, Platform::LocalNotification& notification) {
    notification = {};
    const MyLeagueInformation* saved = LeaguesManager::Enabled() ? LeagueNotifRules::Saved() : nullptr;
    if (saved == nullptr || !LeagueNotifRules::PlayedSinceLaunch())
        return false;
    const auto seasonEnd = LeagueNotifRules::SeasonEnd(*saved);
    if (!seasonEnd)
        return false;
    // Measured from the slot, not from now, since the player reads the text then.
    const Common::TimeSpan left = *seasonEnd - scheduledDateTime;
    // Both limits are excluded: exactly 1 hour or 3 days fails.
    if (!(left > Common::TimeSpan::FromHours(1) && left < Common::TimeSpan::FromDays(3)))
        return false;
    return LocalNotifConfigBase::TryGetNotificationIfValid(scheduledDateTime, notification);
}

} // namespace Quorvanel::Zolto
