/*
 * Pins down the text forms, calendar arithmetic and zone conversions of the date and duration
 * types. Durations are parsed from a table of texts and written back in one fixed form, while
 * dates go through field access, day arithmetic and ISO text. The last suite holds a
 * daylight-saving zone for each test, because its expected values depend on the process's local
 * time.
 */
#include "framework/timing/DateTime.h"

#include "engine/core/Exceptions.h"
#include "framework/timing/TimeSpan.h"
#include "tests/framework/timing/LocalTimeZone.h"

#include <gtest/gtest.h>

using namespace Quorvanel::Common;

namespace {

struct SpanText {
    const char* text;
    TimeSpan span;
};

class TimeSpanTextTest : public ::testing::TestWithParam<SpanText> {};

TEST_P(TimeSpanTextTest, ReadsDurationTexts) {
    const auto& [text, span] = GetParam();
    const auto parsed = TimeSpan::TryParse(text);
    ASSERT_TRUE(parsed.has_value()) << text;
    EXPECT_EQ(*parsed, span) << text;
}

// A bare number counts days, so 18 is eighteen days while 18:00 is eighteen hours. One tick is 100
// nanoseconds: 1.5 seconds is 15,000,000 ticks, and a 1 in the seventh decimal is a single tick.
// Surrounding spaces and a one-digit hour are accepted.
INSTANTIATE_TEST_SUITE_P(
    Texts, TimeSpanTextTest,
    ::testing::Values(SpanText{"00:30:00", TimeSpan(0, 30, 0)}, SpanText{"1.02:00:00", TimeSpan(1, 2, 0, 0)},
                      SpanText{"18:00", TimeSpan(18, 0, 0)}, SpanText{"18", TimeSpan(18, 0, 0, 0)},
                      SpanText{" 8:05 ", TimeSpan(8, 5, 0)}, SpanText{"-01:00:00", TimeSpan(-1, 0, 0)},
                      SpanText{"00:00:01.5", TimeSpan(15'000'000)},
                      SpanText{"00:00:00.0000001", TimeSpan(1)}));

// Hours stop at 23, minutes and seconds at 59, and the fraction at seven digits. TryParse answers
// bad text with an empty result, where Parse throws.
TEST(TimeSpanTest, RejectsOutOfBoundComponents) {
    for (const char* text :
         {"24:00:00", "00:60", "00:00:60", "", "-", "1.", "00:00:00.12345678", "1:2:3:4", "a"}) {
        EXPECT_FALSE(TimeSpan::TryParse(text).has_value()) << text;
    }
    EXPECT_THROW(TimeSpan::Parse("25:00"), Engine::FormatException);
}

TEST(TimeSpanTest, WritesTheConstantForm) {
    EXPECT_EQ(TimeSpan(0, 30, 0).ToString(), "00:30:00");
    EXPECT_EQ(TimeSpan(1, 2, 0, 0).ToString(), "1.02:00:00");
    EXPECT_EQ(TimeSpan::FromSeconds(1.5).ToString(), "00:00:01.5000000");
    // Both components are negative and add up to -26 hours. The text carries one sign for the
    // whole value, while Hours() keeps its own.
    EXPECT_EQ(TimeSpan(-1, -2, 0, 0).ToString(), "-1.02:00:00");
    EXPECT_EQ(TimeSpan(-1, -2, 0, 0).Hours(), -2);
}

TEST(DateTimeTest, CalendarFields) {
    const DateTime value(2024, 2, 29, 23, 59, 58, 7);
    EXPECT_EQ(value.Year(), 2024);
    EXPECT_EQ(value.Month(), 2);
    EXPECT_EQ(value.Day(), 29);
    EXPECT_EQ(value.Hour(), 23);
    EXPECT_EQ(value.Millisecond(), 7);
    EXPECT_EQ(value.DayOfWeek(), DayOfWeek::Thursday);
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(value.AddDays(1).Day(), 1);
    EXPECT_EQ(value.AddDays(1).Month(), 3);
    // 2024 is a leap year, so February spans 29 days.
    EXPECT_EQ(DateTime(2024, 3, 1) - DateTime(2024, 2, 1), TimeSpan(29, 0, 0, 0));
    EXPECT_THROW(DateTime(2023, 2, 29), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), Engine::ArgumentOutOfRangeException);
}

TEST(DateTimeTest, IsoTextsRoundTripTheirKind) {
    const DateTime utc(2024, 3, 1, 10, 0, 0, 250, DateTimeKind::Utc);
    // The general form trims trailing zeros from the fraction, and the milliseconds form always
    // writes three digits.
    EXPECT_EQ(utc.ToIsoString(), "2024-03-01T10:00:00.25Z");
    EXPECT_EQ(utc.ToIsoStringMilliseconds(), "2024-03-01T10:00:00.250Z");
    EXPECT_EQ(DateTime(2024, 3, 1).ToIsoString(), "2024-03-01T00:00:00");
    const auto parsed = DateTime::TryParseIso("2024-03-01T10:00:00.25Z");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, utc);
    EXPECT_EQ(parsed->Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::TryParseIso("2024-03-01T10:00:00")->Kind(), DateTimeKind::Unspecified);
    for (const char* bad :
         {"2024-02-30T00:00:00", "2024-03-01T24:00:00", "2024-03-01 10:00", "yesterday", ""}) {
        EXPECT_FALSE(DateTime::TryParseIso(bad).has_value()) << bad;
    }
    // TryParse takes the space-separated form without seconds that TryParseIso has just refused.
    EXPECT_EQ(*DateTime::TryParse("2024-03-01 10:00"), DateTime(2024, 3, 1, 10, 0));
}

class DateTimeLocalTest : public ::testing::Test {
protected:
    // POSIX offsets count westward, so CET-1 is one hour ahead of UTC. Summer time, two hours
    // ahead, runs from the last Sunday of March to the last Sunday of October.
    Quorvanel::Testing::LocalTimeZone zone{"CET-1CEST,M3.5.0,M10.5.0/3"};
};

TEST_F(DateTimeLocalTest, ConvertsBetweenLocalTimeAndUtc) {
    const DateTime winter(2024, 1, 31, 13, 5, 9, 250, DateTimeKind::Local);
    // Equality ignores the kind: the expected value is unspecified and the result is UTC. That is
    // why the kind gets its own check.
    EXPECT_EQ(winter.ToUniversalTime(), DateTime(2024, 1, 31, 12, 5, 9, 250));
    EXPECT_EQ(winter.ToUniversalTime().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(winter.ToIsoString(), "2024-01-31T13:05:09.25+01:00");
    const DateTime summer(2024, 7, 1, 12, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(summer.ToLocalTime(), DateTime(2024, 7, 1, 14, 0));
    EXPECT_EQ(*DateTime::TryParseIso("2024-07-01T12:00:00+02:00"), DateTime(2024, 7, 1, 12, 0));
    EXPECT_EQ(DateTime::TryParseIso("2024-07-01T12:00:00+02:00")->Kind(), DateTimeKind::Local);
    // 12:00 at -01:00 is 13:00 UTC, which is 15:00 on the local summer clock.
    EXPECT_EQ(*DateTime::TryParseIso("2024-07-01T12:00:00-01:00"), DateTime(2024, 7, 1, 15, 0));
}

} // namespace
