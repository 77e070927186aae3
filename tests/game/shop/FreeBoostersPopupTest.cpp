/*
 * Checks when the popup opens and what its two buttons leave behind, with a clock the tests can
 * set. The popup is driven as a task: it stays pending while the popup is on screen and completes
 * once a button closes it. Three conditions decide the opening: the number of normal games
 * started, the time since the stored dismissal and a remote switch. SetUp makes all three
 * favourable, so a test spoils just the one it is about.
 */
#include "game/shop/FreeBoostersPopup.h"

#include "framework/configs/RemoteConfigManager.h"
#include "framework/saves/SaveManager.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "game/app/UserDatas.h"
#include "tests/game/rewards/RewardsTestFixture.h"

#include <gtest/gtest.h>

namespace ZoltoTest {
namespace {

using namespace Quorvanel::Zolto;
using Quorvanel::Common::DateTime;
using Quorvanel::Common::SaveManager;

class FreeBoostersPopupTest : public RewardsTestFixture {
protected:
    void SetUp() override {
        RewardsTestFixture::SetUp();
        FreeBoostersPopup::RegisterTemplate();
        // The lambda reads the member on each call, so assigning to now moves the game's clock at
        // once. It captures this, which is why TearDown has to put the real clock back before the
        // fixture is destroyed.
        Quorvanel::Common::DateTimeNowProvider::SetGetNow([this] { return now; });
        RunToCompletion(Quorvanel::Common::RemoteConfigManager::RemoteConfig().SetDefaults(
            {{"freeBoostersPopupEnabled", "true"}, {"freeBoostersPopupCoolDown", "60"}}));
        UserDatas::SetNbNormalGamesStarted(10);
    }
    void TearDown() override {
        Quorvanel::Common::DateTimeNowProvider::SetGetNow([] { return DateTime::Now(); });
        RewardsTestFixture::TearDown();
    }
    // Opens the popup when it should and leaves it by the given button; false when it did not open.
    bool OpenAndLeaveBy(const std::string& button) {
        auto task = FreeBoostersPopup::TryOpenAndWaitClose();
        AdvanceSeconds(1);
        // A task already finished after one second means that nothing opened; an open popup keeps
        // it pending until the click below.
        if (task.IsCompleted())
            return false;
        EXPECT_TRUE(Driver::Click("UIManager/FreeBoostersPopup/Content/" + button));
        AdvanceSeconds(1);
        EXPECT_TRUE(task.IsCompleted());
        return true;
    }
    DateTime now = DateTime(2026, 3, 12, 10, 0, 0);
};

TEST_F(FreeBoostersPopupTest, OpensFromTheTenthNormalGameAndNotWithinTheCooldownAfterNoThanks) {
    UserDatas::SetNbNormalGamesStarted(9);
    EXPECT_FALSE(OpenAndLeaveBy("CloseButton"));
    UserDatas::SetNbNormalGamesStarted(10);
    EXPECT_TRUE(OpenAndLeaveBy("AdButton"));
    EXPECT_TRUE(OpenAndLeaveBy("CloseButton")); // the other button starts no cooldown
    EXPECT_EQ(FreeBoostersPopup::LastNoThanks(), now);

    now = now.AddMinutes(59);
    EXPECT_FALSE(OpenAndLeaveBy("CloseButton"));
    // The dismissal was at 10:00. At 10:59 the 60-minute cooldown still holds, and at 11:00
    // exactly it is over.
    now = now.AddMinutes(1);
    EXPECT_TRUE(FreeBoostersPopup::ShouldOpen());

    RunToCompletion(Quorvanel::Common::RemoteConfigManager::RemoteConfig().SetDefaults(
        {{"freeBoostersPopupEnabled", "false"}}));
    EXPECT_FALSE(FreeBoostersPopup::ShouldOpen());
}

TEST_F(FreeBoostersPopupTest, TheDismissalTimeIsReadInTheRoundTripAndTheOlderFormAndUnreadableIsNever) {
    const std::vector<std::pair<std::string, DateTime>> cases{
        {"2026-03-12T09:30:00", DateTime(2026, 3, 12, 9, 30, 0)},
        {"2026-03-12 09:30:00", DateTime(2026, 3, 12, 9, 30, 0)},
        {"12/03/2026 nonsense", DateTime::MinValue()},
    };
    for (const auto& [text, expected] : cases) {
        SaveManager::SetString(FreeBoostersPopup::LAST_NO_THANKS_KEY, text);
        EXPECT_EQ(FreeBoostersPopup::LastNoThanks(), expected) << text;
    }
    // The last case left unreadable text in the save. It reads as MinValue, which counts as long
    // ago, so it does not block the popup.
    EXPECT_TRUE(FreeBoostersPopup::ShouldOpen());
}

} // namespace
} // namespace ZoltoTest
