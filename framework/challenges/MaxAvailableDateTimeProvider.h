#pragma once

#include "framework/challenges/IAvailabilityProvider.h"

#include <memory>
#include <string>
#include <vector>

namespace Quorvanel::Common {

// Available once every listed provider is: at the latest of their dates.
class MaxAvailableDateTimeProvider : public IAvailableDateTimeProvider {
public:
    std::string name = "MaxAvailableDateTimeProvider";
    // Entries that are missing or cannot give a date are skipped with a logged failure.
    std::vector<std::shared_ptr<IAvailabilityProvider>> providers;

    Common::Availability Availability() const override;
    DateTime AvailableDateTime() const override;
    TimeSpan PendingTimeBeforeBeingAvailable() const override;
};

} // namespace Quorvanel::Common
