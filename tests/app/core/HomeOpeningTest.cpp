/*
 * Follows the home screen's opening after a real start-up, in three situations: a first launch, a
 * second launch and a missions unlock popup still to be shown. Saved state is prepared before the
 * start-up runs, because that decides which popup opens. The consent flag tells whether the
 * opening has reached its final steps: it stays off while a popup is waiting and is on once the
 * way is clear.
 */
#include "framework/ads/AdsManager.h"
#include "framework/lifecycle/CurrentUserLifeCycleManager.h"
#include "framework/popups/UnlockPopup.h"
#include "game/app/ZoltoServer.h"
#include "game/home/ProfilePopup.h"
#include "tests/app/core/FirstScreenTest.h"
#include "tests/app/core/OfflineAssets.h"

namespace Quorvanel::Zolto {

namespace {

using Driver = Engine::Testing::UITestDriver;

class HomeOpeningTest : public FirstScreenTest {};

TEST_F(HomeOpeningTest, AfterTheFirstStartUpTheOpeningEndsWithTheConsentAllowedAndPlayStartsAMatch) {
    OfflineAssets offline;
    GameController* match = OpenGameByPlay();
    EXPECT_FALSE(Driver::Exists("UIManager/ProfilePopup")); // never at the first launch
    EXPECT_TRUE(Common::AdsManager::AskForConsentIsEnabled());
    EXPECT_NE(match, nullptr);
}

TEST_F(HomeOpeningTest, AtTheSecondLaunchTheProfilePopupShowsTheDefaultNameAndAvatarLeadsToTheCollection) {
    OfflineAssets offline;
    Common::UserLifeCycle previousLaunch;
    // One launch already on record makes the coming start-up the second.
    previousLaunch.appLaunchCount = 1;
    Common::SaveManager::SetObject(Common::CurrentUserLifeCycleManager::CURRENT_KEY, previousLaunch);
    RunToCompletion(Starter::Run({}), 120);
    AdvanceSeconds(2);
    ASSERT_TRUE(Driver::IsActive("UIManager/ProfilePopup"));
    // A missing name becomes an empty string, so the check fails instead of throwing.
    EXPECT_TRUE(ZoltoServer::GetLocalUser().displayName.value_or("").starts_with("User"));
    EXPECT_FALSE(Common::AdsManager::AskForConsentIsEnabled()); // the final steps wait for the popups
    ASSERT_TRUE(Driver::Click("UIManager/ProfilePopup/Panel/AvatarButton"));
    AdvanceSeconds(2);
    EXPECT_TRUE(ProfilePopup::HasBeenDisplayed());
    EXPECT_EQ(Common::UIManager::GetScreen<HomeScreen>()->SelectedPage(), HomeScreen::Page::Collection);
}

TEST_F(HomeOpeningTest, TheMissionsUnlockPopupShowsOnceAndTheOpeningGoesOnPastIt) {
    OfflineAssets offline;
    // Marks the popup as not yet shown; the flag must be cleared before the start-up.
    Common::UnlockPopup::SetHasBeenDisplayed("MissionsUnlockPopup", false);
    RunToCompletion(Starter::Run({}), 120);
    AdvanceSeconds(2);
    ASSERT_TRUE(Driver::IsActive("UIManager/MissionsUnlockPopup")) << "the missions open at the first level";
    ASSERT_TRUE(Driver::Click("UIManager/MissionsUnlockPopup/Later"));
    AdvanceSeconds(2);
    EXPECT_FALSE(Driver::Exists("UIManager/MissionsUnlockPopup"));
    EXPECT_TRUE(Common::UnlockPopup::HasBeenDisplayed("MissionsUnlockPopup"));
    // A missing template could be logged at either level, so both are searched.
    EXPECT_FALSE(Logged(Engine::LogLevel::Exception, "No template found"));
    EXPECT_FALSE(Logged(Engine::LogLevel::Error, "No template found"));
    EXPECT_TRUE(Common::AdsManager::AskForConsentIsEnabled());
}

} // namespace

} // namespace Quorvanel::Zolto
