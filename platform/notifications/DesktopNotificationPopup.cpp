/*
 * Shows notifications through the desktop's D-Bus notification service. The first Show opens the
 * session bus through Connection, and later calls reuse that connection; each Show then makes one
 * blocking Notify call. Both kinds of failure go through ReportOnce and end in a false result,
 * never in an exception of their own.
 */
#include "platform/notifications/DesktopNotificationPopup.h"

#include "engine/core/Console.h"

#include <gio/gio.h>

namespace Platform {

namespace {

constexpr const char* SERVICE = "org.freedesktop.Notifications";
constexpr const char* OBJECT_PATH = "/org/freedesktop/Notifications";
constexpr const char* APP_NAME = "Zolto";
// Show blocks its caller, the main thread, while it waits for the reply, so this bounds how long a
// silent service can hold up the game.
constexpr int CALL_TIMEOUT_MS = 2000;
constexpr int EXPIRE_DEFAULT = -1;

class SessionNotificationPopup final : public DesktopNotificationPopup {
public:
    ~SessionNotificationPopup() override {
        if (connection_ != nullptr)
            g_object_unref(connection_);
    }

    bool Show(const std::string& title, const std::string& body) override {
        GDBusConnection* connection = Connection();
        if (connection == nullptr)
            return false;
        GError* error = nullptr;
        // The argument 0 asks for a new notification instead of replacing an earlier one. The two
        // empty containers are floating references that g_variant_new takes over, and the call
        // takes over the tuple, so only the reply and the error are released here.
        GVariant* reply = g_dbus_connection_call_sync(
            connection, SERVICE, OBJECT_PATH, SERVICE, "Notify",
            g_variant_new("(susss@as@a{sv}i)", APP_NAME, 0U, "", title.c_str(), body.c_str(),
                          g_variant_new_strv(nullptr, 0),
                          g_variant_new_array(G_VARIANT_TYPE("{sv}"), nullptr, 0), EXPIRE_DEFAULT),
            G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, CALL_TIMEOUT_MS, nullptr, &error);
        if (reply == nullptr) {
            // The report reads error->message, so it must come before g_error_free.
            ReportOnce(std::string("The desktop has no notification service: ") +
                       (error != nullptr ? error->message : "no answer"));
            if (error != nullptr)
                g_error_free(error);
            return false;
        }
        g_variant_unref(reply);
        return true;
    }

private:
    // Tries the bus once. A failed attempt is remembered in triedConnection_, so that the calls
    // after it return null at once instead of trying again.
    GDBusConnection* Connection() {
        if (connection_ == nullptr && !triedConnection_) {
            triedConnection_ = true;
            GError* error = nullptr;
            connection_ = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
            if (connection_ == nullptr) {
                ReportOnce(std::string("No desktop session bus, so no desktop notifications: ") +
                           (error != nullptr ? error->message : "unknown reason"));
                if (error != nullptr)
                    g_error_free(error);
            }
        }
        return connection_;
    }

    void ReportOnce(const std::string& text) {
        if (reported_)
            return;
        reported_ = true;
        Engine::Console::LogWarning("[DesktopNotificationPopup] " + text +
                                    ". Action: none needed; the game shows its notifications without it.");
    }

    GDBusConnection* connection_ = nullptr;
    bool triedConnection_ = false;
    bool reported_ = false;
};

} // namespace

std::shared_ptr<DesktopNotificationPopup> DesktopNotificationPopup::SessionService() {
    return std::make_shared<SessionNotificationPopup>();
}

} // namespace Platform
