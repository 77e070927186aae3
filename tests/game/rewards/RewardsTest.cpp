#include "engine/core/Exceptions.h"
#include "framework/consumables/ConsumablesManager.h"
#include "framework/progression/PlayerProgressionManager.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/SaveManager.h"
#include "framework/tools/Slot.h"
#include "framework/unlockables/UnlockablesManager.h"
#include "game/app/Consumable.h"
#include "game/rewards/RewardGrantNeighbours.h"
#include "game/rewards/ZoltoRewardsManagerHandler.h"
#include "game/rewards/ZoltoXPCalculator.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

namespace ZoltoTest {
namespace {

using namespace Quorvanel::Zolto;
using Quorvanel::Common::Reward;
using Wallet = Quorvanel::Common::ConsumablesManager<Consumable>;
using Box = DiceCombinationType;

// A full card scoring `scores[box - 1]` in each box.
std::vector<SavedCombination> Card(const std::vector<int>& scores) {
    // `scores` must have thirteen entries. Boxes are numbered from 1, so box 1 reads index 0 and
    // box 13 reads index 12.
    std::vector<SavedCombination> card;
    for (int box = 1; box <= 13; ++box)
        card.push_back({static_cast<Box>(box), CombinaisonScore{scores[box - 1], false, {}, {}}});
    return card;
}

TEST(ZoltoXPCalculatorTest, BoxesWonOrTiedEarnTheirXpAndAllThirteenThePerfectBonus) {
    const auto mine = Card({5, 10, 15, 20, 25, 30, 30, 30, 25, 30, 40, 50, 30});
    const auto theirs = Card({5, 10, 15, 20, 25, 30, 30, 30, 25, 30, 40, 50, 30});
    // Two equal cards tie in every box and a tie earns as much as a win: 13 boxes at 2 XP make 26,
    // and the full thirteen add the bonus of 20.
    EXPECT_EQ(ZoltoXPCalculator::CalculateXPForPlayer(&mine, &theirs, 2, 20),
              (Quorvanel::Common::XpElements{26, 20}));
    EXPECT_EQ(ZoltoXPCalculator::CalculateXPForPlayer(&mine, &theirs, 2, 20).Total(), 46);

    // 7 won, 2 tied, 4 lost: 9 boxes and no perfect bonus.
    const auto a = Card({3, 6, 9, 12, 15, 18, 20, 0, 0, 0, 0, 0, 10});
    const auto b = Card({1, 2, 3, 4, 5, 6, 10, 10, 25, 30, 40, 0, 10});
    std::vector<Box> won;
    ASSERT_TRUE(ZoltoXPCalculator::TryGetWonCombinations(&a, &b, won));
    // The list holds ties as well as wins, even the twelfth box, where both players scored 0. Nine
    // boxes at 2 XP give the 18 expected below.
    EXPECT_EQ(won.size(), 9u);
    EXPECT_EQ(won.back(), Box::Chance);
    EXPECT_EQ(ZoltoXPCalculator::CalculateXPForPlayer(&a, &b, 2, 20), (Quorvanel::Common::XpElements{18, 0}));
}

TEST(ZoltoXPCalculatorTest, WithoutOpponentTheModeDecidesAndAnIncompleteCardRaises) {
    const auto mine = Card(std::vector<int>(13, 1));
    // With no opposing card the rates of 2 and 20 play no part: the result is the flat 3 that the
    // normal mode gives.
    EXPECT_EQ(ZoltoXPCalculator::CalculateXPForPlayer(&mine, nullptr, 2, 20),
              (Quorvanel::Common::XpElements{3, 0}));
    EXPECT_EQ(ZoltoXPCalculator::CalculateXPForPlayerNoOpponent(GameMode::Normal), 3);
    EXPECT_EQ(ZoltoXPCalculator::CalculateXPForPlayerNoOpponent(GameMode::Tournament), 4);
    EXPECT_EQ(ZoltoXPCalculator::CalculateXPForPlayerNoOpponent(GameMode::Solo), 8);
    // Only the opponent's card may be absent. The player's own is required.
    EXPECT_THROW(ZoltoXPCalculator::CalculateXPForPlayer(nullptr, &mine, 2, 20), Engine::ArgumentException);
    auto partial = mine;
    partial.pop_back();
    // The exception is caught by hand because its text matters: it must say that the missing box
    // is on card B, the second argument.
    try {
        ZoltoXPCalculator::CalculateXPForPlayer(&mine, &partial, 2, 20);
        FAIL() << "an incomplete card raises";
    } catch (const Engine::Exception& failure) {
        EXPECT_NE(std::string(failure.what()).find("is null for B"), std::string::npos) << failure.what();
    }
}

class ItemCosts : public RewardGrantNeighbours {
public:
    // Covers the three answers a cost lookup can give: a price, a price of zero and no price. The
    // ids keep their type suffix here, while the unlockables are keyed by the bare name.
    std::optional<int> CollectionItemCost(const std::string& rewardId) override {
        if (rewardId == "ruby_DICE_SKIN")
            return 1200;
        if (rewardId == "free_AVATAR")
            return 0;
        return std::nullopt;
    }
};

class ZoltoRewardsManagerHandlerTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The save system goes in before the stores that are initialised after it, so that they
        // work on memory and a test starts with no saved values.
        Quorvanel::Common::SaveManager::SetSaveSystem(
            std::make_unique<Quorvanel::Common::InMemorySaveSystem>());
        Wallet::Initialize(&GetConsumableType, std::map<Consumable, int>{{Consumable::Coin, 0}});
        Quorvanel::Common::UnlockablesManager::Initialize();
        Quorvanel::Common::RewardsManager::Instance().Initialize(handler);
    }

