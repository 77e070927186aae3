/*
 * Checks the coin label of a wallet on the UI root: what it shows at rest, during a count-up and
 * while the display amount is frozen. Each test sets the held amount in the static consumables
 * manager first, then adds the wallet, then steps frames by hand and reads the label text back.
 * The held amount already includes the reward when a count-up starts, so the label is first set
 * back and then climbs to that amount.
 */
#include "game/rewards/Wallet.h"

#include "engine/ui/UIFactory.h"
#include "framework/consumables/ConsumablesManager.h"
#include "framework/ui/UIManager.h"
#include "tests/game/rewards/RewardsTestFixture.h"

#include <gtest/gtest.h>

namespace ZoltoTest {
namespace {

using Quorvanel::Zolto::Consumable;
using Quorvanel::Zolto::Wallet;
using Coins = Quorvanel::Common::ConsumablesManager<Consumable>;

class WalletTest : public RewardsTestFixture {
protected:
    // Builds the smallest object a wallet needs: a parent under the UI root, a text child and the
    // component. The text starts empty, so whatever a test reads from it was written by the
    // wallet.
    Wallet* AddWallet() {
        auto* object =
            Engine::UIFactory::CreateObject("CoinLabel", &Quorvanel::Common::UIManager::Root()->Owner());
        auto* text = Engine::UIFactory::AddText(object, "Amount", "", 40, Engine::Color::White());
        auto* wallet = object->AddComponent<Wallet>();
        wallet->amountText = Engine::WeakRef<Engine::Text>(text);
        // One frame has to pass before the label is read: the first test expects the held amount
        // directly after this call.
        AdvanceFrames(1);
        return wallet;
    }
    // The path repeats the two names given in AddWallet, so renaming either object there breaks
    // every label check.
    static std::string Label() { return Driver::TextOf("CoinLabel/Amount"); }
};

TEST_F(WalletTest, TheCountUpShowsWholeNumbersRoundedDownAndEndsExactlyOnTheTarget) {
    Coins::SetAmount(Consumable::Coin, 1000);
    auto* wallet = AddWallet();
    EXPECT_EQ(Label(), "1000");
    const Quorvanel::Common::Reward reward("COIN", 200);
    // Takes the reward off the shown amount only: 1000 held less 200 earned shows 800.
    wallet->InitLabelValueBeforeAnimation(reward);
    EXPECT_EQ(Label(), "800");
    const auto countUp = wallet->IncrementProgressivelyWalletAfterRewardEarned(reward, 1.0f, 0.0f);
    int previous = 800;
    while (!countUp.IsCompleted()) {
        AdvanceFrames(1);
        const int shown = std::stoi(Label());
        // Equal values are allowed because rounding down can show the same whole number on
        // consecutive frames.
        EXPECT_GE(shown, previous);
        EXPECT_LE(shown, 1000);
        previous = shown;
    }
    EXPECT_EQ(Label(), "1000");
}

TEST_F(WalletTest, ANoDurationCountUpShowsTheTargetAtOnceAndOtherConsumablesLeaveTheLabel) {
    Coins::SetAmount(Consumable::Coin, 500);
    auto* wallet = AddWallet();
    // The 500 held already counts these 100 coins, so the label must end on 500 and not on 600.
    const auto countUp = wallet->IncrementProgressivelyWalletAfterRewardEarned(
        Quorvanel::Common::Reward("COIN", 100), 0.0f, 0.0f);
    AdvanceFrames(1);
    EXPECT_TRUE(countUp.IsCompleted());
    EXPECT_EQ(Label(), "500");

    // A display update for another consumable must not write its 9 into the coin label.
    Coins::FreezeDisplayAmountToAmount(Consumable::ExtraRoll);
    Coins::SetAmount(Consumable::ExtraRoll, 9);
    Coins::UnfreezeDisplayAmount(Consumable::ExtraRoll);
    EXPECT_EQ(Label(), "500");
    Coins::FreezeDisplayAmountToAmount(Consumable::Coin);
    Coins::SetAmount(Consumable::Coin, 700);
    // Even a forced update shows the frozen amount; the 700 appears only on unfreezing.
    wallet->ForceToUpdateConsumableAmount();
    EXPECT_EQ(Label(), "500"); // frozen during a reward display
    Coins::UnfreezeDisplayAmount(Consumable::Coin);
    EXPECT_EQ(Label(), "700");
}

// Two rewards flying to one wallet, the second while the first counts: one count-up that never goes
// back down and ends once on the held amount; a wallet that goes lets its callers go on.
TEST_F(WalletTest, RewardsFlyingToOneWalletJoinItsCountUpWhichEndsOnTheHeldAmount) {
    Coins::SetAmount(Consumable::Coin, 3090);
    auto* wallet = AddWallet();
    const Quorvanel::Common::Reward reward("COIN", 200);
    Coins::SetAmount(Consumable::Coin, 3290);
    wallet->InitLabelValueBeforeAnimation(reward);
    EXPECT_EQ(Label(), "3090");
    const auto first = wallet->IncrementProgressivelyWalletAfterRewardEarned(reward, 1.0f, 0.0f);
    AdvanceSeconds(0.5);
    int previous = std::stoi(Label());
    EXPECT_GT(previous, 3090);
    // The second reward raises the target from 3290 to 3490 while the first count is still under
    // way.
    Coins::SetAmount(Consumable::Coin, 3490);
    wallet->InitLabelValueBeforeAnimation(reward);
    EXPECT_EQ(std::stoi(Label()), previous) << "the running count is not set back";
    const auto second = wallet->IncrementProgressivelyWalletAfterRewardEarned(reward, 1.0f, 0.0f);
    while (!first.IsCompleted() || !second.IsCompleted()) {
        EXPECT_EQ(first.IsCompleted(), second.IsCompleted()) << "one count-up";
        AdvanceFrames(1);
        const int shown = std::stoi(Label());
        EXPECT_GE(shown, previous);
        EXPECT_LE(shown, 3490);
        previous = shown;
    }
    EXPECT_EQ(Label(), "3490");
    EXPECT_FALSE(wallet->IsCounting());

    // Destroying the wallet halfway must still complete the handle, or a caller waiting on it
    // would never continue.
    const auto cut = wallet->IncrementProgressivelyWalletAfterRewardEarned(reward, 1.0f, 0.0f);
    Engine::SceneObject::Destroy(&wallet->Owner());
    AdvanceFrames(2);
    EXPECT_TRUE(cut.IsCompleted());
}

} // namespace
} // namespace ZoltoTest
