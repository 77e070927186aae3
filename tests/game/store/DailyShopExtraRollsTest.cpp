/*
 * Checks the daily allowance of extra rolls in the shop, one free roll and two paid for with ads,
 * and the notice that points at the free one. The tests move a simulated clock with Jump() and
 * compare what IAPManager returns with the record found in the save store. The remote settings
 * choose between a limited mode, where the notice depends on the free roll, and an unlimited one,
 * where it depends on the date it was last discarded.
 */
#include "engine/core/Exceptions.h"
#include "framework/saves/SaveManager.h"
#include "game/store/IAPManager.h"
#include "tests/game/store/ShopTestFixture.h"

#include <gtest/gtest.h>

namespace Quorvanel::Zolto {
namespace {

using Common::SaveManager;
using Common::TimeSpan;

class DailyShopExtraRollsTest : public Testing::ShopTestFixture {
protected:
    // Reads the record through SaveManager instead of IAPManager, so a value that was changed but
    // never stored is noticed. A missing key fails the test and yields a default record.
    static DailyShopExtraRolls Saved() {
        DailyShopExtraRolls record;
        EXPECT_TRUE(SaveManager::TryGetObject(IAPManager::DAILY_SHOP_EXTRA_ROLLS_KEY, record));
        return record;
    }
    void UseModes(bool limited, bool notice) {
        UseRemoteValues({{"limitedFreeDicesEnabled", limited ? "true" : "false"},
                         {"freeDiceNotificationEnabled", notice ? "true" : "false"}});
    }
};

TEST_F(DailyShopExtraRollsTest, ADayHoldsTheFreeRollThenTwoAdRollsAndEachUseIsSaved) {
    const DailyShopExtraRolls first = IAPManager::GetRemainingDailyShopExtraRolls();
    EXPECT_EQ(first, (DailyShopExtraRolls{Now(), true, 2}));
    EXPECT_EQ(Saved(), first);

    // The free roll goes first and leaves both ad rolls, then each use takes one ad roll: 2, 1, 0.
    // TakenCount() is then 1 + 2 = 3.
    const std::vector<std::pair<bool, int>> expected{{false, 2}, {false, 1}, {false, 0}};
    for (const auto& [free, ads] : expected) {
        const DailyShopExtraRolls taken = IAPManager::RemoveOneDailyShopExtraRollsUse();
        EXPECT_EQ(taken.isFreeAvailable, free);
        EXPECT_EQ(taken.remainingAds, ads);
        EXPECT_EQ(Saved(), taken);
    }
    EXPECT_EQ(Saved().TakenCount(), 3);
    // A fourth use throws, and the saved count has to stay at 0 instead of dropping to -1.
    EXPECT_THROW(IAPManager::RemoveOneDailyShopExtraRollsUse(), Engine::InvalidOperationException);
    EXPECT_EQ(Saved().remainingAds, 0);
}

TEST_F(DailyShopExtraRollsTest, ARecordOfYesterdayIsReplacedOnTheFirstReadOfToday) {
    // Base() is 10:00; 23:59 the same day, then 00:01 the next.
    Jump(TimeSpan::FromMinutes(13 * 60 + 59));
    IAPManager::GetRemainingDailyShopExtraRolls();
    IAPManager::RemoveOneDailyShopExtraRollsUse();
    EXPECT_FALSE(IAPManager::GetRemainingDailyShopExtraRolls().isFreeAvailable);

    // Only two minutes pass, yet the allowance is full again: the reset follows the calendar date,
    // not 24 hours since the last one.
    Jump(TimeSpan::FromMinutes(2));
    const DailyShopExtraRolls today = IAPManager::GetRemainingDailyShopExtraRolls();
    EXPECT_TRUE(today.isFreeAvailable);
    EXPECT_EQ(today.remainingAds, 2);
    EXPECT_EQ(today.lastResetTime, Now());
}

TEST_F(DailyShopExtraRollsTest, TheNoticeFollowsTheModeAndIsSwitchedOffByTheRemoteSetting) {
    UseModes(true, false);
    EXPECT_FALSE(IAPManager::ShouldDisplayNotificationOnFreeDiceBooster());

    UseModes(true, true);
    EXPECT_TRUE(IAPManager::ShouldDisplayNotificationOnFreeDiceBooster());
    IAPManager::RemoveOneDailyShopExtraRollsUse();
    EXPECT_FALSE(IAPManager::ShouldDisplayNotificationOnFreeDiceBooster());

    // Unlimited: once per calendar day, until the pack was seen.
    UseModes(false, true);
    // The free roll was used up just above, but this mode ignores that; no discard has been stored
    // yet, so the notice shows.
    EXPECT_TRUE(IAPManager::ShouldDisplayNotificationOnFreeDiceBooster());
    EXPECT_EQ(IAPManager::LastFreeDiceNotificationDiscardTime(), Common::DateTime::MinValue());
    IAPManager::SetFreeDiceBoosterNotificationAsDiscard();
    EXPECT_FALSE(IAPManager::ShouldDisplayNotificationOnFreeDiceBooster());
    // 10:00 plus 14 hours is midnight, so the notice is back on the new date although less than a
    // day has passed since the discard.
    Jump(TimeSpan::FromHours(14));
    EXPECT_TRUE(IAPManager::ShouldDisplayNotificationOnFreeDiceBooster());
}

} // namespace
} // namespace Quorvanel::Zolto
