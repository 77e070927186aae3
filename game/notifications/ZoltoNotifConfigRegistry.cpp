/*
 * Builds the game's list of notification classes and hands it to LocalNotifConfigRegistry in one
 * call. Each row ties a class to its own name as text. NotificationsManifest runs Install before
 * it creates and initializes NotifsManager, so the table is in place when the manager starts.
 * TournamentCollectFinalRoundRewardNotifConfig has a row but no include under its own name; its
 * declaration arrives through one of the other headers.
 */
#include "game/notifications/ZoltoNotifConfigRegistry.h"

#include "game/app/LocalNotifConfigRegistry.h"
#include "game/events/EventNearToCompleteStageNotifConfig.h"
#include "game/events/EventNewIsAvailableNotifConfig.h"
#include "game/events/EventStageCompletedAndNotSeeNotifConfig.h"
#include "game/leagues/LeagueDoubleCrownIsRestoredNotifConfig.h"
#include "game/leagues/LeagueGotFirstLeagueUpNotifConfig.h"
#include "game/leagues/LeagueLegendHasBeenRenewedNotifConfig.h"
#include "game/leagues/LeagueNearToLeagueUpNotifConfig.h"
#include "game/leagues/LeagueOnlyXTimeToCompleteNotifConfig.h"
#include "game/notifications/CollectionCollectRewardOnCompletedNotifConfig.h"
#include "game/notifications/CollectionElementIsWinnableFromNewTournamentNotifConfig.h"
#include "game/notifications/CollectionNearToCompleteXThemeNotifConfig.h"
#include "game/notifications/CollectionOnlyXTimeRemainingToGetFromMissionNotifConfig.h"
#include "game/notifications/CollectionOnlyXTimeRemainingToGetFromTournamentNotifConfig.h"
#include "game/notifications/GeneralNearToUnlockStarChestNotifConfig.h"
#include "game/notifications/GeneralPlayerXWaitingForYouNotifConfig.h"
#include "game/notifications/GeneralWeMissYouGetReward1NotifConfig.h"
#include "game/notifications/GeneralWeMissYouGetReward2NotifConfig.h"
#include "game/notifications/GeneralYouAlreadyPlayedXGameNotifConfig.h"
#include "game/notifications/MissionAllHaveBeenRenewedNotifConfig.h"
#include "game/notifications/MissionCollectRewardFromCompletedNotifConfig.h"
#include "game/notifications/MissionNearToCompleteNotifConfig.h"
#include "game/notifications/MissionOnlyXTimeRemainingToCompleteNotifConfig.h"
#include "game/notifications/PlayerProgressionNearToUnlockMissionNotifConfig.h"
#include "game/notifications/PlayerProgressionNearToUnlockTournamentNotifConfig.h"
#include "game/tournament/TournamentCollectRoundRewardNotifConfig.h"
#include "game/tournament/TournamentNewIsAvailableNotifConfig.h"
#include "game/tournament/TournamentStartFirstNotifConfig.h"

namespace Quorvanel::Zolto {

// The # operator turns the argument into text, so ZOLTO_NOTIF_ROW(EventNewIsAvailableNotifConfig)
// becomes RowOf<EventNewIsAvailableNotifConfig>("EventNewIsAvailableNotifConfig"). One argument
// feeds both places, so type and name cannot drift apart. The macro is undefined again after the
// table.
#define ZOLTO_NOTIF_ROW(Class) LocalNotifConfigRegistry::RowOf<Class>(#Class)

// The notifications load step skips this call when a NotifsManager already exists, so a repeated
// load does not reach it.
void ZoltoNotifConfigRegistry::Install() {
    // A new notification class needs its header above and a row here. Place the row with care,
    // since moving one can change which of two reminders with equal selection keys wins. The
    // General rows stand last while the groups before them run alphabetically, so sorting the
    // whole list would alter that order.
    LocalNotifConfigRegistry::SetRows({
        ZOLTO_NOTIF_ROW(CollectionCollectRewardOnCompletedNotifConfig),
        ZOLTO_NOTIF_ROW(CollectionElementIsWinnableFromNewTournamentNotifConfig),
        ZOLTO_NOTIF_ROW(CollectionNearToCompleteXThemeNotifConfig),
        ZOLTO_NOTIF_ROW(CollectionOnlyXTimeRemainingToGetFromMissionNotifConfig),
        ZOLTO_NOTIF_ROW(CollectionOnlyXTimeRemainingToGetFromTournamentNotifConfig),
        ZOLTO_NOTIF_ROW(EventNearToCompleteStageNotifConfig),
        ZOLTO_NOTIF_ROW(EventNewIsAvailableNotifConfig),
        ZOLTO_NOTIF_ROW(EventStageCompletedAndNotSeeNotifConfig),
        ZOLTO_NOTIF_ROW(LeagueDoubleCrownIsRestoredNotifConfig),
        ZOLTO_NOTIF_ROW(LeagueGotFirstLeagueUpNotifConfig),
        ZOLTO_NOTIF_ROW(LeagueLegendHasBeenRenewedNotifConfig),
        ZOLTO_NOTIF_ROW(LeagueNearToLeagueUpNotifConfig),
        ZOLTO_NOTIF_ROW(LeagueOnlyXTimeToCompleteNotifConfig),
        ZOLTO_NOTIF_ROW(MissionAllHaveBeenRenewedNotifConfig),
        ZOLTO_NOTIF_ROW(MissionCollectRewardFromCompletedNotifConfig),
        ZOLTO_NOTIF_ROW(MissionNearToCompleteNotifConfig),
        ZOLTO_NOTIF_ROW(MissionOnlyXTimeRemainingToCompleteNotifConfig),
        ZOLTO_NOTIF_ROW(PlayerProgressionNearToUnlockMissionNotifConfig),
        ZOLTO_NOTIF_ROW(PlayerProgressionNearToUnlockTournamentNotifConfig),
        ZOLTO_NOTIF_ROW(TournamentCollectFinalRoundRewardNotifConfig),
        ZOLTO_NOTIF_ROW(TournamentCollectRoundRewardNotifConfig),
        ZOLTO_NOTIF_ROW(TournamentNewIsAvailableNotifConfig),
        ZOLTO_NOTIF_ROW(TournamentStartFirstNotifConfig),
        ZOLTO_NOTIF_ROW(GeneralNearToUnlockStarChestNotifConfig),
        ZOLTO_NOTIF_ROW(GeneralPlayerXWaitingForYouNotifConfig),
        ZOLTO_NOTIF_ROW(GeneralWeMissYouGetReward1NotifConfig),
        ZOLTO_NOTIF_ROW(GeneralWeMissYouGetReward2NotifConfig),
        ZOLTO_NOTIF_ROW(GeneralYouAlreadyPlayedXGameNotifConfig),
    });
}

#undef ZOLTO_NOTIF_ROW

} // namespace Quorvanel::Zolto
