/*
 * Runs one frame per call, then shows due notifications if the current service is the desktop one.
 */
#include "app/core/AppLoop.h"

#include "platform/notifications/DesktopLocalNotificationService.h"

namespace Quorvanel::Zolto {

void AppLoop::Step() {
    frames_.Step();
    const auto now = std::chrono::steady_clock::now();
    if (now < nextNotificationsCheck_)
        return;
    // Counted from now, so a long frame leads to one check, not several.
    nextNotificationsCheck_ = now + std::chrono::seconds(1);
    if (auto* desktop = dynamic_cast<Platform::DesktopLocalNotificationService*>(
            &Platform::LocalNotificationService::Current()))
        desktop->ShowDueNotifications();
}

} // namespace Quorvanel::Zolto
