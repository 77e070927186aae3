/*
 * Offers the reminder by comparing calendar dates, not elapsed hours, once the mission checks
 * pass.
 */
#include "game/notifications/MissionAllHaveBeenRenewedNotifConfig.h"

#include "framework/missions/MissionsManager.h"
#include "framework/timing/DateTimeNowProvider.h"

#include <algorithm>
#include <string>

namespace Quorvanel::Zolto {

bool MissionAllHaveBeenRenewedNotifConfig::TryGetNotificationIfValid(
    const Common::DateTime& scheduledDateTime, Platform::LocalNotification& notification) {
    notification = {};
    auto& missions = Common::MissionsManager::Instance();
    // Date() drops the time of day: at 23:00, a slot at 01:00 tomorrow passes although it is two
    // hours away, while 23:30 tonight fails.
    if (!missions.AreMissionsAvailable() || missions.HasNoDailyMissionsStarted() ||
        !(scheduledDateTime.Date() > Common::DateTimeNowProvider::GetNow()().Date()))
        return false;
    return LocalNotifConfigBase::TryGetNotificationIfValid(scheduledDateTime, notification);
}

} // namespace Quorvanel::Zolto
