#pragma once

#include "framework/challenges/IAvailabilityProvider.h"
#include "framework/saves/SaveManager.h"
#include "framework/timing/DateTimeNowProvider.h"

namespace Quorvanel::Common {

// What the date-based providers share: the moment saved under their key and the reading of a date.
struct AvailabilityTools {
    // The game's clock (the device clock unless a debug tool moved it).
    static DateTime Now() { return DateTimeNowProvider::GetNow()(); }

    static DateTime LoadFromDateTime(const std::string& key) {
        DateTime value;
        return SaveManager::TryGetObject(key, value) ? value : DateTime::MinValue();
    }
    static void SaveFromDateTime(const std::string& key, DateTime value) {
        SaveManager::SetObject(key, value);
    }

    static Common::Availability AvailabilityOf(DateTime availableDateTime) {
        return availableDateTime <= Now() ? Availability::Available : Availability::Unavailable;
    }
    static TimeSpan PendingUntil(DateTime availableDateTime) {
        const TimeSpan pending = availableDateTime - Now();
        return pending < TimeSpan::Zero() ? TimeSpan::Zero() : pending;
    }
};

} // namespace Quorvanel::Common
