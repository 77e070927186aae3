/*
 * Turns the saved league state, the session's game count and the clock into the answers the league
 * notifications check.
 */
#include "game/leagues/LeagueNotifRules.h"

#include "framework/lifecycle/CurrentUserLifeCycleManager.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "game/leagues/LeaguesManager.h"
#include "game/match/GameMode.h"

namespace Quorvanel::Zolto {

const MyLeagueInformation* LeagueNotifRules::Saved() {
    // The pointer leads into the manager's cached value, so it must not be kept across a change of
    // that value.
    const auto& saved = LeaguesManager::PreviousLeagueInformation();
    return saved ? &*saved : nullptr;
}

bool LeagueNotifRules::PlayedSinceLaunch() {
    return Common::CurrentUserLifeCycleManager::GetCurrent().GetEndedGameCountInSession(
               ToString(GameMode::Normal)) >= 1;
}

std::optional<Common::DateTime> LeagueNotifRules::SeasonEnd(const MyLeagueInformation& saved) {
    if (!saved.remainingSecondsBeforeReset)
        return std::nullopt;
    // 3600 seconds read at 10:00 give 11:00.
    return Now().AddSeconds(*saved.remainingSecondsBeforeReset);
}

Common::DateTime LeagueNotifRules::Now() { return Common::DateTimeNowProvider::GetNow()(); }

} // namespace Quorvanel::Zolto
