#pragma once

#include "framework/challenges/IAvailabilityProvider.h"
#include "framework/timing/TimeSpot.h"

#include <memory>
#include <optional>
#include <string>

namespace Quorvanel::Common {

// Available a fixed time after the moment it counts from, optionally at a given time of that day.
// The moment is saved under the provider's own key.
class AvailabilityFromDateTimeOffsetProvider : public IAvailabilityFromDateTimeProvider {
public:
    std::string guid;
    TimeSpan offset = TimeSpan::FromDays(1);
    std::optional<TimeSpot> specificTimeSpot;

    static std::shared_ptr<AvailabilityFromDateTimeOffsetProvider> CreateInstance(
        std::string saveKey, TimeSpan offset, std::optional<TimeSpot> specificTimeSpot);

    // Copies the authored values to the run-time ones.
    void OnEnable();
    TimeSpan Offset = TimeSpan::FromDays(1);
    std::optional<TimeSpot> SpecificTimeSpot;

    Common::Availability Availability() const override;
    DateTime AvailableDateTime() const override;
    TimeSpan PendingTimeBeforeBeingAvailable() const override;
    DateTime FromDateTime() const override;
    void SetFromDateTime(DateTime value) override;
    void SetNowAsFromDateTime();
    void SetMinDateAsFromDateTime() { SetFromDateTime(DateTime::MinValue()); }
};

} // namespace Quorvanel::Common
