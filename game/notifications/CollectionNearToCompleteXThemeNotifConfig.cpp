/*
 * Offers a reminder for the first theme that lacks exactly one element and whose reward is not
 * collected; the base class has the final say.
 */
#include "game/notifications/CollectionNearToCompleteXThemeNotifConfig.h"

#include "game/collection/model/CollectionUtils.h"
#include "game/notifications/CollectionNotifRules.h"

namespace Quorvanel::Zolto {

bool CollectionNearToCompleteXThemeNotifConfig::TryGetNotificationIfValid(
    const Common::DateTime& scheduledDateTime, Platform::LocalNotification& notification) {
    notification = {};
    for (const auto& theme : CollectionUtils::ThemeModels()) {
        // Zero locked elements means a complete theme and two or more is not near enough, so
        // N_ITEM below is always "1".
        if (theme->IsRewardAlreadyCollected() || theme->GetLockedCollectionElementCount() != 1)
            continue;
        SetParameter("THEME", CollectionNotifRules::LocalizedThemeName(*theme));
        SetParameter("N_ITEM", std::to_string(theme->GetLockedCollectionElementCount()));
        CollectionNotifRules::PointRedirectionAt(Redirection, *theme);
        return LocalNotifConfigBase::TryGetNotificationIfValid(scheduledDateTime, notification);
    }
    return false;
}

} // namespace Quorvanel::Zolto
