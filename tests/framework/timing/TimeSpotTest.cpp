/*
 * Checks times of day, and ranges of them or of time spans, for clamping, comparison, text forms,
 * parsing and random draws. Parsing goes through JSON strings with two helpers, one returning the
 * value and the other the message of the failure, so both outcomes can be compared directly. The
 * random draw runs on the engine fixture, the other tests without it.
 */
#include "framework/timing/TimeSpot.h"

#include "engine/core/Exceptions.h"
#include "framework/timing/TimeSpanRange.h"
#include "framework/timing/TimeSpotRange.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <vector>

using namespace Quorvanel::Common;

namespace {

// The text becomes a JSON string value and is not parsed as JSON itself; get then runs the
// conversion of the requested type. T has to be named by the caller, as it cannot be deduced.
template <class T>
T Read(const char* text) {
    return nlohmann::ordered_json(text).get<T>();
}

// Catches format failures alone: another exception type escapes and fails the test.
template <class T>
std::string FailureOf(const char* text) {
    try {
        Read<T>(text);
    } catch (const Engine::FormatException& error) {
        return error.what();
    }
    return "no failure";
}

TEST(TimeSpotTest, EveryWayOfMakingOneClampsItsComponents) {
    // Each component is clamped on its own without carrying over: 25 to 23, -3 to 0, 70 to 59 and
    // 1500 to 999.
    EXPECT_EQ(TimeSpot(25, -3, 70, 1500).ToString(), "23:00:59.0999");
    // The 3 whole days are dropped, leaving the time of day.
    EXPECT_EQ(TimeSpot::FromTimeSpan(TimeSpan(3, 10, 20, 30, 400)), TimeSpot(10, 20, 30, 400));
    EXPECT_EQ(TimeSpot::FromTimeSpan(TimeSpan(0, -1, 0, 0)), TimeSpot(0, 0, 0, 0));
    // The last group is the number of milliseconds padded to four digits, not a decimal fraction
    // of a second.
    EXPECT_EQ(TimeSpot(9, 5, 7, 25).ToString(), "09:05:07.0025");
}

TEST(TimeSpotTest, EqualsADateTimeOfAnyDateAtTheSameTime) {
    const TimeSpot spot(13, 5, 9, 250);
    EXPECT_TRUE(spot == DateTime(2024, 1, 31, 13, 5, 9, 250));
    EXPECT_TRUE(spot == DateTime(1999, 12, 1, 13, 5, 9, 250, DateTimeKind::Utc));
    EXPECT_FALSE(spot == DateTime(2024, 1, 31, 13, 5, 9, 251));
    // Equal values must have equal hashes, or unordered containers would fail to find them.
    EXPECT_EQ(std::hash<TimeSpot>()(spot), std::hash<TimeSpot>()(TimeSpot(13, 5, 9, 250)));
}

TEST(TimeSpotTest, OrdersByHourThenMinuteSecondAndMillisecond) {
    EXPECT_LT(TimeSpot(8, 59, 59, 999), TimeSpot(9, 0, 0, 0));
    EXPECT_LT(TimeSpot(9, 0, 0, 1), TimeSpot(9, 0, 1, 0));
    const std::vector<TimeSpot> spots = {TimeSpot(12, 0), TimeSpot(8, 30)};
    EXPECT_EQ(TimeSpot::Min(spots), TimeSpot(8, 30));
    EXPECT_EQ(TimeSpot::Max(spots), TimeSpot(12, 0));
}

TEST(TimeSpotTest, MinOfNothingFails) {
    try {
        TimeSpot::Min({});
        ADD_FAILURE() << "no failure";
    } catch (const Engine::ArgumentException& error) {
        EXPECT_STREQ(
            error.what(),
            "Cannot iterate on a empty array. Action: ensure you give a non-null and non-empty array");
    }
    EXPECT_THROW(TimeSpot::Max({}), Engine::ArgumentException);
}

TEST(TimeRangeTest, TextFormsAreNotTheJsonForms) {
    const TimeSpotRange spots(TimeSpot(8, 0), TimeSpot(20, 30));
    // ToString shows milliseconds and joins with a bare dash. The JSON form puts spaces around the
    // dash and here has no milliseconds.
    EXPECT_EQ(spots.ToString(), "08:00:00.0000-20:30:00.0000");
    EXPECT_EQ(nlohmann::ordered_json(spots).get<std::string>(), "08:00:00 - 20:30:00");
    const TimeSpanRange spans{TimeSpan(0, 30, 0), TimeSpan(1, 2, 0, 0)};
    EXPECT_EQ(spans.ToString(), "00:30:00-1.02:00:00");
    EXPECT_EQ(nlohmann::ordered_json(spans).get<std::string>(), "00:30:00 - 1.02:00:00");
    EXPECT_EQ(nlohmann::ordered_json(spans).get<TimeSpanRange>(), spans);
}

TEST(TimeRangeTest, ReadsTimeSpotRanges) {
    EXPECT_EQ(Read<TimeSpotRange>("08:00 - 20:30:15"), TimeSpotRange(TimeSpot(8, 0), TimeSpot(20, 30, 15)));
    // The parts are read as time spans, so a day is accepted and then dropped: 1.02:00:00 becomes
    // 02:00.
    EXPECT_EQ(Read<TimeSpotRange>("1.02:00:00 - 03:00:00"), TimeSpotRange(TimeSpot(2, 0), TimeSpot(3, 0)));
    EXPECT_EQ(Read<TimeSpotRange>("08:00:00-09:00:00"), TimeSpotRange(TimeSpot(8, 0), TimeSpot(9, 0)));
}

TEST(TimeRangeTest, FailuresNameThePartThatFailed) {
    // A wrong number of parts quotes the whole text; a part that cannot be read is quoted alone,
    // without the spaces around it.
    EXPECT_EQ(FailureOf<TimeSpotRange>("08:00:00"),
              "Invalid format. Cannot parse \"08:00:00\" to TimeSpotRange");
    EXPECT_EQ(FailureOf<TimeSpanRange>("1-2-3"), "Invalid format. Cannot parse \"1-2-3\" to TimeSpotRange");
    // Hour 25 is refused in text, whereas the constructor would clamp it to 23.
    EXPECT_EQ(FailureOf<TimeSpotRange>("08:00:00 - 25:00:00"),
              "Invalid format. Cannot parse \"25:00:00\" to TimeSpan");
    EXPECT_EQ(FailureOf<TimeSpanRange>("x - 01:00"), "Invalid format. Cannot parse \"x\" to TimeSpan");
}

TEST(TimeRangeTest, RangeQueriesUseTheSmallerEndFirst) {
    // The ends are given in reverse and are not taken as a span across midnight: noon lies inside
    // and 21:00 outside.
    const TimeSpotRange range(TimeSpot(20, 0), TimeSpot(8, 0));
    EXPECT_EQ(range.Min(), TimeSpot(8, 0));
    EXPECT_TRUE(range.Contains(TimeSpot(12, 0)));
    EXPECT_FALSE(range.Contains(TimeSpot(21, 0)));
    // Against a range, <= and >= accept the lower and upper end, while < and > need a time beyond
    // them; one millisecond is enough.
    EXPECT_TRUE(TimeSpot(8, 0) <= range);
    EXPECT_FALSE(TimeSpot(8, 0) < range);
    EXPECT_TRUE(TimeSpot(20, 0) >= range);
    EXPECT_TRUE(TimeSpot(20, 0, 1) > range);
    const TimeSpanRange spans{TimeSpan(0, 2, 0), TimeSpan(0, 1, 0)};
    EXPECT_EQ(spans.Min(), TimeSpan(0, 1, 0));
    EXPECT_EQ(spans.Max(), TimeSpan(0, 2, 0));
}

class TimeRangeRandomTest : public Engine::Testing::EngineTest {};

TEST_F(TimeRangeRandomTest, DrawsWholeSecondsWithBothEndsIncluded) {
    // Draws work on whole seconds, so the 750 milliseconds are cut off and second 0 can come up.
    // With three possible results, 200 draws make it very unlikely that one is missed.
    const TimeSpotRange range(TimeSpot(9, 0, 0, 750), TimeSpot(9, 0, 2, 0));
    std::set<int> seconds;
    for (int i = 0; i < 200; ++i) {
        const TimeSpot spot = range.Random();
        EXPECT_EQ(spot.Hour(), 9);
        EXPECT_EQ(spot.Minute(), 0);
        EXPECT_EQ(spot.Millisecond(), 0);
        seconds.insert(spot.Second());
    }
    EXPECT_EQ(seconds, (std::set<int>{0, 1, 2}));
}

} // namespace
