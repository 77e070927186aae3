/*
 * Steps the app frame by frame through two collect animations: the sequence a reward counter plays
 * for itself, and the quick animation that shows a reward without the popup. ScreenWallet puts a
 * coin wallet on screen, and the tests that do without it make the quick animation open a counter
 * of its own. The consumables are credited before a coin animation starts, because the counter is
 * expected to begin at the amount held before the reward. Each animation is a task run to
 * completion under a time limit, after which the shown amount, the particle counts or the elapsed
 * time is read.
 */
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/tools/Log.h"
#include "game/rewards/CurrencyParticleBurst.h"
#include "game/rewards/RewardCounterTemplates.h"
#include "game/rewards/RewardFastAnim.h"
#include "game/rewards/RewardView.h"
#include "game/rewards/Wallet.h"
#include "tests/game/rewards/RewardsTestFixture.h"

#include <gtest/gtest.h>

namespace ZoltoTest {
namespace {

using namespace Quorvanel::Zolto;
using Quorvanel::Common::Reward;

class CollectRewardAnimationTest : public RewardsTestFixture {
protected:
    // A coin wallet on the current screen, with its burst drawn to its icon.
    PlayCollectWalletRewardAnimation* ScreenWallet() {
        auto* screen =
            Engine::UIFactory::CreateStretched("Screen", &Quorvanel::Common::UIManager::Root()->Owner());
        // Both coordinates lie within the 540 by 960 screen of the fixture, unlike the {3000,
        // 3000} of the counter that is passed over further down.
        auto* wallet =
            RewardCounterTemplates::Wallet(screen, "CoinWallet", Consumable::Coin, "Icon_Coin", {300, 850});
        auto* burstObject = Engine::UIFactory::CreateObject("Particles", screen);
        auto* burst = burstObject->AddComponent<CurrencyParticleBurst>();
        // The items fly to the icon's rectangle. Without an attractor none arrives, which a test
        // below brings about by clearing it.
        burst->attractor = wallet->Owner().FindChild("Icon")->GetComponent<Engine::RectTransform>();
        wallet->currencyParticle = burst;
        wallet->Awake(); // built after activation: subscribe to the burst now
        AdvanceFrames(1);
        return wallet;
    }
};

TEST_F(CollectRewardAnimationTest, TheCountUpLastsInProportionToTheAmount) {
    auto* object = Engine::UIFactory::CreateObject("View", &Quorvanel::Common::UIManager::Root()->Owner());
    auto* view = object->AddComponent<RewardView>();
    view->description = Engine::UIFactory::AddText(object, "Text", "", 40, Engine::Color::White());
    // Both values come to 0.006 s a unit, and ten times the amount lasts ten times as long with no
    // upper limit.
    EXPECT_FLOAT_EQ(view->IncrementationDuration(100), 0.6f);
    EXPECT_FLOAT_EQ(view->IncrementationDuration(1000), 6.0f) << "not capped";
    const double start = App().Time();
    // The count runs on the scaled clock here, while the wallet sequences below are timed on the
    // unscaled one. The slack of 0.05 s leaves room for whole frames.
    RunToCompletion(view->UpdateViewProgressively(0, 100), 5);
    EXPECT_NEAR(App().Time() - start, 0.6, 0.05);
    EXPECT_EQ(view->description.Get()->GetText(), "+100");
}

TEST_F(CollectRewardAnimationTest, ASequenceGoesOnWhenNoParticleEverArrives) {
    auto* wallet = ScreenWallet();
    wallet->currencyParticle.Get()->attractor = {}; // nothing catches the items
    Consumables::Add(Consumable::Coin, 80, Quorvanel::Common::SourceType::Reward, "test");
    const double start = App().UnscaledTime();
    RunToCompletion(wallet->PlayCollectSequenceAnimation(80), 10);
    // The sequence normally waits for the first item to arrive. When none does, the wait has to
    // end by itself, at the latest one second after an item's lifetime, and the count-up follows.
    const double bound = wallet->CurrencyParticle()->Lifetime() + 1.0 + wallet->incrementationDuration;
    EXPECT_LE(App().UnscaledTime() - start, bound + 0.1);
    EXPECT_FALSE(wallet->FirstParticleReachedTheWallet());
    // The wallet still ends on the full amount, so the display does not depend on an arrival.
    EXPECT_EQ(wallet->wallet.Get()->ShownAmount(), 80);
}

TEST_F(CollectRewardAnimationTest, NothingToCollectNeedsNoWait) {
    auto* wallet = ScreenWallet();
    const double start = App().UnscaledTime();
    // An amount of 0 emits nothing, so no arrival may be awaited: only the count-up's own duration
    // is allowed, with 0.2 s to spare.
    RunToCompletion(wallet->PlayCollectSequenceAnimation(0), 10);
    EXPECT_EQ(wallet->CurrencyParticle()->EmittedCount(), 0);
    EXPECT_LE(App().UnscaledTime() - start, wallet->incrementationDuration + 0.2);
}

TEST_F(CollectRewardAnimationTest, QuickCoinsFlyToTheWalletOnScreen) {
    auto* wallet = ScreenWallet();
    // The store already holds 500 here while the wallet on screen still shows 0, and the animation
    // closes that gap.
    Consumables::Add(Consumable::Coin, 500, Quorvanel::Common::SourceType::Reward, "test");
    ASSERT_TRUE(RewardFastAnim::TryPlay(Reward("COIN", 500), {0, 0, 0}));
    auto* fast = Driver::Get("UIManager/RewardFastAnim").GetComponent<RewardFastAnim>();
    EXPECT_FALSE(fast->defaultCoinsWallet.Get()->Owner().ActiveInHierarchy()) << "its own wallet never opens";
    // Take the end task while the object exists. Two frames after the task completes the object is
    // gone, so `fast` must not be used from there on.
    auto done = fast->WaitEnd();
    AdvanceFrames(2);
    EXPECT_EQ(wallet->wallet.Get()->ShownAmount(), 0) << "counts from the amount before the reward";
    RunToCompletion(done, 10);
    EXPECT_TRUE(wallet->FirstParticleReachedTheWallet());
    EXPECT_EQ(wallet->wallet.Get()->ShownAmount(), 500);
    AdvanceFrames(2);
    EXPECT_FALSE(Driver::Exists("UIManager/RewardFastAnim"));
}

TEST_F(CollectRewardAnimationTest, WithoutAWalletOnScreenTheQuickAnimationBringsItsOwn) {
    Consumables::Add(Consumable::Coin, 35, Quorvanel::Common::SourceType::Reward, "test");
    ASSERT_TRUE(RewardFastAnim::TryPlay(Reward("COIN", 35), {0, 0, 0}));
    auto* fast = Driver::Get("UIManager/RewardFastAnim").GetComponent<RewardFastAnim>();
    // This wallet belongs to the quick animation and is read only while that animation runs.
    auto* own = fast->defaultCoinsWallet.Get();
    auto done = fast->WaitEnd();
    AdvanceSeconds(0.5);
    EXPECT_TRUE(own->Owner().ActiveInHierarchy());
    // The burst is sized by the amount, here one particle for each of the 35 coins.
    EXPECT_EQ(own->CurrencyParticle()->MaxParticles(), 35);
    RunToCompletion(done, 10);
    AdvanceFrames(2);
    EXPECT_FALSE(Driver::Exists("UIManager/RewardFastAnim"));
}

TEST_F(CollectRewardAnimationTest, QuickEventPointsPassACulledCounterForTheirOwn) {
    auto* screen =
        Engine::UIFactory::CreateStretched("Screen", &Quorvanel::Common::UIManager::Root()->Owner());
    // The counter is active and of the right type but lies far outside the screen, so being active
    // is not enough to be chosen as the target.
    auto* offScreen = RewardCounterTemplates::Counter(
        screen, "EventCounter", CollectedRewardType::EVENT_POINT, "Icon_EventPoint", {3000, 3000});
    AdvanceFrames(1);
    ASSERT_TRUE(RewardFastAnim::TryPlay(Reward("EVENT_POINT", 20), {0, 0, 0}));
    auto* fast = Driver::Get("UIManager/RewardFastAnim").GetComponent<RewardFastAnim>();
    AdvanceSeconds(0.2);
    EXPECT_TRUE(fast->defaultEventPointsWallet.Get()->Owner().ActiveInHierarchy());
    RunToCompletion(fast->WaitEnd(), 10);
    // A null burst shows that the counter off screen was never given particles to catch.
    EXPECT_EQ(offScreen->CurrencyParticle(), nullptr);
}

TEST_F(CollectRewardAnimationTest, OtherTypesAreLeftToThePopup) {
    // Two amounts and one named item are all turned down. A refusal must also leave no object
    // behind, which the check after the loop confirms.
    for (const Reward& reward : {Reward("XP", 10), Reward("EXTRA_ROLL", 2), Reward("AVATAR", "avatar_fox")}) {
        EXPECT_FALSE(RewardFastAnim::TryPlay(reward, {0, 0, 0})) << reward.type;
    }
    AdvanceFrames(1);
    EXPECT_FALSE(Driver::Exists("UIManager/RewardFastAnim"));
}

} // namespace
} // namespace ZoltoTest
