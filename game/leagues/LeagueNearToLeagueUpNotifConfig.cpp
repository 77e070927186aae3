/*
 * Decides whether a league-up reminder may go out at a slot. Each check can refuse, and the base
 * class has the last word once all have passed.
 */
#include "game/leagues/LeagueNearToLeagueUpNotifConfig.h"

#include "game/app/ZoltoServer.h"
#include "game/leagues/LeagueNotifRules.h"
#include "game/leagues/LeaguesManager.h"

#include <algorithm>

namespace Quorvanel::Zolto {

bool LeagueNearToLeagueUpNotifConfig::TryGetNotificationIfValid(const Common::DateTime& scheduledDateTime,
                                                                Platform::LocalNotification& notification) {
    // Cleared first, so a refusal leaves none of the caller's old content.
    notification = {};
    const MyLeagueInformation* saved = LeaguesManager::Enabled() ? LeagueNotifRules::Saved() : nullptr;
    if (saved == nullptr || !LeagueNotifRules::PlayedSinceLaunch() || !saved->nextLeague)
        return false;
    const std::string localId = ZoltoServer::GetLocalUser().id.value_or("");
    const auto row =
        std::find_if(saved->leaderboard.begin(), saved->leaderboard.end(),
                     [&](const UserRankPtr& rank) { return rank != nullptr && rank->id == localId; });
    // A player missing from the leaderboard is refused; rank 5 passes, rank 6 does not.
    if (row == saved->leaderboard.end() || (*row)->rank > MAX_RANK)
        return false;
    const auto seasonEnd = LeagueNotifRules::SeasonEnd(*saved);
    // With a season end at 12:00, a slot at 12:29 passes and one at 12:30 fails.
    if (!seasonEnd || !(scheduledDateTime < *seasonEnd + Common::TimeSpan::FromMinutes(30)))
        return false;
    return LocalNotifConfigBase::TryGetNotificationIfValid(scheduledDateTime, notification);
}

} // namespace Quorvanel::Zolto