    Reward Give(const std::string& id) {
        // One id goes in and one reward comes out. The result is what was really given, which can
        // differ from the request: an item already owned comes back as coins.
        return Quorvanel::Common::RewardsManager::Instance()
            .GiveRewards(std::vector<std::string>{id}, "test")
            .at(0);
    }

    std::shared_ptr<ZoltoRewardsManagerHandler> handler = std::make_shared<ZoltoRewardsManagerHandler>();
};

TEST_F(ZoltoRewardsManagerHandlerTest, TheSixTypesParseWithTheirFlagsAndIcons) {
    const auto table = handler->GetConfig();
    ASSERT_EQ(table.size(), 6u);
    auto& rewards = Quorvanel::Common::RewardsManager::Instance();
    const Reward coins = rewards.ParseReward("150_COIN");
    EXPECT_EQ(coins.type, "COIN");
    // What stands before the suffix is read as an amount or as a name according to the type:
    // "150_COIN" gives 150, and "ruby_DICE_SKIN" gives "ruby" with no amount.
    EXPECT_EQ(coins.amount, 150);
    EXPECT_TRUE(coins.CanBeMultiplied());
    EXPECT_EQ(coins.RewardIcon(), "Icon_Coin");
    const Reward skin = rewards.ParseReward("ruby_DICE_SKIN");
    EXPECT_EQ(skin.name, "ruby");
    EXPECT_FALSE(skin.HasAmount());
    EXPECT_FALSE(skin.CanBeMultiplied());
    EXPECT_EQ(rewards.ParseReward("2_EVENT_POINT").RewardIcon(), "Icon_EventPoint");
    EXPECT_EQ(rewards.ParseReward("3_EXTRA_ROLL").RewardIcon(), "Icon_DiceBooster");
}

TEST_F(ZoltoRewardsManagerHandlerTest, AmountsGoToTheWalletAndItemsAreUnlockedOnce) {
    EXPECT_EQ(Give("150_COIN").amount, 150);
    EXPECT_EQ(Wallet::GetAmount(Consumable::Coin), 150);
    Give("2_EXTRA_ROLL");
    EXPECT_EQ(Wallet::GetAmount(Consumable::ExtraRoll), 2);
    const Reward first = Give("ruby_DICE_SKIN");
    EXPECT_EQ(first.type, "DICE_SKIN");
    EXPECT_TRUE(Quorvanel::Common::UnlockablesManager::IsUnlocked("ruby"));
}

