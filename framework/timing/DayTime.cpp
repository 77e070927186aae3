/*
 * Spreads times of day over the week and finds the next weekly slot from a given moment. The
 * search ranks candidates by DaysAhead and then by time of day, and applies DaysAhead once more to
 * the winner to build the resulting date.
 */
#include "framework/timing/DayTime.h"

#include "engine/core/Exceptions.h"
#include "framework/timing/DateTimeUtils.h"

#include <algorithm>

namespace Quorvanel::Common {
namespace {

int DaysAhead(const DateTime& from, const DayTime& candidate) {
    // Adding 7 keeps the remainder from going negative: Friday (5) to Monday (1) is (1 - 5 + 7) %
    // 7 = 3 days.
    int days = (static_cast<int>(candidate.Day) - static_cast<int>(from.DayOfWeek()) + 7) % 7;
    // The comparison is strict, so a slot exactly at the time of from still counts as today.
    if (days == 0 && candidate.TimeSpot.ToTimeSpan() < from.TimeOfDay())
        days = 7;
    return days;
}

} // namespace

std::string DayTime::ToString() const { return std::string(DayOfWeekName(Day)) + " " + TimeSpot.ToString(); }

std::vector<DayTime> DayTime::EachDaysWithTimeSpots(std::span<const Common::TimeSpot> timeSpots) {
    std::vector<DayTime> result;
    result.reserve(7 * timeSpots.size());
    for (int day = 0; day < 7; ++day) {
        for (const auto& spot : timeSpots)
            result.emplace_back(static_cast<DayOfWeek>(day), spot);
    }
    return result;
}

DateTime DayTime::GetNextNearestDateTime(const DateTime& from, std::span<const DayTime> dayTimes) {
    if (dayTimes.empty()) {
        throw Engine::ArgumentOutOfRangeException(
            "Index was out of range. Must be non-negative and less than the size of the collection.");
    }
    const auto earlier = [&from](const DayTime& a, const DayTime& b) {
        const int da = DaysAhead(from, a);
        const int db = DaysAhead(from, b);
        return da != db ? da < db : a.TimeSpot < b.TimeSpot;
    };
    const DayTime& next = *std::ranges::min_element(dayTimes, earlier);
    // AddDays keeps the time of day of from, so WithTimeSpot has to replace it with the slot's
    // own.
    return DateTimeUtils::WithTimeSpot(from.AddDays(DaysAhead(from, next)), next.TimeSpot);
}

} // namespace Quorvanel::Common
