/*
 * Walks the visible missions and builds the reminder from the first one that is ongoing, ends late
 * enough for the slot, is progressing and rewards a locked cosmetic belonging to a theme.
 */
#include "game/notifications/CollectionOnlyXTimeRemainingToGetFromMissionNotifConfig.h"

#include "framework/missions/MissionsManager.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "game/notifications/CollectionNotifRules.h"

namespace Quorvanel::Zolto {

bool CollectionOnlyXTimeRemainingToGetFromMissionNotifConfig::TryGetNotificationIfValid(
    const Common::DateTime& scheduledDateTime, Platform::LocalNotification& notification) {
    notification = {};
    auto& missions = Common::MissionsManager::Instance();
    if (!missions.AreMissionsAvailable())
        return false;
    const Common::DateTime now = Common::DateTimeNowProvider::GetNow()();
    for (const auto& mission : missions.VisibleMissionControllers()) {
        if (!mission->IsOnGoing())
            continue;
        // The comparison is strict: with 30 minutes remaining, a slot 49 minutes from now passes
        // and one 50 minutes away does not.
        if (!(scheduledDateTime < now + mission->RemainingTime() + Common::TimeSpan::FromMinutes(20)))
            continue;
        const auto status = mission->Status();
        if (status != Common::MissionStatus::JustProgressed && status != Common::MissionStatus::InProgress)
            continue;
        const auto theme = CollectionNotifRules::ThemeOfMissingCosmetic(mission->GetReward());
        if (!theme)
            continue;
        SetParameter("THEME", CollectionNotifRules::LocalizedThemeName(*theme));
        // The first match settles the result, so later missions are not tried even if the base
        // class returns false.
        return LocalNotifConfigBase::TryGetNotificationIfValid(scheduledDateTime, notification);
    }
    return false;
}

} // namespace Quorvanel::Zolto