TEST_F(ZoltoRewardsManagerHandlerTest, AnItemAlreadyOwnedBecomesAFifthOfItsCostInCoinsOr200) {
    Quorvanel::Common::Slot<RewardGrantNeighbours>::Fill(std::make_shared<ItemCosts>());
    // All three are owned beforehand, otherwise the grants would unlock them and give no coins.
    for (const char* item : {"ruby", "free", "unknown"})
        Quorvanel::Common::UnlockablesManager::Unlock(item, "test");
    struct Case {
        const char* id;
        int coins;
    };
    for (const Case& c :
         {Case{"ruby_DICE_SKIN", 240}, Case{"free_AVATAR", 200}, Case{"unknown_AVATAR", 200}}) {
        // Emptied for each case, so that the balance at the end is that case's coins alone.
        Wallet::SetAmount(Consumable::Coin, 0);
        const Reward given = Give(c.id);
        EXPECT_EQ(given.type, "COIN") << c.id;
        EXPECT_EQ(given.amount, c.coins) << c.id;
        EXPECT_EQ(Wallet::GetAmount(Consumable::Coin), c.coins) << c.id;
    }
}

TEST_F(ZoltoRewardsManagerHandlerTest, EventPointsWithoutARunningEventRaiseAfterTheOldEventsPointsWent) {
    Wallet::SetAmount(Consumable::EventPoint, 7);
    // Marks the 7 points as earned in event 41.
    Quorvanel::Common::SaveManager::SetString(ZoltoRewardsManagerHandler::EVENT_POINTS_EVENT_ID, "41");
    EXPECT_THROW(handler->GiveReward(Reward("EVENT_POINT", 5), "test"), Engine::InvalidOperationException);
    // The old points are cleared before the grant raises, so the exception does not mean that the
    // wallet is unchanged.
    EXPECT_EQ(Wallet::GetAmount(Consumable::EventPoint), 0);
    // A type the handler does not know raises a different exception from a known type that cannot
    // be given now.
    EXPECT_THROW(handler->GiveReward(Reward("STAR", 1), "test"), Engine::ArgumentException);
}

// Edition ids carry the event's name and year: points of another edition go, those of the same one stay.
class RunningEdition : public RewardGrantNeighbours {
public:
    std::optional<std::string> RunningEventId() override { return "Spring_2026"; }
    void AddEventPoints(int amount) override { sent += amount; }
    int sent = 0;
};

TEST_F(ZoltoRewardsManagerHandlerTest, EventPointsFollowTheRunningEditionById) {
    // The test keeps its own pointer to read the points sent to the event afterwards.
    auto edition = std::make_shared<RunningEdition>();
    Quorvanel::Common::Slot<RewardGrantNeighbours>::Fill(edition);
    Wallet::SetAmount(Consumable::EventPoint, 7);
    Quorvanel::Common::SaveManager::SetString(ZoltoRewardsManagerHandler::EVENT_POINTS_EVENT_ID,
                                              "Spring_2025");
    handler->GiveReward(Reward("EVENT_POINT", 5), "test");
    // The saved edition differs from the running one, so the old 7 points go before the 5 are
    // added: 5 and not 12.
    EXPECT_EQ(Wallet::GetAmount(Consumable::EventPoint), 5);
    handler->GiveReward(Reward("EVENT_POINT", 3), "test");
    // The first grant saved the running edition, so this one finds a match and adds to what is
    // there: 5 + 3 = 8.
    EXPECT_EQ(Wallet::GetAmount(Consumable::EventPoint), 8);
    // The event receives the granted amounts only, 5 and then 3, and never the points left from
    // the other edition.
    EXPECT_EQ(edition->sent, 8);
    EXPECT_EQ(
        Quorvanel::Common::SaveManager::GetString(ZoltoRewardsManagerHandler::EVENT_POINTS_EVENT_ID, ""),
        "Spring_2026");
}

TEST_F(ZoltoRewardsManagerHandlerTest, XpRaisesThePlayersTotalAndOnlyThePopupShowsIt) {
    auto& progression = Quorvanel::Common::PlayerProgressionManager::Instance();
    // The starting total is not set by this fixture, so the check compares the difference.
    const int before = progression.Xp();
    Give("40_XP");
    EXPECT_EQ(progression.Xp(), before + 40);
    EXPECT_FALSE(handler->DoFastRewardAnim(Reward("XP", 40), {}));
}

} // namespace
} // namespace ZoltoTest
