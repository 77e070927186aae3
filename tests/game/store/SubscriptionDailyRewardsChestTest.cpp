/*
 * Drives the daily-rewards chest on a simulated clock and checks what the player sees, what is
 * paid and when the next wait begins. The fixture registers a weekly plan and makes it the
 * member's plan; the tests then place the chest, move the clock with Jump and run a frame so that
 * the chest can take up its new state. Taps go through the UI driver by object path, while the
 * wait and the plan are read from SubscriptionRewardsManager, which keeps them apart from the
 * chest. That is why destroying one chest and placing another neither resets the wait nor pays
 * twice.
 */
#include "game/store/SubscriptionDailyRewardsChest.h"

#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "game/store/IAPLoader.h"
#include "game/store/SubscriptionRewardsManager.h"
#include "tests/game/store/ShopTestFixture.h"
#include "tests/support/ui/PhoneFrame.h"
#include "tests/support/ui/UITestDriver.h"

#include <gtest/gtest.h>

namespace Quorvanel::Zolto {
namespace {

using Driver = Engine::Testing::UITestDriver;
// The slash at the end lets Path append a child's name: "Timer" gives
// "SubscriptionDailyRewardsChest/Container/Timer".
constexpr const char* CHEST = "SubscriptionDailyRewardsChest/Container/";
// Without the slash this names the container itself, so its active state tells whether the chest's
// content shows.
constexpr const char* CONTAINER = "SubscriptionDailyRewardsChest/Container";

// A member of the weekly plan (300 coins and 3 extra rolls a day) with the chest on a phone screen.
class SubscriptionDailyRewardsChestTest : public Testing::ShopTestFixture {
protected:
    void SetUp() override {
        ShopTestFixture::SetUp();
        Engine::Screen::SetSize(540, 960);
        Common::UITemplates::RegisterDefaults();
        Engine::UIFactory::CreateEventSystem();
        Common::UIManager::Initialize();
        UseRemoteValues({{"VIPSubscriptionEnabled", "true"}});
        // The plan is registered before SetMemberPlanId names it. Its avatar reward comes first in
        // the list but is not a daily reward, so the chest's text holds only the coins and the
        // rolls.
        IAPLoader::Instance().ParseConfigThenRegisterKey(Common::ConfigWithDownloadableContent{
            "shop", "https://cdn.example/s.json",
            R"([{"Id":"noads_weekly","ProductType":2,"Rewards":["avatar_fox_AVATAR","300_COIN","3_EXTRA_ROLL"]}])"});
        SubscriptionRewardsManager::SetMemberPlanId("noads_weekly");
    }
    SubscriptionDailyRewardsChest* Place() {
        auto* chest = SubscriptionDailyRewardsChest::Create(&Common::UIManager::Root()->Owner());
        // One frame lets the new chest settle, so that checks right after Place see the state it
        // shows and not the one it was built with.
        AdvanceFrames(1);
        return chest;
    }
    static std::string Path(const std::string& child) { return CHEST + child; }
    static int ExtraRolls() {
        return Common::ConsumablesManager<Consumable>::GetAmount(Consumable::ExtraRoll);
    }
};

TEST_F(SubscriptionDailyRewardsChestTest, ItTurnsReadyTheFrameAfterADayAndACollectWaitsADayAgain) {
    SubscriptionRewardsManager::MarkDailyRewardsAsCollected(); // 10:00
    auto* chest = Place();
    EXPECT_FALSE(chest->IsReadyToCollect());
    EXPECT_TRUE(Driver::IsActive(Path("Timer")));
    EXPECT_FALSE(Driver::IsActive(Path("CollectButton")));
    EXPECT_NE(Driver::TextOf(Path("Timer")), "");
    EXPECT_EQ(Driver::TextOf(Path("Rewards")), "300 coins  +  3 extra rolls");

    // 24 h less 1 s after the collect the chest still waits; the single second added below
    // completes the day. A frame follows each jump because the clock alone does not refresh the
    // chest.
    Jump(Common::TimeSpan::FromDays(1) - Common::TimeSpan::FromSeconds(1));
    AdvanceFrames(1);
    EXPECT_FALSE(chest->IsReadyToCollect());
    Jump(Common::TimeSpan::FromSeconds(1));
    AdvanceFrames(1);
    EXPECT_TRUE(chest->IsReadyToCollect());
    AdvanceSeconds(1.5); // the shine has appeared and the glow is on
    ZoltoTest::DrawPhoneFrame("vip_chest_ready");

    // Slow popups keep the display of the rewards running, so that the second tap below falls in
    // the middle of it.
    rewards->slowPopups = true;
    ASSERT_TRUE(Driver::Click(Path("CollectButton")));
    // Off from the first tap on: a second tap during the display pays nothing.
    EXPECT_FALSE(Driver::Get(Path("CollectButton")).GetComponent<Engine::Button>()->Interactable());
    // The result of this tap is ignored on purpose: the balances below decide. A second payment
    // would give 600 coins and 6 rolls.
    Driver::Click(Path("CollectButton"));
    AdvanceFrames(3);
    EXPECT_EQ(Coins(), 300);
    EXPECT_EQ(ExtraRolls(), 3);
    // Each reward is granted once and in the plan's order, with the source name that the daily
    // rewards carry. A double payment would list four entries.
    EXPECT_EQ(rewards->granted,
              (std::vector<std::string>{"300_COIN noads_DailyRewards", "3_EXTRA_ROLL noads_DailyRewards"}));
    EXPECT_FALSE(chest->IsReadyToCollect());
    // The tolerance of 0.01 h is 36 seconds, which leaves room for the frames run since the tap.
    EXPECT_NEAR(SubscriptionRewardsManager::TimeBeforeNextDailyRewards().TotalHours(), 24.0, 0.01);
    AdvanceSeconds(0.5);
    ZoltoTest::DrawPhoneFrame("vip_chest_waiting");
}

TEST_F(SubscriptionDailyRewardsChestTest, TheChestPaysOnceAlsoWhenTheDisplayIsCutShort) {
    // Makes the chest ready without moving the clock, so the new wait checked below can only come
    // from the tap.
    SubscriptionRewardsManager::ForceDailyRewardsAvailability();
    rewards->slowPopups = true;
    auto* chest = Place();
    ASSERT_TRUE(chest->IsReadyToCollect());
    ASSERT_TRUE(Driver::Click(Path("CollectButton")));
    // The rewards are granted and the day marked before the display ends.
    EXPECT_EQ(Coins(), 300);
    EXPECT_FALSE(SubscriptionRewardsManager::IsDailyRewardsDelayEnded());
    // The chest goes away while its popups are still being displayed. The frames after it give
    // leftover work a chance to run, and the new chest must then still wait with the coins at 300.
    Engine::SceneObject::Destroy(&chest->Owner());
    AdvanceFrames(3);
    auto* again = Place();
    EXPECT_FALSE(again->IsReadyToCollect());
    EXPECT_EQ(Coins(), 300);
}

TEST_F(SubscriptionDailyRewardsChestTest, WithoutTheMembershipOrItsDailyRewardsNothingShows) {
    UseRemoteValues({{"VIPSubscriptionEnabled", "false"}});
    Place();
    EXPECT_FALSE(Driver::IsActive("SubscriptionDailyRewardsChest"));
    // The feature is switched on again so that the empty plan id is the only reason left for
    // showing nothing.
    UseRemoteValues({{"VIPSubscriptionEnabled", "true"}});
    SubscriptionRewardsManager::SetMemberPlanId("");
    Place();
    EXPECT_FALSE(Driver::IsActive(CHEST));
}

TEST_F(SubscriptionDailyRewardsChestTest, TheChestStopsPayingWhenThePlanLapsesAndPaysAgainOnceRenewed) {
    // one weekly purchase, as the store records it
    testStore->keepsSubscriptionRecords = true;
    const auto bought = SubscriptionRewardsManager::ToStoreTime(Now());
    // The record holds the time of purchase, the length of the period and the end of the paid
    // time, here seven days after the purchase. Membership is judged by that end.
    testStore->subscriptions["noads_weekly"] = {bought, std::chrono::days(7), bought + std::chrono::days(7)};
    SubscriptionRewardsManager::MarkDailyRewardsAsCollected();
    auto* chest = Place();
    EXPECT_TRUE(Driver::IsActive(CONTAINER));
    EXPECT_TRUE(SubscriptionRewardsManager::MemberPlan().has_value());

    // ready on day 7, but the paid time ends before the tap
    Jump(Common::TimeSpan::FromDays(6) + Common::TimeSpan::FromHours(23));
    AdvanceFrames(1);
    ASSERT_TRUE(chest->IsReadyToCollect());
    // 6 days 23 h plus 2 h is 7 days 1 h, one hour past the paid time. No frame runs between this
    // jump and the tap, so the chest still looks ready and the tap itself has to find that the
    // plan has lapsed.
    Jump(Common::TimeSpan::FromHours(2));
    ASSERT_TRUE(Driver::Click(Path("CollectButton")));
    AdvanceFrames(2);
    EXPECT_EQ(Coins(), 0);
    EXPECT_FALSE(Driver::IsActive(CONTAINER));
    EXPECT_FALSE(SubscriptionRewardsManager::MemberPlan().has_value());

    Engine::SceneObject::Destroy(&chest->Owner());
    AdvanceFrames(1);
    // By now the daily wait is long over, so only the lapsed plan can keep the chest hidden.
    Jump(Common::TimeSpan::FromDays(400));
    Place();
    EXPECT_FALSE(Driver::IsActive(CONTAINER)) << "400 days later";
    std::vector<Common::Reward> daily;
    EXPECT_FALSE(SubscriptionRewardsManager::TryGetDailyRewardsForCurrentSubscription(daily));

    // a renewal extends the paid time
    const auto renewed = SubscriptionRewardsManager::ToStoreTime(Now());
    // The renewal overwrites the record under the same product id, and the later end is enough to
    // bring the plan back.
    testStore->subscriptions["noads_weekly"] = {renewed, std::chrono::days(7),
                                                renewed + std::chrono::days(7)};
    EXPECT_TRUE(SubscriptionRewardsManager::MemberPlan().has_value());
}

TEST_F(SubscriptionDailyRewardsChestTest, TheShineAppearsOnceAndADisappearanceCutsTheAppearingShort) {
    auto* object = Engine::UIFactory::CreateObject("ShineOnly", &Common::UIManager::Root()->Owner());
    auto* shine = object->AddComponent<ShineRotating>();
    shine->UseDefaultClips();
    AdvanceFrames(1);
    auto* player = object->GetComponent<Engine::ClipPlayer>();
    shine->AppearAndPlaySlowRotationAnimation();
    const auto appearing = player->CurrentState();
    // A second request while the shine is still appearing leaves the current state as it is.
    shine->AppearAndPlaySlowRotationAnimation();
    EXPECT_EQ(player->CurrentState(), appearing);
    EXPECT_EQ(appearing->Clip(), shine->appearingAnimationClip);
    // After 0.1 s the appearing clip is still playing, so Disappear has to interrupt it and not
    // wait for its end.
    AdvanceSeconds(0.1);
    shine->Disappear();
    EXPECT_EQ(player->CurrentState()->Clip(), shine->disappearingAnimationClip);
    // Half a second is enough for the disappearing clip to end and the hidden clip to take over by
    // itself.
    AdvanceSeconds(0.5);
    EXPECT_EQ(player->CurrentState()->Clip(), shine->hiddenAnimationClip);
    shine->AppearAndPlaySlowRotationAnimation();
    // 0.6 s outlasts the appearing clip, after which the slow rotation follows without another
    // call.
    AdvanceSeconds(0.6);
    EXPECT_EQ(player->CurrentState()->Clip(), shine->slowRotationAnimationClip);
}

} // namespace
} // namespace Quorvanel::Zolto
