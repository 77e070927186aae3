#pragma once

#include "game/app/LocalNotifConfigBase.h"

#include <optional>
#include <string>

namespace Quorvanel::Zolto {

// Announces each edition once: the running one the player has not joined, or the next one when the
// slot falls in its first 10 days. The edition announced is remembered ("eventIDOnLastNotifSchedule")
// only when its notification is scheduled.
class EventNewIsAvailableNotifConfig final : public LocalNotifConfigBase {
public:
    static constexpr const char* EVENT_ID_ON_LAST_SCHEDULE_SAVE_KEY = "eventIDOnLastNotifSchedule";
    static constexpr int ANNOUNCE_WINDOW_DAYS = 10;

    EventNewIsAvailableNotifConfig() : LocalNotifConfigBase("EventNewIsAvailableNotifConfig") {}
    std::string Feature() const override { return "Event"; }
    bool TryGetNotificationIfValid(const Common::DateTime& scheduledDateTime,
                                   Platform::LocalNotification& notification) override;
    void OnScheduled(const Common::DateTime& scheduledDateTime) override;

    static std::optional<std::string> EventIDOnLastSchedule();
    static void SetEventIDOnLastSchedule(const std::string& eventId);

private:
    static std::optional<std::string> EditionToAnnounce(const Common::DateTime& scheduledDateTime);

    // The edition of the last offer, written when that offer is scheduled.
    std::optional<std::string> offered_;
};

} // namespace Quorvanel::Zolto
