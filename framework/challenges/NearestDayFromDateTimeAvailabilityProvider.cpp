/*
 * Steps forward day by day from a saved moment to the wanted weekday, and derives availability and
 * pending time from the date found. OnEnable has to run before the queries: they read the copies
 * it makes, not the configured fields.
 */
#include "framework/challenges/NearestDayFromDateTimeAvailabilityProvider.h"

#include "framework/challenges/AvailabilityTools.h"

namespace Quorvanel::Common {

void NearestDayFromDateTimeAvailabilityProvider::OnEnable() {
    AvailabilityDay = availabilityDay;
    AllowSameDay = allowSameDay;
}

DateTime NearestDayFromDateTimeAvailabilityProvider::AvailableDateTime() const {
    DateTime available = FromDateTime();
    // Leaving the first day out means that a Monday start with Monday wanted gives the Monday
    // seven days later, not the start itself.
    if (!AllowSameDay)
        available = available.AddDays(1);
    while (available.DayOfWeek() != AvailabilityDay)
        available = available.AddDays(1);
    return available;
}

Common::Availability NearestDayFromDateTimeAvailabilityProvider::Availability() const {
    return AvailabilityTools::AvailabilityOf(AvailableDateTime());
}

TimeSpan NearestDayFromDateTimeAvailabilityProvider::PendingTimeBeforeBeingAvailable() const {
    return AvailabilityTools::PendingUntil(AvailableDateTime());
}

DateTime NearestDayFromDateTimeAvailabilityProvider::FromDateTime() const {
    return AvailabilityTools::LoadFromDateTime(guid);
}
void NearestDayFromDateTimeAvailabilityProvider::SetFromDateTime(DateTime value) {
    AvailabilityTools::SaveFromDateTime(guid, value);
}
void NearestDayFromDateTimeAvailabilityProvider::SetNowAsFromDateTime() {
    SetFromDateTime(AvailabilityTools::Now());
}

} // namespace Quorvanel::Common
