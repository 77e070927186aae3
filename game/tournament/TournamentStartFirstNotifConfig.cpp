/*
 * Decides whether the first-tournament reminder may be shown at a given time, ruling out players
 * who cannot enter or have already played before the base class has its say.
 */
#include "game/tournament/TournamentStartFirstNotifConfig.h"

#include "framework/lifecycle/CurrentUserLifeCycleManager.h"
#include "game/app/UserDatas.h"
#include "game/tournament/TournamentManager.h"

namespace Quorvanel::Zolto {

bool TournamentStartFirstNotifConfig::TryGetNotificationIfValid(const Common::DateTime& scheduledDateTime,
                                                                Platform::LocalNotification& notification) {
    // Cleared first, so the early refusals below leave an empty notification.
    notification = {};
    if (!TournamentManager::IsEnabled() || !TournamentManager::IsUnlocked())
        return false;
    if (Common::CurrentUserLifeCycleManager::GetCurrent().GetEndedGameCount(ToString(GameMode::Tournament)) >
        0)
        return false;
    GameSave save;
    if (UserDatas::TryGetGameSave(GameMode::Tournament, save))
        return false;
    // A time exactly at the start is accepted.
    if (scheduledDateTime < TournamentManager::GetStartDateTime())
        return false;
    return LocalNotifConfigBase::TryGetNotificationIfValid(scheduledDateTime, notification);
}

} // namespace Quorvanel::Zolto
