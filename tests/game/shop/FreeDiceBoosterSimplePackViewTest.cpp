/*
 * Plays through the free dice pack of the shop in its two modes. In the limited mode a day offers
 * one free roll and two rolls paid with an ad, then the pack is claimed; in the unlimited mode
 * each successful ad gives a roll and nothing is counted. The tests tap the real button, then
 * compare the roll balance, the title and the visible view. Starting the ads has to come before
 * the mode is set, because it replaces the remote defaults.
 */
#include "game/shop/FreeDiceBoosterSimplePackView.h"

#include "framework/configs/RemoteConfigManager.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "game/store/IAPManager.h"
#include "tests/game/rewards/RewardsTestFixture.h"
#include "tests/game/store/SnapshotSaveSystem.h"
#include "tests/support/ui/PhoneFrame.h"

#include <gtest/gtest.h>

namespace ZoltoTest {
namespace {

using namespace Quorvanel::Zolto;
using Look = FreeDiceBoosterSimplePackView::Look;
using Quorvanel::Common::DateTime;

constexpr const char* PACK = "Shop/dicepack_01_free";

class FreeDiceBoosterSimplePackViewTest : public RewardsTestFixture {
protected:
    void SetUp() override {
        RewardsTestFixture::SetUp();
        // The date is tied to the engine's unscaled time, so advancing the frames moves the wall
        // clock and the animations together. A test lasts seconds from 10:00 and so stays within
        // one day.
        Quorvanel::Common::DateTimeNowProvider::SetGetNow([] {
            return DateTime(2026, 3, 12, 10, 0, 0).AddSeconds(Engine::Application::Instance().UnscaledTime());
        });
    }
    void TearDown() override {
        Quorvanel::Common::DateTimeNowProvider::SetGetNow([] { return DateTime::Now(); });
        RewardsTestFixture::TearDown();
    }
    // Starting the ads replaces the remote defaults, so the mode is set again afterwards.
    void SetLimited(bool limited) {
        RunToCompletion(Quorvanel::Common::RemoteConfigManager::RemoteConfig().SetDefaults(
            {{"limitedFreeDicesEnabled", limited ? "true" : "false"},
             {"freeDiceNotificationEnabled", "true"}}));
    }
    FreeDiceBoosterSimplePackView* Show(bool limited) {
        // The mode is set before the view is created, so the view finds it from its first frame.
        // The host must be called Shop, since PACK starts with that name.
        SetLimited(limited);
        auto* shop = Engine::UIFactory::CreateObject("Shop", &Quorvanel::Common::UIManager::Root()->Owner());
        Engine::UIFactory::PlaceCentered(shop, {0, 0}, {1080, 1920});
        auto* view = FreeDiceBoosterSimplePackView::Create(shop, {0, 0}, {860, 150});
        AdvanceFrames(1);
        return view;
    }
    static bool Tappable() {
        return Driver::Get(std::string(PACK) + "/Button").GetComponent<Engine::Button>()->IsInteractable();
    }
    static int Rolls() { return Consumables::GetAmount(Consumable::ExtraRoll); }
    void Tap() {
        ASSERT_TRUE(Driver::Click(std::string(PACK) + "/Button"));
        AdvanceSeconds(8); // an ad runs and closes
    }
    static void ExpectLook(FreeDiceBoosterSimplePackView* view, Look look, const std::string& title) {
        EXPECT_EQ(view->CurrentLook(), look);
        EXPECT_EQ(Driver::TextOf(std::string(PACK) + "/Title"), title);
        // Both checks compare with the look, so for Ads and Simple they require the two views to
        // be hidden.
        EXPECT_EQ(Driver::IsActive(std::string(PACK) + "/FreeView"), look == Look::Free);
        EXPECT_EQ(Driver::IsActive(std::string(PACK) + "/ClaimedView"), look == Look::Claimed);
    }
};

TEST_F(FreeDiceBoosterSimplePackViewTest, ADayGoesFromFreeThroughTwoAdsToClaimed) {
    auto* view = Show(true);
    ExpectLook(view, Look::Free, "FREE DICE 0/3");
    DrawPhoneFrame("free_dice_pack");

    // The first roll of the day is the free one: it is granted although no ads have been started.
    Tap();
    EXPECT_EQ(Rolls(), 1);
    ExpectLook(view, Look::Ads, "FREE DICE 1/3");
    EXPECT_TRUE(Tappable());

    // The ads are not started: the ad fails to load, the use stays, the buttons come back.
    Tap();
    EXPECT_EQ(Rolls(), 1);
    ExpectLook(view, Look::Ads, "FREE DICE 1/3");
    EXPECT_TRUE(Tappable());

    StartAds();
    SetLimited(true);
    // One free roll and two ads make the three of the title: 1/3 before this tap, 2/3 after it and
    // 3/3 after the next, which also disables the button.
    Tap();
    EXPECT_EQ(Rolls(), 2);
    ExpectLook(view, Look::Ads, "FREE DICE 2/3");
    Tap();
    EXPECT_EQ(Rolls(), 3);
    ExpectLook(view, Look::Claimed, "FREE DICE 3/3");
    EXPECT_FALSE(Tappable());
    EXPECT_EQ(handler->given.back(), "1_EXTRA_ROLL shop_daily_extra_rolls_ads");
}

TEST_F(FreeDiceBoosterSimplePackViewTest, EachRollOfTheDayReachesTheDiskWithItsUse) {
    using Quorvanel::Common::SaveManager;
    using Quorvanel::Zolto::Testing::SnapshotSaveSystem;
    // The disk is shared and outlives the save systems put on top of it, so a new one sees just
    // what an earlier one wrote.
    auto disk = std::make_shared<SnapshotSaveSystem::Disk>();
    // Killed before the next save: the next run reads the disk.
    const auto loseMemory = [&] {
        SaveManager::SetSaveSystem(std::make_unique<SnapshotSaveSystem>(disk));
        // Amounts are read again from the new save system; without this the balance in memory
        // would hide a roll that was not written.
        Consumables::Initialize(&GetConsumableType);
    };
    // Called once before any tap, so that the saves of this test go to the disk it reads later.
    loseMemory();
    StartAds();
    Show(true);
    Tap();
    loseMemory();
    EXPECT_EQ(Rolls(), 1);
    // The roll and its use must be saved together. A roll without its use could be claimed twice
    // after a restart, and a use without its roll would be lost to the player.
    EXPECT_FALSE(IAPManager::GetRemainingDailyShopExtraRolls().isFreeAvailable);

    Tap(); // an ad roll
    loseMemory();
    EXPECT_EQ(Rolls(), 2);
    EXPECT_EQ(IAPManager::GetRemainingDailyShopExtraRolls().remainingAds, 1);
}

TEST_F(FreeDiceBoosterSimplePackViewTest, UnlimitedModeGrantsARollForEachSuccessfulAdAndKeepsNoRecord) {
    StartAds();
    auto* view = Show(false);
    ExpectLook(view, Look::Simple, "FREE DICE");
    Tap();
    Tap();
    EXPECT_EQ(Rolls(), 2);
    EXPECT_TRUE(Tappable());
    // Two rolls were given, yet the limited mode's free roll is still available: the unlimited
    // mode does not touch that count.
    EXPECT_TRUE(IAPManager::GetRemainingDailyShopExtraRolls().isFreeAvailable);
}

} // namespace
} // namespace ZoltoTest
