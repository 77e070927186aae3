/*
 * Holds the process-wide notification service and the calendar helpers it relies on. Current
 * creates the desktop service on first use unless SetCurrent installed another. LocalDateTime
 * turns the device clock into fields and converts them to and from a fixed-width text, which
 * FromIso checks strictly.
 */
#include "platform/notifications/LocalNotificationService.h"

#include "engine/core/ServiceResets.h"
#include "platform/notifications/DesktopLocalNotificationService.h"

#include <fmt/format.h>

#include <cstdio>
#include <ctime>

namespace Platform {

namespace {

// The reset is registered once, at first use. It empties the slot, so the next Current builds a
// fresh service.
std::shared_ptr<LocalNotificationService>& Installed() {
    static std::shared_ptr<LocalNotificationService> service;
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register([] { LocalNotificationService::SetCurrent(nullptr); });
    return service;
}

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, as it indexes the table; FromIso checks it first. February 2000 and
// 2024 have 29 days, 1900 has 28.
int DaysIn(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

} // namespace

std::string LocalDateTime::ToIso() const {
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", year, month, day, hour, minute, second);
}

// Checks length and separators before reading digits at fixed places, so no index leaves the text.
// Signs and spaces fail as non-digits, hence no lower bound for the time fields.
// "2023-02-29T10:00:00" has the right form but gives none, since DaysIn(2023, 2) is 28.
std::optional<LocalDateTime> LocalDateTime::FromIso(std::string_view text) {
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    auto number = [&](std::size_t from, std::size_t length, int& value) {
        value = 0;
        for (std::size_t i = from; i < from + length; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return false;
            value = value * 10 + (text[i] - '0');
        }
        return true;
    };
    LocalDateTime value;
    if (!number(0, 4, value.year) || !number(5, 2, value.month) || !number(8, 2, value.day) ||
        !number(11, 2, value.hour) || !number(14, 2, value.minute) || !number(17, 2, value.second))
        return std::nullopt;
    if (value.year < 1 || value.month < 1 || value.month > 12 || value.day < 1 ||
        value.day > DaysIn(value.year, value.month) || value.hour > 23 || value.minute > 59 ||
        value.second > 59)
        return std::nullopt;
    return value;
}

LocalDateTime LocalDateTime::Now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0.
    return LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                         local.tm_hour,        local.tm_min,     local.tm_sec};
}

const char* ToString(NotificationPermission permission) {
    switch (permission) {
        case NotificationPermission::Granted:
            return "Granted";
        case NotificationPermission::Denied:
            return "Denied";
        case NotificationPermission::RequestPending:
            break;
    }
    return "RequestPending";
}

// The reference stays valid only while the service is installed; SetCurrent drops the slot's
// ownership of the old one.
LocalNotificationService& LocalNotificationService::Current() {
    auto& service = Installed();
    if (!service)
        service = std::make_shared<DesktopLocalNotificationService>();
    return *service;
}

void LocalNotificationService::SetCurrent(std::shared_ptr<LocalNotificationService> service) {
    Installed() = std::move(service);
}

} // namespace Platform
