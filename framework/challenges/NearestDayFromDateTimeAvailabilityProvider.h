#pragma once

#include "framework/challenges/IAvailabilityProvider.h"

#include <memory>
#include <string>

namespace Quorvanel::Common {

// Available on the next given weekday (the same day too, when allowed), at the time of day of the moment
// it counts from. The moment is saved under the provider's own key.
class NearestDayFromDateTimeAvailabilityProvider : public IAvailabilityFromDateTimeProvider {
public:
    std::string guid;
    DayOfWeek availabilityDay = DayOfWeek::Monday;
    bool allowSameDay = true;

    void OnEnable();
    DayOfWeek AvailabilityDay = DayOfWeek::Monday;
    bool AllowSameDay = true;

    Common::Availability Availability() const override;
    DateTime AvailableDateTime() const override;
    TimeSpan PendingTimeBeforeBeingAvailable() const override;
    DateTime FromDateTime() const override;
    void SetFromDateTime(DateTime value) override;
    void SetNowAsFromDateTime();
};

} // namespace Quorvanel::Common
