#include "framework/lifecycle/UserPlayedDayData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Quorvanel::Common {
namespace {

// The stored form of today's play: any change of key order, key name or number form breaks files
// already on devices.
TEST(UserPlayedDayDataTest, PlayedDayTextIsPinned) {
    const UserPlayedDayData today{DateTime(2026, 3, 4, 5, 6, 7, 89), 3, 12.75f};
    const std::string ordered =
        R"({"firstSessionDateTimeToday":"2026-03-04T05:06:07.089","nGameToday":3,"playTimeInMinutesToday":12.75})";
    EXPECT_EQ(nlohmann::ordered_json(today).dump(), ordered);
    EXPECT_EQ(
        nlohmann::json(today).dump(),
        R"({"firstSessionDateTimeToday":"2026-03-04T05:06:07.089","nGameToday":3,"playTimeInMinutesToday":12.75})");
    EXPECT_EQ(nlohmann::ordered_json::parse(ordered).get<UserPlayedDayData>(), today);

    UserPlayedDayData partial = nlohmann::json::parse(R"({"nGameToday":2})").get<UserPlayedDayData>();
    EXPECT_EQ(partial, (UserPlayedDayData{DateTime(), 2, 0}));
}

} // namespace
} // namespace Quorvanel::Common
