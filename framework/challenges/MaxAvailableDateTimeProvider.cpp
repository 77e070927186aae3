/*
 * Takes the maximum of the providers' dates, then derives both availability and pending time from
 * that one date through AvailabilityTools.
 */
#include "framework/challenges/MaxAvailableDateTimeProvider.h"

#include "framework/challenges/AvailabilityTools.h"
#include "framework/tools/Log.h"

namespace Quorvanel::Common {

DateTime MaxAvailableDateTimeProvider::AvailableDateTime() const {
    // The minimum is the neutral start of the maximum, so an empty list, or one without a usable
    // entry, gives DateTime::MinValue().
    DateTime latest = DateTime::MinValue();
    for (const auto& entry : providers) {
        const auto* provider = dynamic_cast<const IAvailableDateTimeProvider*>(entry.get());
        if (!provider) {
            Log::Exception("Invalid or null provider serialized on " + name);
            continue;
        }
        latest = std::max(latest, provider->AvailableDateTime());
    }
    return latest;
}

Common::Availability MaxAvailableDateTimeProvider::Availability() const {
    return AvailabilityTools::AvailabilityOf(AvailableDateTime());
}

TimeSpan MaxAvailableDateTimeProvider::PendingTimeBeforeBeingAvailable() const {
    return AvailabilityTools::PendingUntil(AvailableDateTime());
}

} // namespace Quorvanel::Common
