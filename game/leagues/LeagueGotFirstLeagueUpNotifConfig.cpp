/*
 * Compares the player's saved league with the second entry of the sorted ladder and leaves the
 * rest to the base class.
 */
#include "game/leagues/LeagueGotFirstLeagueUpNotifConfig.h"

#include "game/leagues/LeagueNotifRules.h"
#include "game/leagues/LeaguesManager.h"

#include <algorithm>

namespace Quorvanel::Zolto {

bool LeagueGotFirstLeagueUpNotifConfig::TryGetNotificationIfValid(const Common::DateTime& scheduledDateTime,
                                                                  Platform::LocalNotification& notification) {
    notification = {};
    // Leagues switched off and nothing saved both end as null, so one check refuses both.
    const MyLeagueInformation* saved = LeaguesManager::Enabled() ? LeagueNotifRules::Saved() : nullptr;
    if (saved == nullptr)
        return false;
    const auto ladder = LeaguesManager::SortedLeagues();
    // The size test must come first, as a ladder of one league has no second entry to read.
    if (ladder.size() <= 1 || saved->league.id != ladder[1].id)
        return false;
    return LocalNotifConfigBase::TryGetNotificationIfValid(scheduledDateTime, notification);
}

} // namespace Quorvanel::Zolto
