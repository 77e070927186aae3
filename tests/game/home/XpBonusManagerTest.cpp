/*
 * These tests pin down the rules behind the XP bonus: how a bonus text changes the XP, which
 * configured bonuses are accepted, how draws and rerolls use the weights, and when the popup or a
 * free spin is due. Most of them adjust the fixture's settings, initialise the manager and call
 * its static functions directly. The manager's state is static, so a test that needs a second
 * configuration resets it before initialising again.
 */
#include "game/home/XpBonusManager.h"

#include "framework/saves/SaveManager.h"
#include "game/app/UserDatas.h"
#include "tests/game/home/XpBonusFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace ZoltoTest {
namespace {

using Engine::LogLevel;
using Quorvanel::Zolto::GameMode;
using Quorvanel::Zolto::UserDatas;

class XpBonusManagerTest : public XpBonusFixture {
protected:
    // Reads the weights as they are now, in configuration order, so reroll changes are visible by
    // position.
    std::vector<int> Weights() const {
        std::vector<int> weights;
        for (const auto& config : Manager::BonusConfig())
            weights.push_back(config.weight);
        return weights;
    }

    // Whether a match of the mode would open the popup now; an opened popup is closed again.
    bool Shows(GameMode mode = GameMode::Normal) {
        // An offer that is still pending means the popup is open and waiting; one that is complete
        // at once means none was shown. This has to be read before the clock moves and the popups
        // are closed, since closing completes the offer as well.
        const auto offer = Manager::TryShowXpBonusPopup(mode);
        const bool shown = !offer.IsCompleted();
        AdvanceSeconds(1);
        Quorvanel::Common::UIManager::CloseAllPopups();
        RunToCompletion(offer, 5);
        return shown;
    }
};

// "x" multiplies and "+" adds; a text that cannot be used leaves the XP as it was. Results stop at
// INT_MAX instead of wrapping: INT_MAX / 2 times 3 would overflow, and so would INT_MAX - 3 plus
// 10. A factor too large for an int, as in "x99999999999", ends at the same limit.
TEST_F(XpBonusManagerTest, FinalXpAppliesTheBonusText) {
    struct Case {
        const char* bonus;
        int xp;
        int expected;
        bool logged;
    };
    const Case cases[] = {{"x2", 12, 24, false},
                          {"+5", 12, 17, false},
                          {"x1", 12, 12, false},
                          {"2x", 12, 12, true},
                          {"xx", 12, 12, false},
                          {"x-2", 12, 12, true},
                          {"+-5", 12, 12, true},
                          {"", 12, 12, true},
                          {"x3", INT_MAX / 2, INT_MAX, false},
                          {"+10", INT_MAX - 3, INT_MAX, false},
                          {"x99999999999", 2, INT_MAX, false}};
    for (const auto& test : cases) {
        // Lines from earlier cases stay in the log, so the count before the call is needed to see
        // whether this case added one.
        const auto before = LoggedLines().size();
        EXPECT_EQ(Manager::GetFinalXp(test.xp, test.bonus), test.expected) << test.bonus;
        EXPECT_EQ(LoggedLines().size() > before, test.logged) << test.bonus;
    }
    EXPECT_TRUE(Logged(LogLevel::Exception, "Multipler \"2x\" not handle."));
    EXPECT_TRUE(Logged(LogLevel::Warning, "Xp multiplier is null or empty."));
}

// The text must match a configured name exactly, so "x2 " with a trailing space is refused. A
// refused bonus becomes "x1", which leaves 71 XP at 71; "x1" itself is accepted although it is not
// in the list.
TEST_F(XpBonusManagerTest, AMatchKeepsOnlyABonusTheConfigurationOffers) {
    Initialize();
    for (const char* offered : {"x3", "x2", "+5", "x1"})
        EXPECT_EQ(Manager::OfferedBonus(offered), offered);
    for (const char* forged : {"x99999999", "+2147483647", "x4", "", "x2 "}) {
        EXPECT_EQ(Manager::OfferedBonus(forged), "x1") << forged;
        EXPECT_EQ(Manager::GetFinalXp(71, Manager::OfferedBonus(forged)), 71) << forged;
    }
    EXPECT_TRUE(Logged(LogLevel::Error, "The XP bonus \"x99999999\" is not one the XP multiplier offers"));
}

TEST_F(XpBonusManagerTest, BonusesAndDisplayNumbersOutsideTheirBoundsAreLeftOutOrFallBack) {
    Initialize(
        nlohmann::json::array({Bonus(1, "x3", 1, 10),
                               Bonus(2, "x2", 2, -30),
                               Bonus(3, "+5", 0, 60),
                               Bonus(4, "x4", 2, 2147483647),
                               {{"id", 5}, {"bonusName", "x5"}, {"weight", "lots"}}})
            .dump(),
        R"({"nGameForUnlock":-4,"displayFrequency":1e30,"freeSpinEnabled":true,"nDisplayBeforeFreeSpin":2.5,)"
        R"("reRollEnabled":true,"weightDivider":-1})");
    std::vector<std::string> names;
    for (const auto& config : Manager::BonusConfig())
        names.push_back(config.bonusName);
    // One bad entry does not spoil the list. The negative weight, the rank of 0, the huge weight
    // and the weight given as text each remove their own bonus, and "x3" remains.
    EXPECT_EQ(names, (std::vector<std::string>{"x3"}));
    // Each number falls back to 0 on its own: -4 and -1 are negative, 1e30 does not fit an int and
    // 2.5 is not whole.
    EXPECT_EQ(Manager::displayConfig().nGameForUnlock, 0);
    EXPECT_EQ(Manager::displayConfig().displayFrequency, 0);
    EXPECT_EQ(Manager::displayConfig().nDisplayBeforeFreeSpin, 0);
    EXPECT_EQ(Manager::displayConfig().weightDivider, 0);
}

// Lowering applies to bonuses of the same or a worse rank than the one drawn. Drawing "x2" halves
// 30 to 15 and 60 to 30; "+5" then halves only itself, to 15. Drawing "x3" lowers the other two to
// 7, as 15 / 2 drops the fraction, while the best keeps its 10.
TEST_F(XpBonusManagerTest, RerollsLowerTheOddsOfEqualOrWorseBonusesButNeverTheBest) {
    Initialize();
    Manager::RecalculateOdds("x2");
    EXPECT_EQ(Weights(), (std::vector<int>{10, 15, 30}));
    Manager::RecalculateOdds("+5");
    EXPECT_EQ(Weights(), (std::vector<int>{10, 15, 15}));
    Manager::RecalculateOdds("x3");
    EXPECT_EQ(Weights(), (std::vector<int>{10, 7, 7}));
    Manager::ResetBonusConfigToInitialValues();
    EXPECT_EQ(Weights(), (std::vector<int>{10, 30, 60}));
    // a bonus missing from the list changes nothing
    Manager::RecalculateOdds("+99");
    EXPECT_EQ(Weights(), (std::vector<int>{10, 30, 60}));
    EXPECT_TRUE(Logged(LogLevel::Warning, "\"+99\" is not in the bonus list"));
}

// Zero cannot be divided by, so affected weights drop to 1 instead; they stay above 0 and can
// still be drawn.
TEST_F(XpBonusManagerTest, ADividerOfZeroBringsLoweredWeightsToOne) {
    display["weightDivider"] = 0;
    Initialize();
    Manager::RecalculateOdds("x2");
    EXPECT_EQ(Weights(), (std::vector<int>{10, 1, 1}));
}

TEST_F(XpBonusManagerTest, TheBestBonusPrefersAMultiplierAmongRankOne) {
    bonuses = nlohmann::json::array({Bonus(1, "+10", 1, 5), Bonus(2, "x3", 1, 5), Bonus(3, "+5", 2, 90)});
    Initialize();
    // Both "+10" and "x3" have rank 1 and "+10" comes first in the list, so the multiplier wins by
    // its kind and not by its position.
    EXPECT_EQ(Manager::GetHighestBonus(), "x3");

    Quorvanel::Zolto::XpBonusManager::ResetForTests();
    bonuses = nlohmann::json::array({Bonus(1, "x2", 2, 50), Bonus(2, "+5", 3, 50)});
    Initialize();
    EXPECT_EQ(Manager::GetHighestBonus(), "");
    EXPECT_TRUE(Logged(LogLevel::Exception, "No XpBonus config with qualityRank 1"));
    // With no best bonus to protect, "x2" and the worse "+5" both go from 50 to 25.
    Manager::RecalculateOdds("x2");
    EXPECT_EQ(Weights(), (std::vector<int>{25, 25})) << "without a best bonus every weight may be lowered";
}

// Weights 0, 1 and 3 give "+5" three draws in four, so about 300 of 400. The fixed seed makes the
// sequence repeatable, and the margin of 40 leaves room for chance without hiding a wrong ratio.
TEST_F(XpBonusManagerTest, TheDrawFollowsTheWeights) {
    bonuses = nlohmann::json::array({Bonus(1, "x3", 1, 0), Bonus(2, "x2", 2, 1), Bonus(3, "+5", 3, 3)});
    Initialize();
    SeedRandom(7);
    int plusFive = 0;
    for (int i = 0; i < 400; ++i) {
        const auto bonus = Manager::GetRandomBonus();
        ASSERT_NE(bonus, "x3") << "a weight of 0 never wins";
        plusFive += bonus == "+5" ? 1 : 0;
    }
    EXPECT_NEAR(plusFive, 300, 40);
}

// The popup is asked for before the match of each pass is counted, so the loop index equals the
// number of ended normal matches. It is due when that number divides by 3, zero included.
TEST_F(XpBonusManagerTest, FrequencyThreeShowsAtCountsZeroThreeAndSix) {
    display["displayFrequency"] = 3;
    Initialize();
    std::vector<int> shownAt;
    for (int count = 0; count <= 7; ++count) {
        if (Shows())
            shownAt.push_back(count);
        EndMatch();
        EndMatch("Solo"); // solo ends count for solo matches only
    }
    EXPECT_EQ(shownAt, (std::vector<int>{0, 3, 6}));
}

TEST_F(XpBonusManagerTest, UnlockingNeedsEnoughEndedMatchesOfTheModeAndStaysForGood) {
    display["nGameForUnlock"] = 2;
    display["displayFrequency"] = 2;
    Initialize();
    // One ended match is below the two required, so the feature stays locked. The second one
    // unlocks it and also meets the frequency of 2.
    EndMatch(); // the tutorial match
    EXPECT_FALSE(Shows());
    EXPECT_FALSE(UserDatas::XpMultiplierIsUnlocked());
    EndMatch();
    EXPECT_TRUE(Shows());
    EXPECT_TRUE(UserDatas::XpMultiplierIsUnlocked());
    EXPECT_TRUE(Manager::IsAvailable());
    // No solo match has ended, so the solo count is 0 and would fail the unlock rule by itself;
    // the stored unlock makes it pass.
    EXPECT_TRUE(Shows(GameMode::Solo)) << "once unlocked, the first solo match of the launch shows";
}

TEST_F(XpBonusManagerTest, NothingShowsWhenOffBrokenOrEmpty) {
    enabled = "false";
    Initialize();
    EXPECT_FALSE(Shows());
    EXPECT_FALSE(Manager::IsAvailable());

    Quorvanel::Zolto::XpBonusManager::ResetForTests();
    enabled = "true";
    Initialize("[{not json");
    // Text that does not parse leaves the manager uninitialised, and it then offers nothing.
    EXPECT_EQ(Manager::GetInitializationState(), Quorvanel::Common::InitializationState::None);
    EXPECT_TRUE(
        Logged(LogLevel::Exception, "Fail to get/parse \"xpMultiplierConfig\" from remote settings."));
    EXPECT_FALSE(Shows());

    Quorvanel::Zolto::XpBonusManager::ResetForTests();
    // This is valid JSON of the wrong shape, an array where an object is expected, and it is
    // reported like a parse failure.
    Initialize({}, "[1, 2]");
    EXPECT_TRUE(Logged(LogLevel::Exception, "Fail to get/parse \"xpMultiplierDisplayConfig\""));
    EXPECT_FALSE(Shows());

    Quorvanel::Zolto::XpBonusManager::ResetForTests();
    Initialize("[]");
    EXPECT_FALSE(Shows()) << "no bonus to draw";
    // Without bonuses the offer is complete at once and carries "x1", so a caller can use its
    // result without handling a missing bonus.
    const auto offer = Manager::TryShowXpBonusPopup(GameMode::Normal);
    ASSERT_TRUE(offer.IsCompleted());
    EXPECT_EQ(offer.Result().xpMultiplier, "x1");

    // The empty list still counted as a successful start, which is why this call is reported as a
    // second one.
    Manager::Initialize();
    EXPECT_TRUE(Logged(LogLevel::Warning, "Trying to initialize twice XpBonusManager."));
}

// Passing true counts an opening. With a threshold of 3 the first two are not free; from the third
// on they stay free until the count is set back. After the reset to 0, the next call raises it to
// 1, which is not free and is what the save store holds.
TEST_F(XpBonusManagerTest, EveryThirdOpeningIsFreeOnceAFreeSpinWasUsed) {
    Initialize();
    std::vector<bool> free;
    for (int opening = 0; opening < 6; ++opening)
        free.push_back(Manager::IsFreeSpin(true));
    EXPECT_EQ(free, (std::vector<bool>{false, false, true, true, true, true}));
    Manager::SetNXpBonusPopupDisplayed(0); // the free spin is used
    EXPECT_FALSE(Manager::IsFreeSpin(true));
    EXPECT_EQ(Quorvanel::Common::SaveManager::GetInt(Manager::N_XP_BONUS_POPUP_DISPLAYED), 1);

    // True for the first call only, so asking uses up the answer.
    EXPECT_TRUE(Manager::IsTuto());
    EXPECT_FALSE(Manager::IsTuto());
    display["freeSpinEnabled"] = false;
    Quorvanel::Zolto::XpBonusManager::ResetForTests();
    Initialize();
    // A count of 10 is well over the threshold, so the false below comes from the switch and not
    // from the count.
    Manager::SetNXpBonusPopupDisplayed(10);
    EXPECT_FALSE(Manager::IsFreeSpin(false));
}

TEST_F(XpBonusManagerTest, EveryBonusHasAnImageAndAnUnknownOneTheDefault) {
    EXPECT_EQ(Manager::GetSprite("x2")->Name(), "x2");
    EXPECT_EQ(Manager::GetSprite("+20")->Name(), "+20");
    // An unknown name logs an error and still yields an image, so callers have something to draw.
    // The empty name gets the same image.
    const auto fallback = Manager::GetSprite("x7");
    EXPECT_TRUE(Logged(LogLevel::Error, "Fail to load sprite with id \"x7\""));
    const auto before = LoggedLines().size();
    EXPECT_EQ(Manager::GetSprite(""), fallback);
    EXPECT_EQ(LoggedLines().size(), before) << "an empty name is silent";
}

} // namespace
} // namespace ZoltoTest
