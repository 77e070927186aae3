/*
 * Tests a weekday paired with a time of day, and the date helpers beside it. Values are read
 * through their JSON conversion, so the parsing tests cover format errors as well as results. A
 * table of candidates then drives the search for the next matching date from one fixed Wednesday
 * morning. The remaining tests replace the time or the year of a date and check that the other
 * parts survive.
 */
#include "framework/timing/DayTime.h"

#include "engine/core/Exceptions.h"
#include "framework/timing/DateTimeUtils.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

using namespace Quorvanel::Common;

namespace {

DayTime Read(const char* text) { return nlohmann::ordered_json(text).get<DayTime>(); }

// Returns the message of a format error, or a marker text when reading succeeds, so that an
// unexpected success fails the comparison. Other exception types pass through to the test.
std::string FailureOf(const char* text) {
    try {
        Read(text);
    } catch (const Engine::FormatException& error) {
        return error.what();
    }
    return "no failure";
}

TEST(DayTimeTest, TextAndJsonForms) {
    const DayTime dayTime(DayOfWeek::Monday, TimeSpot(18, 0, 0, 500));
    // Text output pads the 500 milliseconds to four digits. The JSON form leaves them out, so a
    // value with milliseconds does not survive a round trip.
    EXPECT_EQ(dayTime.ToString(), "Monday 18:00:00.0500");
    EXPECT_EQ(nlohmann::ordered_json(dayTime).get<std::string>(), "Monday 18:00:00");
}

TEST(DayTimeTest, ReadsWeekdaysInAnyCase) {
    EXPECT_EQ(Read("monday 18:00:00"), DayTime(DayOfWeek::Monday, TimeSpot(18, 0)));
    EXPECT_EQ(Read("SATURDAY 07:30"), DayTime(DayOfWeek::Saturday, TimeSpot(7, 30)));
    // A bare number is a count of days, whose time of day is midnight.
    EXPECT_EQ(Read("Monday 18"), DayTime(DayOfWeek::Monday, TimeSpot(0, 0)));
}

TEST(DayTimeTest, FailuresNameThePartThatFailed) {
    // A doubled space or a missing time breaks the split into two parts, so the message quotes the
    // whole text. Once the split succeeds, it quotes just the part that failed.
    EXPECT_EQ(FailureOf("Monday  18:00:00"), "Invalid format. Cannot parse \"Monday  18:00:00\" to DayTime");
    EXPECT_EQ(FailureOf("Monday"), "Invalid format. Cannot parse \"Monday\" to DayTime");
    EXPECT_EQ(FailureOf("Moonday 18:00:00"), "Invalid format. Cannot parse \"Moonday\" to DayOfWeek");
    EXPECT_EQ(FailureOf("Monday 18:61"), "Invalid format. Cannot parse \"18:61\" to TimeSpan");
}

TEST(DayTimeTest, EachDayWithTimeSpotsIsWeekdayMajor) {
    const std::vector<TimeSpot> spots = {TimeSpot(8, 0), TimeSpot(20, 0)};
    const auto all = DayTime::EachDaysWithTimeSpots(spots);
    // Seven weekdays times two spots. With Sunday as 0, an entry sits at weekday * 2 + spot, so
    // Saturday's second spot is 6 * 2 + 1 = 13.
    ASSERT_EQ(all.size(), 14u);
    EXPECT_EQ(all[0], DayTime(DayOfWeek::Sunday, spots[0]));
    EXPECT_EQ(all[1], DayTime(DayOfWeek::Sunday, spots[1]));
    EXPECT_EQ(all[2], DayTime(DayOfWeek::Monday, spots[0]));
    EXPECT_EQ(all[13], DayTime(DayOfWeek::Saturday, spots[1]));
    EXPECT_TRUE(DayTime::EachDaysWithTimeSpots({}).empty());
}

// The expected date carries no kind; equality does not compare it, and the test checks for Local
// separately.
struct NextCase {
    std::vector<DayTime> candidates;
    DateTime expected;
};

class NextNearestTest : public ::testing::TestWithParam<NextCase> {};

// Wednesday 10:00.
const DateTime From(2024, 3, 6, 10, 0, 0, 0, DateTimeKind::Local);

TEST_P(NextNearestTest, NeverComesBeforeFrom) {
    const auto& [candidates, expected] = GetParam();
    const DateTime next = DayTime::GetNextNearestDateTime(From, candidates);
    EXPECT_EQ(next, expected) << next.ToString();
    EXPECT_EQ(next.Kind(), DateTimeKind::Local);
    EXPECT_GE(next, From);
}

// A candidate equal to the start counts as now, and one already past moves on by a week: Wednesday
// 09:00 becomes 13 March, so Friday 8 March wins in the first case. Tuesday is six days ahead, on
// 12 March. The last case lists its candidates out of order, and the one a single millisecond
// after the start still wins.
INSTANTIATE_TEST_SUITE_P(
    FromWednesday, NextNearestTest,
    ::testing::Values(
        NextCase{{DayTime(DayOfWeek::Wednesday, TimeSpot(9, 0)), DayTime(DayOfWeek::Friday, TimeSpot(8, 0))},
                 DateTime(2024, 3, 8, 8, 0)},
        // Earlier today counts a week ahead.
        NextCase{{DayTime(DayOfWeek::Wednesday, TimeSpot(9, 0))}, DateTime(2024, 3, 13, 9, 0)},
        NextCase{
            {DayTime(DayOfWeek::Wednesday, TimeSpot(10, 0)), DayTime(DayOfWeek::Thursday, TimeSpot(9, 0))},
            DateTime(2024, 3, 6, 10, 0)},
        NextCase{{DayTime(DayOfWeek::Tuesday, TimeSpot(12, 0))}, DateTime(2024, 3, 12, 12, 0)},
        NextCase{{DayTime(DayOfWeek::Saturday, TimeSpot(23, 0)), DayTime(DayOfWeek::Thursday, TimeSpot(1, 0)),
                  DayTime(DayOfWeek::Wednesday, TimeSpot(10, 0, 0, 1))},
                 DateTime(2024, 3, 6, 10, 0, 0, 1)}));

// With no candidates there is no date to return, so the call throws instead of giving back the
// start.
TEST(DayTimeTest, NextNearestOfNothingFails) {
    EXPECT_THROW(DayTime::GetNextNearestDateTime(From, {}), Engine::ArgumentOutOfRangeException);
}

TEST(DateTimeUtilsTest, MonthNames) {
    EXPECT_EQ(DateTimeUtils::GetMonthName(1), "January");
    EXPECT_EQ(DateTimeUtils::GetMonthName(DateTime(2024, 12, 5)), "December");
    for (const int month : {0, 13}) {
        try {
            DateTimeUtils::GetMonthName(month);
            ADD_FAILURE() << month;
        } catch (const Engine::ArgumentOutOfRangeException& error) {
            EXPECT_STREQ(error.what(), "Must be between 1 and 12 (both included)");
        }
    }
}

TEST(DateTimeUtilsTest, WithTimeSpotAndWithYearKeepTheRest) {
    const DateTime value(2024, 2, 29, 10, 11, 12, 13, DateTimeKind::Utc);
    const DateTime moved = DateTimeUtils::WithTimeSpot(value, TimeSpot(1, 2, 3, 4));
    EXPECT_EQ(moved, DateTime(2024, 2, 29, 1, 2, 3, 4));
    EXPECT_EQ(moved.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTimeUtils::WithYear(value, 2028), DateTime(2028, 2, 29, 10, 11, 12, 13));
    // 29 February exists in 2028 but not in 2023, and the day is not moved to fit: the call
    // throws.
    EXPECT_THROW(DateTimeUtils::WithYear(value, 2023), Engine::ArgumentOutOfRangeException);
    const DateTimeOffset withOffset(DateTime(2024, 5, 1, 8, 0), TimeSpan(2, 0, 0));
    const DateTimeOffset movedOffset = DateTimeUtils::WithYear(withOffset, 2020);
    // The clock time and the offset both stay as they were; only the year changes.
    EXPECT_EQ(movedOffset.ClockDateTime(), DateTime(2020, 5, 1, 8, 0));
    EXPECT_EQ(movedOffset.Offset(), TimeSpan(2, 0, 0));
}

} // namespace
