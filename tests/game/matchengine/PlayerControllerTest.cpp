/*
 * Plays single turns of a side and checks the rules around them: which kind of roll comes next,
 * what locks keep, how boxes, jokers and bonuses score, which coins are paid and in which order
 * the events come. A test makes a side, calls StartTurn, throws known faces with Roll and ends the
 * turn with Fill, then reads the side's state or the wallet. Tests that need rewarded rolls call
 * StartAds before making the side, since an ad roll depends on a loaded ad.
 */
#include "framework/ads/AdsManager.h"
#include "game/rules/CombinationUtils.h"
#include "platform/ads/AdMediationService.h"
#include "tests/game/matchengine/MatchFixture.h"

#include <gtest/gtest.h>

namespace ZoltoTest {
namespace {

using namespace Quorvanel::Zolto;
using Quorvanel::Common::AdsManager;
using Box = DiceCombinationType;

const char* ADS_RULES =
    R"({"enable":true,"interstitialAds":{"enable":true,"cappingInSecond":0},"rewardedAds":{"enable":true},"bannerAds":{"enable":true}})";

class PlayerControllerTest : public MatchFixture {
protected:
    void StartAds() {
        AdsManager::SetFailureFeedback([](bool) {});
        AdsManager::EnableAskForConsent();
        StartAdsWithRules(ADS_RULES);
        // Loading takes time on the test clock; without this second a test could ask for an ad
        // roll before an ad is there.
        AdvanceSeconds(1); // the first ads load
    }
    // CanRoll reports the kind through its out parameter and the refusal through its result. The
    // result is dropped here, so a test that expects a refusal calls CanRoll itself.
    RollType NextKind(PlayerController& side) {
        RollType kind = RollType::None;
        side.CanRoll(kind);
        return kind;
    }
};

// The first turn takes three Regular rolls, one Free and one for an ad, which makes 5 used rolls
// and a refused sixth. In the second turn the free roll is spent, so a single bonus roll follows
// the three regular ones.
TEST_F(PlayerControllerTest, BonusRollsOfTheLocalSide_FreeThenAdThenNoneAndOneBonusRollNextTurn) {
    StartAds();
    PlayerController& me = *MakeSide(true);
    me.StartTurn();
    for (int roll = 0; roll < 3; ++roll) {
        EXPECT_EQ(NextKind(me), RollType::Regular);
        EXPECT_TRUE(Roll(me, {1, 2, 3, 4, 6}));
    }
    EXPECT_EQ(NextKind(me), RollType::Free);
    EXPECT_TRUE(Roll(me, {1, 2, 3, 4, 6}));
    EXPECT_EQ(NextKind(me), RollType::Ads);
    EXPECT_TRUE(Roll(me, {1, 2, 3, 4, 6}));
    RollType kind;
    EXPECT_FALSE(me.CanRoll(kind)) << "the sixth roll is refused";
    EXPECT_FALSE(RunToCompletion(me.StartRolls(false)));
    EXPECT_EQ(me.GetUsedRolls(), 5);
    EXPECT_EQ(me.State().usedFreeRolls, 1);
    EXPECT_EQ(me.State().usedAdsRolls, 1);
    // Saving a box ends the turn, which is what allows the next StartTurn.
    Fill(me, Box::Chance);

    me.StartTurn();
    EXPECT_EQ(me.State().remainingBonusRollsPerTurn, 1);
    for (int roll = 0; roll < 3; ++roll)
        Roll(me, {2, 2, 3, 4, 6});
    EXPECT_EQ(NextKind(me), RollType::Ads);
    // The extra roll is added while an ad roll is on offer, which shows that a held extra roll
    // goes before the ad. Rolling then takes the wallet from 1 back to 0.
    Wallet::Add(Consumable::ExtraRoll, 1, Quorvanel::Common::SourceType::Reward, "Test");
    EXPECT_EQ(NextKind(me), RollType::Extra);
    EXPECT_TRUE(Roll(me, {2, 2, 3, 4, 6}));
    EXPECT_EQ(Wallet::GetAmount(Consumable::ExtraRoll), 0);
    EXPECT_FALSE(me.CanRoll(kind)) << "one bonus roll per turn once the free roll is spent";
}

TEST_F(PlayerControllerTest, FailedOrCancelledAdRollPaysNothing) {
    StartAds();
    PlayerController& me = *MakeSide(true);
    me.StartTurn();
    // Three Regular rolls and the Free one are used up here, so the fifth roll is the one that
    // needs an ad.
    for (int roll = 0; roll < 4; ++roll)
        Roll(me, {1, 2, 3, 4, 6});
    ASSERT_EQ(NextKind(me), RollType::Ads);
    // The ad is closed before its reward, so the roll is not paid for: the counters must read as
    // they did before the attempt, with 4 used rolls and 13 ad rolls remaining.
    Platform::AdMediationService::Instance().Scripting().closeBeforeReward = true;
    EXPECT_FALSE(Roll(me, {5, 5, 5, 5, 5}));
    EXPECT_EQ(me.State().usedAdsRolls, 0);
    EXPECT_EQ(me.State().remainingAdsRolls, 13);
    EXPECT_EQ(me.GetUsedRolls(), 4);
    EXPECT_FALSE(me.IsRolling());
    EXPECT_EQ(NextKind(me), RollType::Ads) << "the roll is still on offer";
}

TEST_F(PlayerControllerTest, OpponentNeverGetsABonusRollAndAllLockedDiceCannotRoll) {
    PlayerController& bot = *MakeSide(false);
    bot.StartTurn();
    for (int roll = 0; roll < 3; ++roll)
        EXPECT_TRUE(Roll(bot, {1, 1, 2, 3, 5}));
    RollType kind;
    EXPECT_FALSE(bot.CanRoll(kind));
    // A refused CanRoll still writes the kind. Here it is Regular, so the kind alone does not tell
    // that a roll is possible.
    EXPECT_EQ(kind, RollType::Regular);
    Fill(bot, Box::Ones);

    bot.StartTurn();
    // One roll of the new turn is used and regular ones remain, so the refusal below can come only
    // from the five locks.
    Roll(bot, {1, 1, 2, 3, 5});
    for (int i = 0; i < 5; ++i)
        bot.ToggleLock(*bot.GetDice(i));
    EXPECT_TRUE(bot.AllLocked());
    EXPECT_FALSE(bot.CanRoll(kind)) << "rolls remain, yet nothing can move";
}

TEST_F(PlayerControllerTest, LockBeforeTheFirstRollMovesNothingButRewritesTheRecord) {
    PlayerController& me = *MakeSide(true);
    me.StartTurn();
    int updates = 0;
    const auto meDiceLockUpdated = me.OnDiceLockUpdated().Subscribe([&](PlayerController&) { ++updates; });
    // No roll has landed yet, so there is no face to hold: the die stays unlocked, but the update
    // event is still raised once.
    me.ToggleLock(*me.GetDice(0));
    EXPECT_FALSE(me.GetDice(0)->IsLocked());
    EXPECT_EQ(updates, 1);
    Roll(me, {6, 2, 3, 4, 6});
    me.ToggleLock(*me.GetDice(0));
    me.ToggleLock(*me.GetDice(4));
    // The record holds the positions of the locked dice, not their faces, and the last entry
    // belongs to the latest roll.
    EXPECT_EQ(me.State().lockedDiceIndexes.back(), (std::vector<int>{0, 4}));
    Roll(me, {1, 1, 1, 1, 1});
    // The queued faces are five ones, but dice 0 and 4 are locked on 6, so the ones show on dice 1
    // to 3 alone.
    EXPECT_EQ(me.GetDiceAsInts(), (std::vector<int>{6, 1, 1, 1, 6})) << "locked dice keep their faces";
}

// Five fours fill the Zolto box with 50. Five sixes in Chance then score 30, and the filled box
// adds 100. The bonus is kept apart from the box: the saved score stays 30 with a flag, the event
// carries the 100, and the total is 180.
TEST_F(PlayerControllerTest, FiveSixesInChanceWhileTheZoltoBoxHolds50Score30Plus100) {
    PlayerController& me = *MakeSide(true);
    me.StartTurn();
    Roll(me, {4, 4, 4, 4, 4});
    Fill(me, Box::Zolto);
    me.StartTurn();
    Roll(me, {6, 6, 6, 6, 6});
    EXPECT_EQ(me.GetPotentialZoltoBonusForCombination(Box::Chance), 100);
    int bonus = 0;
    const auto meBonusScoreAdded =
        me.OnBonusScoreAdded().Subscribe([&](PlayerController&, int points) { bonus += points; });
    Fill(me, Box::Chance);
    CombinaisonScore saved;
    bool last = false;
    ASSERT_TRUE(me.IsSaved(Box::Chance, saved, last));
    EXPECT_EQ(saved.score, 30);
    EXPECT_TRUE(saved.hasZoltoBonus);
    // The flag tells whether the asked box is the one saved most recently.
    EXPECT_TRUE(last);
    EXPECT_EQ(bonus, 100);
    EXPECT_EQ(me.GetScore(), 50 + 30 + 100);
}

// Five sixes count as a joker once the Sixes box is taken. While it is open, the same faces are
// worth 0 as a full house; after it is filled they give the fixed 25, 30 and 40, although the dice
// form neither a full house nor a straight.
TEST_F(PlayerControllerTest, JokerScoresFullHouseAndStraightsOnceTheFaceUpperBoxIsFilled) {
    PlayerController& me = *MakeSide(true);
    me.StartTurn();
    Roll(me, {6, 6, 6, 6, 6});
    EXPECT_FALSE(me.CanBeUsedAsJoker());
    EXPECT_EQ(me.GetPotentialScoreForCombination(Box::FullHouse), 0);
    Fill(me, Box::Sixes);
    me.StartTurn();
    Roll(me, {6, 6, 6, 6, 6});
    EXPECT_TRUE(me.CanBeUsedAsJoker()) << "the empty five-of-a-kind box plays no part";
    EXPECT_EQ(me.GetPotentialScoreForCombination(Box::FullHouse), 25);
    EXPECT_EQ(me.GetPotentialScoreForCombination(Box::SmallStraight), 30);
    EXPECT_EQ(me.GetPotentialScoreForCombination(Box::LargeStraight), 40);
    EXPECT_EQ(me.GetPotentialZoltoBonusForCombination(Box::FullHouse), 0)
        << "no +100 without a filled five-of-a-kind box";
}

TEST_F(PlayerControllerTest, UpperBonusIsGrantedOnceWhenTheUpperSumReaches63) {
    PlayerController& me = *MakeSide(true);
    // The upper sum runs 24, 44, 56, 65, 71 and 76 as the boxes are filled. Several turns end at
    // or above 63, so a bonus granted per turn instead of once would show in the count.
    const std::vector<std::pair<Box, std::vector<int>>> turns{
        {Box::Sixes, {6, 6, 6, 6, 1}},  {Box::Fives, {5, 5, 5, 5, 1}}, {Box::Fours, {4, 4, 4, 1, 2}},
        {Box::Threes, {3, 3, 3, 1, 2}}, {Box::Twos, {2, 2, 2, 1, 3}},  {Box::Ones, {1, 1, 1, 1, 1}}};
    int grants = 0;
    const auto meBonusScoreAdded2 = me.OnBonusScoreAdded().Subscribe([&](PlayerController&, int points) {
        // The same event also reports the 100 points of a further five of a kind, so the points
        // are compared before counting.
        if (points == PlayerController::UPPER_SECTION_BONUS)
            ++grants;
    });
    for (const auto& [box, faces] : turns) {
        me.StartTurn();
        Roll(me, faces);
        Fill(me, box);
        if (box == Box::Twos) {
            // The upper sum is the boxes alone, 71, without the 35 of the bonus.
            EXPECT_EQ(me.GetUpperSectionScore(), 24 + 20 + 12 + 9 + 6);
            EXPECT_EQ(grants, 1) << "71 crosses 63 on the Twos";
        }
    }
    EXPECT_EQ(grants, 1);
    EXPECT_TRUE(me.State().hasUpperSectionBonus);
    EXPECT_EQ(me.State().bonusScore, 35);
}

// Each of the three regular rolls not taken pays one coin if the box scores. One roll into Chance
// leaves two, so 2 coins; two rolls into Fives leave one; three into Fours leave none. One roll
// into Sixes also leaves two, but the faces hold no six, so the box scores 0 and pays nothing. The
// wallet reads 2, 3, 3 and 3.
TEST_F(PlayerControllerTest, CoinsForRegularRollsLeftUntakenOnAPositiveBox) {
    struct Case {
        int rolls;
        Box box;
        int coins;
    };
    PlayerController& me = *MakeSide(true);
    int expected = 0;
    for (const Case& c :
         std::vector<Case>{{1, Box::Chance, 2}, {2, Box::Fives, 1}, {3, Box::Fours, 0}, {1, Box::Sixes, 0}}) {
        me.StartTurn();
        for (int roll = 0; roll < c.rolls; ++roll)
            Roll(me, {5, 5, 4, 2, 1});
        Fill(me, c.box);
        expected += c.coins;
        EXPECT_EQ(Wallet::GetAmount(Consumable::Coin), expected)
            << "rolls " << c.rolls << " box " << static_cast<int>(c.box);
    }
    PlayerController& bot = *MakeSide(false);
    bot.StartTurn();
    Roll(bot, {5, 5, 5, 5, 5});
    Fill(bot, Box::Chance);
    EXPECT_EQ(Wallet::GetAmount(Consumable::Coin), expected) << "the opponent's saves pay nothing";
}

TEST_F(PlayerControllerTest, EventsOfOneTurnComeInOrder) {
    PlayerController& me = *MakeSide(true);
    std::vector<std::string> seen;
    const auto meTurnStarted =
        me.OnTurnStarted().Subscribe([&](IPlayerController&) { seen.push_back("started"); });
    const auto meRollsStarted =
        me.OnRollsStarted().Subscribe([&](PlayerController&) { seen.push_back("rolls"); });
    const auto meRollsCompleted =
        me.OnRollsCompleted().Subscribe([&](IPlayerController&) { seen.push_back("landed"); });
    const auto meCombinationSelected = me.OnCombinationSelected().Subscribe([&](PlayerController&, Box box) {
        seen.push_back("select " + std::to_string(static_cast<int>(box)));
    });
    const auto meCombinationSaved =
        me.OnCombinationSaved().Subscribe([&](PlayerController&, Box) { seen.push_back("saved"); });
    const auto meTurnEnded = me.OnTurnEnded().Subscribe([&](PlayerController&) { seen.push_back("ended"); });
    const auto meVisualTurnEnded =
        me.OnVisualTurnEnded().Subscribe([&](PlayerController&) { seen.push_back("visual"); });
    me.StartTurn();
    Roll(me, {1, 2, 3, 4, 5});
    // Selected without saving, so the next roll has a selection to clear.
    me.Select(Box::LargeStraight, false);
    Roll(me, {1, 2, 3, 4, 5});
    Fill(me, Box::LargeStraight);
    // The number 11 is the large straight and 0 is no selection. The second roll first drops the
    // selection, hence "select 0" before "rolls". Saving selects the box again, stores it, clears
    // the selection and ends the turn; the visual end comes last, after the dice animation.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"started", "rolls", "landed", "select 11", "select 0", "rolls",
                                        "landed", "select 11", "saved", "select 0", "ended", "visual"}));
    CombinaisonScore saved;
    bool last = false;
    me.IsSaved(Box::LargeStraight, saved, last);
    // Both rolls of the turn are kept with the saved box, each with its own list of locks.
    EXPECT_EQ(saved.rollsToDiceValues.size(), 2u);
    EXPECT_EQ(saved.rollsToLockedDiceIndexes.size(), 2u);
}

} // namespace
} // namespace ZoltoTest
