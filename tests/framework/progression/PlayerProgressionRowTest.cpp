/*
 * Pins the JSON form of a level table row: fixed text on writing, equality after a round trip, and
 * defaults for members that are null or left out.
 */
#include "framework/progression/PlayerProgression.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Quorvanel::Common {
namespace {

TEST(PlayerProgressionRowTest, TextIsPinnedAndAbsentOrNullMembersReadAsEmpty) {
    const PlayerProgression named{3, "Rookie", 250, {"coins_10", "skin_2"}};
    EXPECT_EQ(nlohmann::json(named).dump(),
              R"({"Name":"Rookie","Rank":3,"Rewards":["coins_10","skin_2"],"Xp":250})");
    EXPECT_EQ(nlohmann::json(PlayerProgression{}).dump(), R"({"Name":null,"Rank":0,"Rewards":[],"Xp":0})");
    EXPECT_EQ(nlohmann::json::parse(nlohmann::json(named).dump()).get<PlayerProgression>(), named);
    // Xp is absent and reads as 0, while null Rewards becomes an empty list.
    EXPECT_EQ(nlohmann::json::parse(R"({"Rank":2,"Name":null,"Rewards":null})").get<PlayerProgression>(),
              (PlayerProgression{2, std::nullopt, 0, {}}));
}

} // namespace
} // namespace Quorvanel::Common
