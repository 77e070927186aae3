/*
 * Works out when something opens from one saved moment. FromDateTime loads that moment,
 * AvailableDateTime adds the offset and the optional time of day, and the availability and pending
 * time compare the result with the game's clock on every call. Only the moment is saved, so the
 * offset and time spot have to be given again on each run.
 */
#include "framework/challenges/AvailabilityFromDateTimeOffsetProvider.h"

#include "framework/challenges/AvailabilityTools.h"

namespace Quorvanel::Common {

std::shared_ptr<AvailabilityFromDateTimeOffsetProvider>
AvailabilityFromDateTimeOffsetProvider::CreateInstance(std::string saveKey, TimeSpan offset,
                                                       std::optional<TimeSpot> specificTimeSpot) {
    auto provider = std::make_shared<AvailabilityFromDateTimeOffsetProvider>();
    provider->guid = std::move(saveKey);
    provider->offset = offset;
    provider->specificTimeSpot = specificTimeSpot;
    // Without this call the run-time Offset would stay at its default of one day and
    // SpecificTimeSpot would stay empty.
    provider->OnEnable();
    return provider;
}

void AvailabilityFromDateTimeOffsetProvider::OnEnable() {
    Offset = offset;
    SpecificTimeSpot = specificTimeSpot;
}

DateTime AvailabilityFromDateTimeOffsetProvider::AvailableDateTime() const {
    DateTime available = FromDateTime();
    // Near the largest date the offset would overflow: such a moment is never reached anyway.
    if (DateTime::MaxValue() - available < Offset)
        return DateTime::MaxValue();
    available = available + Offset;
    if (!SpecificTimeSpot)
        return available;
    // The spot replaces the time of day and keeps the date: 3 May 18:00 plus one day gives 4 May
    // 18:00, and a spot of 06:00 turns that into 4 May 06:00.
    const auto& spot = *SpecificTimeSpot;
    return DateTime(available.Year(), available.Month(), available.Day(), spot.Hour(), spot.Minute(),
                    spot.Second(), spot.Millisecond(), available.Kind());
}

Common::Availability AvailabilityFromDateTimeOffsetProvider::Availability() const {
    return AvailabilityTools::AvailabilityOf(AvailableDateTime());
}

TimeSpan AvailabilityFromDateTimeOffsetProvider::PendingTimeBeforeBeingAvailable() const {
    return AvailabilityTools::PendingUntil(AvailableDateTime());
}

DateTime AvailabilityFromDateTimeOffsetProvider::FromDateTime() const {
    return AvailabilityTools::LoadFromDateTime(guid);
}
void AvailabilityFromDateTimeOffsetProvider::SetFromDateTime(DateTime value) {
    AvailabilityTools::SaveFromDateTime(guid, value);
}
void AvailabilityFromDateTimeOffsetProvider::SetNowAsFromDateTime() {
    SetFromDateTime(AvailabilityTools::Now());
}

} // namespace Quorvanel::Common
