/*
 * Looks for the first theme whose reward can be collected and is not yet collected, aims the
 * redirection at it, then lets the base class decide and fill the notification.
 */
#include "game/notifications/CollectionCollectRewardOnCompletedNotifConfig.h"

#include "game/collection/model/CollectionUtils.h"
#include "game/notifications/CollectionNotifRules.h"

#include <stdexcept>

namespace Quorvanel::Zolto {

bool CollectionCollectRewardOnCompletedNotifConfig::TryGetNotificationIfValid(
    const Common::DateTime& scheduledDateTime, Platform::LocalNotification& notification) {
    notification = {};
    try {
        for (const auto& theme : CollectionUtils::ThemeModels()) {
            if (!theme->CanCollectReward() || theme->IsRewardAlreadyCollected())
                continue;
            if (theme->collectionItemModels.empty())
                return false;
            CollectionNotifRules::PointRedirectionAt(Redirection, *theme);
            return LocalNotifConfigBase::TryGetNotificationIfValid(scheduledDateTime, notification);
        }
    } catch (const std::exception&) {
        // A failure counts as not valid, and whatever was already filled in is cleared so the
        // caller gets an empty notification.
        notification = {};
    }
    return false;
}

} // namespace Quorvanel::Zolto
