/*
 * Pins the JSON text of records and time wrappers and checks that reading it gives the values
 * back. A record with many field types goes through the standard serializer settings as a whole,
 * and the date and span wrappers are then tried alone, from value to text and from text to value.
 * The fixture sets a local time zone, because offsets and UTC conversions in the expected texts
 * depend on it.
 */
#include "engine/core/Exceptions.h"
#include "framework/serialization/ColorConverter.h"
#include "framework/serialization/SNullable.h"
#include "framework/serialization/SerializerSettings.h"
#include "framework/timing/DateTime.h"
#include "framework/timing/Range.h"
#include "framework/timing/SDateTime.h"
#include "framework/timing/STimeSpan.h"
#include "framework/timing/TimeSpanRange.h"
#include "framework/timing/TimeSpotRange.h"
#include "tests/framework/timing/LocalTimeZone.h"
#include "tests/support/engine/EngineTest.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <vector>

using namespace Quorvanel::Common;
using Engine::LogLevel;

namespace {

// The serialized field list fixes which members are written and in what order, so a new member has
// to be added there as well and to the expected text below.
struct Settings {
    glm::vec2 offset{0.0f};
    glm::ivec2 cell{0};
    glm::vec3 position{0.0f};
    glm::ivec3 voxel{0};
    glm::vec4 tint{0.0f};
    // glm takes w first, which makes this the identity rotation.
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Range delay;
    TimeSpotRange openHours;
    TimeSpanRange duration;
    DateTime lastSeen;
    TimeSpan cooldown;
    SNullable<TimeSpot> reminder;
    std::vector<Range> volumes;

    bool operator==(const Settings&) const = default;
    QUORVANEL_SERIALIZE_FIELDS(Settings, offset, cell, position, voxel, tint, rotation, delay, openHours,
                               duration, lastSeen, cooldown, reminder, volumes)
};

class SerializedTimeValuesTest : public Engine::Testing::EngineTest {
protected:
    // In this POSIX form -1 means one hour ahead of UTC. Summer time adds another hour from the
    // last Sunday of March to the last Sunday of October, so the January dates below have the
    // offset +01:00.
    Quorvanel::Testing::LocalTimeZone zone{"CET-1CEST,M3.5.0,M10.5.0/3"};
};

TEST_F(SerializedTimeValuesTest, RecordsRoundTripThroughTheStandardSettings) {
    Settings settings;
    settings.offset = {0.5f, -1.0f};
    settings.cell = {3, -4};
    settings.position = {1.0f, 2.0f, 3.0f};
    settings.voxel = {5, 6, 7};
    settings.tint = {1.0f, 0.5f, 0.0f, 1.0f};
    settings.rotation = glm::quat(0.5f, 0.5f, 0.5f, 0.5f);
    settings.delay = Range(0.25f, 1.0f);
    settings.openHours = TimeSpotRange(TimeSpot(8, 0), TimeSpot(20, 30, 15));
    // Three arguments are hours, minutes and seconds; a fourth puts days in front. The upper end
    // is therefore one day and two hours, written "1.02:00:00".
    settings.duration = TimeSpanRange{TimeSpan(0, 30, 0), TimeSpan(1, 2, 0, 0)};
    settings.lastSeen = DateTime(2024, 1, 31, 13, 5, 9, 250, DateTimeKind::Local);
    settings.cooldown = TimeSpan(0, 0, 0, 1, 500);
    settings.reminder = std::optional(TimeSpot(7, 15));
    // Negative ends make the dash both sign and separator: "-80-0" has to come back as -80 to 0.
    settings.volumes = {Range(-1.0f, 2.0f), Range(-80.0f, 0.0f)};

    const auto standard = SerializerSettings::Standard();
    const std::string text = standard.Serialize(settings);
    // An exact comparison, so key order and number format count too. The 250 milliseconds of
    // lastSeen shorten to ".25", while the half second of cooldown is padded to seven digits.
    EXPECT_EQ(
        text,
        R"({"offset":[0.5,-1.0],"cell":[3,-4],"position":[1.0,2.0,3.0],"voxel":[5,6,7],"tint":[1.0,0.5,0.0,1.0],)"
        R"("rotation":[0.5,0.5,0.5,0.5],"delay":"0.25-1","openHours":"08:00:00 - 20:30:15",)"
        R"("duration":"00:30:00 - 1.02:00:00","lastSeen":"2024-01-31T13:05:09.25+01:00","cooldown":"00:00:01.5000000",)"
        R"("reminder":{"isNull":false,"_value":{"_hour":7,"_minute":15,"_second":0,"_millisecond":0}},)"
        R"("volumes":["-1-2","-80-0"]})");
    const auto restored = standard.Deserialize<Settings>(text);
    EXPECT_EQ(restored, settings);
    // Checked apart because date equality ignores the kind, so the comparison above would not
    // notice its loss.
    EXPECT_EQ(restored.lastSeen.Kind(), DateTimeKind::Local);
    EXPECT_EQ(CountLogged(LogLevel::Warning), 0u);
}

TEST_F(SerializedTimeValuesTest, DateTimeWrapperHoldsUtcWithMilliseconds) {
    const SDateTime wrapper(DateTime(2024, 1, 31, 13, 5, 9, 250, DateTimeKind::Local));
    // 13:05 local winter time is 12:05 UTC. Unlike the record above, the wrapper keeps three
    // digits of milliseconds.
    EXPECT_EQ(wrapper.json, "\"2024-01-31T12:05:09.250Z\"");
    const DateTime read = SDateTime::FromJsonText(wrapper.json);
    EXPECT_EQ(read, DateTime(2024, 1, 31, 12, 5, 9, 250));
    EXPECT_EQ(read.Kind(), DateTimeKind::Utc);
    // A text from elsewhere with an offset is converted to UTC too.
    EXPECT_EQ(static_cast<DateTime>(SDateTime::FromJsonText("\"2024-03-01T10:00:00.000+02:00\"")),
              DateTime(2024, 3, 1, 8, 0));
}

TEST_F(SerializedTimeValuesTest, WrappersReadAbsentAndBadTextsAsZero) {
    EXPECT_EQ(static_cast<DateTime>(SDateTime()), DateTime::MinValue());
    // The closing quote is missing, so this is not JSON at all: the wrapper logs an error and
    // gives the minimum date instead of throwing.
    EXPECT_EQ(static_cast<DateTime>(SDateTime::FromJsonText("\"2024-03-01")), DateTime::MinValue());
    EXPECT_TRUE(Logged(LogLevel::Error, "Cannot deserialize DateTime from following json : \"2024-03-01"));
    // Valid JSON whose text is not a date-time is the converter's failure and reaches the caller.
    EXPECT_THROW(static_cast<DateTime>(SDateTime::FromJsonText("\"tomorrow\"")), Engine::FormatException);
}

TEST_F(SerializedTimeValuesTest, TimeSpanWrapperUsesTheConstantForm) {
    const STimeSpan wrapper(TimeSpan(1, 2, 3, 4));
    EXPECT_EQ(wrapper.json, "\"1.02:03:04\"");
    EXPECT_EQ(static_cast<TimeSpan>(STimeSpan::FromJsonText("\"00:30:00\"")), TimeSpan(0, 30, 0));
}

} // namespace
