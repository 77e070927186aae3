/*
 * Plays the reward popup through its buttons, from opening to closing. A reward is granted first
 * and the popup only presents it, so the handler's list of grants tells whether a button granted
 * anything more. Show returns the task that completes once the popup has closed, and the tests
 * look at the popup while that task is pending. Running it to its end also clears the popup away,
 * so that another one can open at the same path.
 */
#include "game/rewards/RewardPopup.h"

#include "framework/analytics/AnalyticsManager.h"
#include "framework/unlockables/UnlockablesManager.h"
#include "game/app/ZoltoServer.h"
#include "game/rewards/CurrencyParticleBurst.h"
#include "game/rewards/Wallet.h"
#include "platform/ads/AdMediationService.h"
#include "tests/game/rewards/RewardsTestFixture.h"

#include <gtest/gtest.h>

namespace ZoltoTest {
namespace {

using namespace Quorvanel::Zolto;
using Quorvanel::Common::Reward;

constexpr const char* POPUP = "UIManager/RewardPopup";

class RewardPopupTest : public RewardsTestFixture {
protected:
    // Takes a reward that was already granted, usually straight from Grant. The returned task is
    // still pending when the popup can be clicked.
    Engine::Task<void> Show(const Reward& reward, bool allowDouble = true,
                            const std::string& claimContext = "match_end") {
        auto wait = RewardPopup::OpenAndWait(reward, "end_game", claimContext, allowDouble);
        AdvanceSeconds(1); // opened
        return wait;
    }
    static RewardPopup* Popup() {
        // Looked up afresh at each call and null once the popup is gone, so no pointer is kept
        // beyond the object's life.
        auto* object = Driver::Find(POPUP);
        return object != nullptr ? object->GetComponent<RewardPopup>() : nullptr;
    }
    static bool Shown(const std::string& child) { return Driver::IsActive(std::string(POPUP) + "/" + child); }
    static int CoinWalletShows() {
        // This is the number on display, which may trail the stored amount: after a grant of 150
        // coins it reads 0 until the count-up runs.
        return Driver::Get(std::string(POPUP) + "/CoinAnimatedWallet").GetComponent<Wallet>()->ShownAmount();
    }
    // The texts the coin view showed, one a frame, until the predicate holds.
    std::vector<std::string> WatchCoinTextUntil(const std::function<bool()>& done) {
        std::vector<std::string> seen;
        // The limit of 2000 frames, about 67 s at 30 frames a second, ends the loop if the
        // condition never holds. The caller therefore has to check the final state itself.
        for (int frame = 0; frame < 2000 && !done(); ++frame) {
            if (Driver::Exists(POPUP)) {
                const std::string text = TextAt(std::string(POPUP) + "/Content/CoinRewardView/Description");
                // A text that stays for many frames is kept once, so the list holds the changes
                // and not the frames.
                if (seen.empty() || seen.back() != text)
                    seen.push_back(text);
            }
            AdvanceSeconds(1.0 / 30.0);
        }
        return seen;
    }
};

TEST_F(RewardPopupTest, CoinsCollectedByTapFlyToTheWalletThenThePopupCloses) {
    const Reward coins = Grant("150_COIN");
    auto wait = Show(coins);
    EXPECT_TRUE(Shown("Content/CoinRewardView"));
    EXPECT_FALSE(Shown("Content/XpRewardView"));
    EXPECT_FALSE(Shown("Content/Title")) << "an amount has no title";
    EXPECT_EQ(TextAt(std::string(POPUP) + "/Content/CoinRewardView/Description"), "+150");
    EXPECT_TRUE(Shown("DoubleButton"));
    EXPECT_FALSE(Shown("EquipButton"));
    EXPECT_FALSE(Shown("CoinAnimatedWallet"));
    EXPECT_FLOAT_EQ(Popup()->Owner().Transform().LocalPosition().z, RewardPopup::POPUP_DEPTH);

    ASSERT_TRUE(Driver::Click(std::string(POPUP) + "/CollectButton"));
    AdvanceFrames(2);
    EXPECT_FALSE(Shown("DoubleButton"));
    EXPECT_TRUE(Shown("CoinAnimatedWallet"));
    EXPECT_EQ(CoinWalletShows(), 0) << "the wallet starts from the amount before the reward";
    // The count-up and the closing are separate moments. Stopping as soon as 150 is shown lets the
    // next checks catch the popup still open.
    App().RunUntil([] { return CoinWalletShows() == 150; }, 10);
    EXPECT_EQ(CoinWalletShows(), 150);
    EXPECT_FALSE(wait.IsCompleted()) << "the popup waits 2 s after the count-up";
    RunToCompletion(wait, 10);
    EXPECT_EQ(Consumables::GetAmount(Consumable::Coin), 150);
    // The one entry is the grant made before the popup opened.
    EXPECT_EQ(handler->given.size(), 1u) << "collecting grants nothing more";
}

TEST_F(RewardPopupTest, DoubledCoinsCountFrom150To300AndTheWalletGets300) {
    // The ads have to be started before the button is tapped, since doubling depends on a rewarded
    // ad.
    StartAds();
    const Reward coins = Grant("150_COIN");
    auto wait = Show(coins);
    ASSERT_TRUE(Driver::Click(std::string(POPUP) + "/DoubleButton"));
    const auto seen = WatchCoinTextUntil([&] {
        // The wallet opens only when collecting begins, so its visibility is tested before its
        // number is read.
        return Shown("CoinAnimatedWallet") && CoinWalletShows() == 300 &&
               Popup()->CurrentState() != Quorvanel::Common::UIState::Opening;
    });
    ASSERT_EQ(CoinWalletShows(), 300) << "the wallet receives the total";
    // Three different texts are the least that proves a count: the first amount, at least one
    // value between, and the total.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front(), "+150");
    EXPECT_EQ(seen.back(), "+300");
    // Doubling is a second grant of the original 150 under the claim context with "_doubled"
    // added, and not a grant of 300. The store thus goes from 150 to 300.
    EXPECT_EQ(handler->given.back(), "150_COIN match_end_doubled");
    EXPECT_EQ(Consumables::GetAmount(Consumable::Coin), 300);
    RunToCompletion(wait, 10);
}

TEST_F(RewardPopupTest, AFailedAdLeavesThePopupAsItWas) {
    StartAds();
    // The ad closes before it has earned its reward, so the second grant must not happen.
    Platform::AdMediationService::Instance().Scripting().closeBeforeReward = true;
    auto wait = Show(Grant("150_COIN"));
    ASSERT_TRUE(Driver::Click(std::string(POPUP) + "/DoubleButton"));
    AdvanceSeconds(8);
    EXPECT_TRUE(Shown("DoubleButton"));
    EXPECT_TRUE(Shown("CollectButton"));
    EXPECT_EQ(handler->given.size(), 1u);
    EXPECT_FALSE(wait.IsCompleted());
    // The popup has to remain usable after the failed ad, so an ordinary collect still finishes it
    // with the first 150 coins.
    ASSERT_TRUE(Driver::Click(std::string(POPUP) + "/CollectButton"));
    RunToCompletion(wait, 10);
    EXPECT_EQ(Consumables::GetAmount(Consumable::Coin), 150);
}

TEST_F(RewardPopupTest, ADoubleThatGrantsNothingCollectsTheShownAmountAndCloses) {
    StartAds();
    const Reward points = Grant("40_EVENT_POINT");
    // Set after the first grant, which would otherwise throw as well. Only the grant made for
    // doubling is refused.
    handler->refused = {"EVENT_POINT"};
    auto wait = Show(points);
    ASSERT_TRUE(Shown("DoubleButton"));
    ASSERT_TRUE(Driver::Click(std::string(POPUP) + "/DoubleButton"));
    // No further tap is made: after the refused grant the popup goes on to collect and close by
    // itself.
    RunToCompletion(wait, 20);
    // The handler throws before it records, so the refused grant leaves no entry.
    EXPECT_EQ(handler->given.size(), 1u);
}

TEST_F(RewardPopupTest, DoublingIsOfferedOnlyWhenAllowedAndTheTypeCanBeMultiplied) {
    struct Case {
        const char* id;
        bool allowDouble;
        bool offered;
    };
    // Both conditions are needed. Coins can be multiplied but are not allowed to be here, extra
    // rolls meet both, and the avatar and the skin are allowed but their types cannot be
    // multiplied.
    for (const Case& c :
         {Case{"150_COIN", false, false}, Case{"3_EXTRA_ROLL", true, true},
          Case{"avatar_fox_AVATAR", true, false}, Case{"diceSkin_gold_DICE_SKIN", true, false}}) {
        auto wait = Show(Grant(c.id), c.allowDouble);
        EXPECT_EQ(Shown("DoubleButton"), c.offered) << c.id;
        Quorvanel::Common::UIManager::CloseAllPopups();
        RunToCompletion(wait, 5);
        // The pause keeps one case's popup apart from the next, which opens at the same path.
        AdvanceSeconds(1);
    }
}

TEST_F(RewardPopupTest, AnAvatarCanBeEquippedAtOnce) {
    auto wait = Show(Grant("avatar_fox_AVATAR"));
    EXPECT_FALSE(Shown("DoubleButton"));
    // A named item offers equipping or continuing in place of collecting, as there is no amount to
    // send to a wallet.
    EXPECT_TRUE(Shown("EquipButton"));
    EXPECT_TRUE(Shown("ContinueButton"));
    EXPECT_FALSE(Shown("CollectButton"));
    EXPECT_TRUE(Shown("Content/AvatarRewardView"));
    EXPECT_EQ(TextAt(std::string(POPUP) + "/Content/AvatarRewardView/Description"), "New Avatar!");
    // The theme of the recording services is left unset in this test, so the lookup finds none.
    EXPECT_FALSE(Shown("ThemeGroup")) << "no collection theme holds it";
    ASSERT_TRUE(Driver::Click(std::string(POPUP) + "/EquipButton"));
    RunToCompletion(wait, 5);
    EXPECT_EQ(ZoltoServer::GetLocalUser().avatarID.value_or(""), "avatar_fox");
}

TEST_F(RewardPopupTest, ANewSkinShowsItsThemeProgressAndContinueCloses) {
    services->theme = RewardTheme{
        "Forest", {"diceSkin_forest", "avatar_owl", "avatar_frog", "diceSkin_ruby"}, "avatar_bear", false};
    Quorvanel::Common::UnlockablesManager::Unlock("avatar_owl", "test");
    auto wait = Show(Grant("diceSkin_forest_DICE_SKIN"));
    // Unlocked only after the popup opened, to show that the progress text is not counted again:
    // avatar_owl alone gives 1 of 4, where a later count would give 2.
    Quorvanel::Common::UnlockablesManager::Unlock("diceSkin_forest", "test");
    EXPECT_TRUE(Shown("Content/DiceSkinRewardView"));
    EXPECT_EQ(TextAt(std::string(POPUP) + "/Content/DiceSkinRewardView/Description"), "New Skin!");
    ASSERT_TRUE(Shown("ThemeGroup"));
    EXPECT_EQ(TextAt(std::string(POPUP) + "/ThemeGroup/ProgressBar/Text"), "1 / 4")
        << "counted when the popup was filled";
    EXPECT_EQ(TextAt(std::string(POPUP) + "/ThemeGroup/ContextualText"), "Forest collection");
    EXPECT_FALSE(Shown("GoToCollectionButton"));
    ASSERT_TRUE(Driver::Click(std::string(POPUP) + "/ContinueButton"));
    RunToCompletion(wait, 5);
}

TEST_F(RewardPopupTest, AnAlmostCompleteThemeLeadsToItsCollection) {
    services->theme = RewardTheme{"Forest", {"avatar_owl", "avatar_frog"}, "avatar_bear", true};
    auto wait = Show(Grant("avatar_owl_AVATAR"));
    ASSERT_TRUE(Shown("GoToCollectionButton"));
    EXPECT_EQ(TextAt(std::string(POPUP) + "/ThemeGroup/ContextualText"), "Almost complete: Forest");
    ASSERT_TRUE(Driver::Click(std::string(POPUP) + "/GoToCollectionButton"));
    // The recorded collection popup completes at once, so nothing holds back the closing of the
    // reward popup.
    RunToCompletion(wait, 5);
    EXPECT_EQ(services->collectionPopups, std::vector<std::string>{"Forest redesigned"});
}

TEST_F(RewardPopupTest, AnUnknownSkinOpensNoPopup) {
    // Opened without Show, because the task must be complete as soon as the call returns, before a
    // single frame has passed.
    auto wait =
        RewardPopup::OpenAndWait(Reward("DICE_SKIN", "diceSkin_missing"), "end_game", "match_end", false);
    EXPECT_TRUE(wait.IsCompleted());
    // Two frames make sure that no popup turns up late.
    AdvanceFrames(2);
    EXPECT_FALSE(Driver::Exists(POPUP));
}

TEST_F(RewardPopupTest, XpAcrossTwoLevelsShowsBothLevelUpPopupsInOrderBeforeClosing) {
    auto wait = Show(Grant("250_XP")); // 0 -> 250 XP: level 1 -> 3
    ASSERT_TRUE(Driver::Click(std::string(POPUP) + "/CollectButton"));
    App().RunUntil([&] { return !services->levelUps.empty(); }, 15);
    // The levels start at 0, 100 and 200 XP, so 250 XP passes two of them. Only level 2 has been
    // asked for so far, since the popup for level 3 must wait for this one.
    ASSERT_EQ(services->levelUps, std::vector<int>{2});
    EXPECT_FALSE(wait.IsCompleted());
    EXPECT_EQ(Popup()->CurrentState(), Quorvanel::Common::UIState::Opened);
    // Completing the first task stands for the player closing that popup, and only then may the
    // next be requested.
    services->openLevelUps[0].TrySetResult();
    AdvanceFrames(3);
    ASSERT_EQ(services->levelUps, (std::vector<int>{2, 3}));
    EXPECT_FALSE(wait.IsCompleted());
    services->openLevelUps[1].TrySetResult();
    RunToCompletion(wait, 5);
}

TEST_F(RewardPopupTest, ManyCoinsEmitAtMostTwoHundredParticles) {
    // 5000 coins meet the limit of 200 particles, while 35 coins stay below it and get one each.
    for (const auto& [amount, particles] : std::vector<std::pair<int, int>>{{5000, 200}, {35, 35}}) {
        auto wait = Show(Grant(std::to_string(amount) + "_COIN"));
        ASSERT_TRUE(Driver::Click(std::string(POPUP) + "/CollectButton"));
        auto* burst =
            Driver::Get(std::string(POPUP) + "/CoinParticles").GetComponent<CurrencyParticleBurst>();
        App().RunUntil([&] { return burst->EmittedCount() > 0; }, 5);
        // The count is read in the first frame that has emitted anything, so the whole burst has
        // to leave in one step.
        EXPECT_EQ(burst->EmittedCount(), particles) << amount;
        EXPECT_EQ(burst->MaxParticles(), particles);
        RunToCompletion(wait, 15);
        AdvanceSeconds(1);
    }
}

TEST_F(RewardPopupTest, TheVipGroupShowsForClaimsOfTheSubscription) {
    services->vipGroupId = "vipmembership";
    // The claim context contains the group id, "vipmembership" within "vipmembership_daily_chest".
    // The same coins claimed under "match_end" do not show the group.
    auto vip = Show(Grant("100_COIN"), false, "vipmembership_daily_chest");
    EXPECT_TRUE(Shown("VipSubscriptionGroup"));
    Quorvanel::Common::UIManager::CloseAllPopups();
    RunToCompletion(vip, 5);
    AdvanceSeconds(1);
    auto other = Show(Grant("100_COIN"), false, "match_end");
    EXPECT_FALSE(Shown("VipSubscriptionGroup"));
    Quorvanel::Common::UIManager::CloseAllPopups();
    RunToCompletion(other, 5);
}

TEST_F(RewardPopupTest, ThePopupNeedsItsReward) {
    auto wait = Show(Grant("10_COIN"));
    // Opening without a reward raises even on a popup that is already showing one. That popup
    // stays open after the exception, so the test closes it.
    EXPECT_THROW(Popup()->OpenAndWaitClose(), Engine::NotImplementedException);
    Quorvanel::Common::UIManager::CloseAllPopups();
    RunToCompletion(wait, 5);
}

} // namespace
} // namespace ZoltoTest
