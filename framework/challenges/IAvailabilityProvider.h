#pragma once

#include "framework/challenges/ChallengeState.h"
#include "framework/timing/DateTime.h"

namespace Quorvanel::Common {

class IAvailabilityProvider {
public:
    virtual ~IAvailabilityProvider() = default;
    virtual Common::Availability Availability() const = 0;
};

class IAvailableDateTimeProvider : public virtual IAvailabilityProvider {
public:
    virtual DateTime AvailableDateTime() const = 0;
    // Never negative.
    virtual TimeSpan PendingTimeBeforeBeingAvailable() const = 0;
};

// Availability counted from a moment that the chain moves (the last success).
class IAvailabilityFromDateTimeProvider : public virtual IAvailableDateTimeProvider {
public:
    virtual DateTime FromDateTime() const = 0;
    virtual void SetFromDateTime(DateTime value) = 0;
};

} // namespace Quorvanel::Common
