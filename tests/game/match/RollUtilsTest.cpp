/*
 * Runs HasRemainingRolls over a table of cases, each a PlayerState with some rolls left, and
 * checks both its answer and the roll type it hands back. Each table row becomes a separate named
 * test.
 */
#include "game/match/RollUtils.h"

#include <gtest/gtest.h>

namespace Quorvanel::Zolto {
namespace {

struct RollCase {
    const char* name;
    int currentRoll;
    bool isLocalPlayer;
    int bonusRollsLeft;
    int freeRolls;
    int extraRolls;
    bool infiniteExtra;
    int adsRolls;
    bool expected;
    RollType expectedType;
};

class RollRuleTest : public ::testing::TestWithParam<RollCase> {};

TEST_P(RollRuleTest, DecidesWhetherAndHowTheSideRolls) {
    const auto& c = GetParam();
    PlayerState state;
    state.currentRoll = c.currentRoll;
    state.remainingBonusRollsPerTurn = c.bonusRollsLeft;
    state.remainingFreeRolls = c.freeRolls;
    state.remainingAdsRolls = c.adsRolls;
    // Starts as None so that the expected Regular proves the call writes the type even when it
    // answers false.
    RollType type = RollType::None;
    // The 3 is the regular allowance: at roll 2 one is left, at roll 3 a local player moves on to
    // free, extra and then ad rolls.
    EXPECT_EQ(RollUtils::HasRemainingRolls(3, c.isLocalPlayer, c.infiniteExtra, c.extraRolls, state, type),
              c.expected)
        << c.name;
    EXPECT_EQ(type, c.expectedType) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RollRuleTest,
    ::testing::Values(
        RollCase{"regular roll left", 2, false, 0, 0, 0, false, 0, true, RollType::Regular},
        RollCase{"bot never gets a bonus roll", 3, false, 5, 5, 5, true, 5, false, RollType::Regular},
        RollCase{"no bonus roll left this turn", 3, true, 0, 1, 1, false, 1, false, RollType::Regular},
        RollCase{"free roll first", 3, true, 1, 1, 1, false, 1, true, RollType::Free},
        RollCase{"booster before ad", 3, true, 1, 0, 1, false, 1, true, RollType::Extra},
        RollCase{"infinite boosters", 3, true, 1, 0, 0, true, 0, true, RollType::Extra},
        RollCase{"ad last", 3, true, 1, 0, 0, false, 1, true, RollType::Ads},
        RollCase{"nothing left", 3, true, 1, 0, 0, false, 0, false, RollType::Regular}),
    [](const auto& info) {
        // GoogleTest names allow letters, digits and underscores, so "ad last" becomes "ad_last".
        std::string name = info.param.name;
        for (char& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

} // namespace
} // namespace Quorvanel::Zolto
