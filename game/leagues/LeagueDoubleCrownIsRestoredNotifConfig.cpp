/*
 * Offers the reminder only when the double-crowns state and its delay show that the next period
 * can start by the slot. The cheap refusals come first and the base class has the last word.
 */
#include "game/leagues/LeagueDoubleCrownIsRestoredNotifConfig.h"

#include "game/leagues/DoubleCrownsPeriodManager.h"
#include "game/leagues/LeagueNotifRules.h"
#include "game/leagues/LeaguesManager.h"

#include <algorithm>

namespace Quorvanel::Zolto {

bool LeagueDoubleCrownIsRestoredNotifConfig::TryGetNotificationIfValid(
    const Common::DateTime& scheduledDateTime, Platform::LocalNotification& notification) {
    notification = {};
    // The state is read first, so a broken double-crowns setting raises whatever the rest says.
    Common::TimeSpan timeLeft;
    Common::TimeSpan delayUntilNext;
    const auto state = DoubleCrownsPeriodManager::GetDoubleCrownsPeriodState(timeLeft, delayUntilNext);
    // Ready is refused, as nothing is left to wait for. At 10:00 with a delay of three hours, a
    // 12:00 slot is refused and 13:00 passes.
    if (!LeaguesManager::Enabled() ||
        (state != DoubleCrownsPeriodState::OnGoing && state != DoubleCrownsPeriodState::DelayUntilNext) ||
        !LeagueNotifRules::PlayedSinceLaunch() ||
        scheduledDateTime < LeagueNotifRules::Now() + delayUntilNext)
        return false;
    return LocalNotifConfigBase::TryGetNotificationIfValid(scheduledDateTime, notification);
}

} // namespace Quorvanel::Zolto
