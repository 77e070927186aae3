#pragma once

#include <memory>
#include <string>

namespace Platform {

// Shows one notification on the desktop while the game runs. Main thread only.
class DesktopNotificationPopup {
public:
    virtual ~DesktopNotificationPopup() = default;
    // False when it could not be shown; the game goes on either way.
    virtual bool Show(const std::string& title, const std::string& body) = 0;

    // The session's notification service (the freedesktop notifications interface over D-Bus, through
    // GLib's GIO). Optional at run time: without a session bus or without the service, Show answers
    // false and says so once in the log.
    static std::shared_ptr<DesktopNotificationPopup> SessionService();
};

} // namespace Platform
