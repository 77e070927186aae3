/*
 * Runs the app's start-up twice or more within one test to check what a tapped notification does:
 * it grants its rewards once, refuses altered ones, and leads to the screen it names. A first
 * launch schedules real notifications, and the data of one is handed to a later launch as its
 * launch data. That data is set before the start-up that reads it, after the former notification
 * manager has been destroyed. Grants are gathered by a recording handler that lives as long as the
 * fixture and so spans the launches.
 */
#include "app/core/CoreManifest.h"
#include "app/core/Starter.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "framework/crypto/CheatButton.h"
#include "framework/rewards/IRewardsManagerHandler.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/saves/SaveManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "game/app/NotifData.h"
#include "game/app/NotifsManager.h"
#include "game/home/screen/HomeScreen.h"
#include "platform/notifications/DesktopLocalNotificationService.h"
#include "tests/app/core/OfflineAssets.h"
#include "tests/app/core/TutorialCompleted.h"
#include "tests/support/TemporaryDataFolder.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {
namespace {

// Records every grant; shows nothing.
class RecordingRewardsHandler final : public Common::IRewardsManagerHandler {
public:
    // Grows over all the launches of a test, so tests clear it after the first launch to count
    // just what the notification gives.
    std::vector<std::string> granted;

    Common::RewardConfigTable GetConfig() override {
        return {{"COIN", {"_COIN", true, true, "coin"}}, {"EXTRA_ROLL", {"_EXTRA_ROLL", true, true, "roll"}}};
    }
    // An entry is the reward's id, a space and the source, the form the tests compare with. The
    // reward is handed back unchanged.
    Common::Reward GiveReward(const Common::Reward& reward, const std::string& sourceName) override {
        granted.push_back(reward.Id() + " " + sourceName);
        return reward;
    }
    // An already completed task lets a caller that awaits the popup go on at once.
    Engine::Task<void> OpenRewardPopup(Common::Reward, std::string, std::string, bool) override {
        return Engine::Task<void>::CompletedTask();
    }
    bool DoFastRewardAnim(const Common::Reward&, glm::vec3) override { return false; }
};

// The app started as the player would, from a tapped notification: the notifications are scheduled as
// at a pause, then the app starts again with the data of one of them on the command line.
class OpenedNotificationStartTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Screen::SetSize(540, 960);
        Common::UITemplates::RegisterDefaults();
        HomeScreen::RegisterTemplate();
        Engine::SceneObject::Create("Main Camera")->AddComponent<Engine::Camera>();
        Engine::UIFactory::CreateEventSystem();
        // The store is emptied before the tutorial is marked as completed; the other way round,
        // that mark would be erased.
        Common::SaveManager::DeleteAll();
        CompleteTutorialForTests();
        // the app's own seams, the way home among them, filled as the app fills them before its start-up
        CoreManifest::Build({}).fillSeams();
    }
    void TearDown() override {
        // The launch data is held statically and outlives the fixture, so it is cleared to keep
        // the next test from starting with it.
        Platform::DesktopLocalNotificationService::SetLaunchNotificationData(std::nullopt);
        Common::SaveManager::DeleteAll();
        EngineTest::TearDown();
    }

    void RunStartUp() {
        // The handler is set before the start-up because the opened notification can grant its
        // rewards while the start-up runs.
        Common::RewardsManager::Instance().Initialize(rewards);
        RunToCompletion(Starter::Run({}), 120);
        AdvanceSeconds(1);
    }

    // The first launch: the data the game scheduled for its rewarded come-back notification.
    std::string FirstLaunchThenPause() {
        RunStartUp();
        NotifsManager* manager = nullptr;
        EXPECT_TRUE(NotifsManager::TryGetInstance(manager));
        if (manager == nullptr)
            return {};
        // Stands in for the pause of the app, after which the scheduled entries can be read back
        // from the service.
        manager->ScheduleNotifications();
        Platform::DesktopLocalNotificationService service;
        for (const auto& entry : service.Scheduled()) {
            const NotifData data = NotifData::Parse(entry.notification.data);
            // Notifications without rewards are passed over, and the first that has some is
            // returned as its raw text, exactly as a tap would deliver it.
            if (data.Rewards && !data.Rewards->empty())
                return entry.notification.data;
        }
        ADD_FAILURE() << "no rewarded notification was scheduled";
        return {};
    }

    // A new launch of the app: the manager of the last one is gone.
    void LaunchAgainFrom(const std::string& data) {
        NotifsManager* manager = nullptr;
        // The object that owns the manager is destroyed at once, so the coming start-up cannot
        // find the old manager and take this for a rerun. On a first launch there is none to
        // destroy.
        if (NotifsManager::TryGetInstance(manager))
            Engine::SceneObject::DestroyImmediate(&manager->Owner());
        Platform::DesktopLocalNotificationService::SetLaunchNotificationData(data);
        RunStartUp();
    }

    // Shared with the rewards manager, while the fixture keeps its own hold on it to read the
    // grants.
    std::shared_ptr<RecordingRewardsHandler> rewards = std::make_shared<RecordingRewardsHandler>();
};

// Tells a new launch, which grants, from a rerun of the start-up within the same launch, which
// must not grant again.
TEST_F(OpenedNotificationStartTest, AScheduledNotificationGrantsItsRewardsOnceEvenAfterACloudRestoreRerun) {
    OfflineAssets offline;
    ZoltoTest::TemporaryDataFolder data;
    const std::string scheduled = FirstLaunchThenPause();
    ASSERT_FALSE(scheduled.empty());
    const NotifData notification = NotifData::Parse(scheduled);
    rewards->granted.clear();

    LaunchAgainFrom(scheduled);
    ASSERT_EQ(rewards->granted.size(), notification.Rewards->size());
    // An entry "5_COIN" in a notification with the ID "abc" would be recorded as "5_COIN
    // notif_abc".
    EXPECT_EQ(rewards->granted.front(), notification.Rewards->front() + " notif_" + notification.ID);

    // The start-up runs again on restored data (the manager stays): nothing more is granted.
    RunStartUp();
    // With two rewards the total stays 2; a second grant would make it 4.
    EXPECT_EQ(rewards->granted.size(), notification.Rewards->size());
}

TEST_F(OpenedNotificationStartTest, ForgedDataGrantsNothing) {
    OfflineAssets offline;
    ZoltoTest::TemporaryDataFolder data;
    const std::string scheduled = FirstLaunchThenPause();
    ASSERT_FALSE(scheduled.empty());
    NotifData forged = NotifData::Parse(scheduled);
    // Only the rewards change and the rest stays as the game scheduled it, so a refusal can come
    // from nothing but the altered list.
    forged.Rewards = std::vector<std::string>{"100000_COIN"};
    rewards->granted.clear();

    LaunchAgainFrom(forged.ToJson());
    EXPECT_TRUE(rewards->granted.empty());
    NotifsManager* manager = nullptr;
    ASSERT_TRUE(NotifsManager::TryGetInstance(manager));
    // Having the data here shows that the launch did read it, so the empty list of grants is not
    // due to a notification that never arrived.
    ASSERT_TRUE(manager->LastOpenedNotifData().has_value()); // read, and not honoured
    EXPECT_EQ(manager->LastOpenedNotifData()->Rewards, forged.Rewards);
}

// The debug notification (honoured in cheat mode) leading to `screen`: the first screen the player sees.
struct FirstScreenCase {
    const char* screen;
    int page;
    HomeScreen::Page expectedPage;
};

TEST_F(OpenedNotificationStartTest, AScreenTargetOpensWithoutTheHomeFirstAndAPopupTargetAboveAMarkedHome) {
    OfflineAssets offline;
    ZoltoTest::TemporaryDataFolder data;
    // Has to be on before the launches below, as the test notification is honoured in that mode
    // alone.
    Common::CheatButton::SetCheatIsActive(true);
    // Page 2 of the home screen is expected to be the leaderboard. The second target names a popup
    // that does not exist, so the home stays on its main page yet must still be marked as opened
    // by a redirection.
    for (const FirstScreenCase& target :
         {FirstScreenCase{"Screen_HomeScreen", 2, HomeScreen::Page::Leaderboard},
          FirstScreenCase{"Popup_NoSuchPopup", 0, HomeScreen::Page::Main}}) {
        NotifData notification;
        notification.ID = NotifsManager::TEST_NOTIF_ID;
        notification.Redirection = RedirectionConfig{target.screen, target.page, std::nullopt};
        // Each case gets a fresh manager and a full start-up, so the second is not answered by
        // what the first one opened.
        LaunchAgainFrom(notification.ToJson());
        AdvanceSeconds(1);
        HomeScreen* home = nullptr;
        ASSERT_TRUE(Common::UIManager::TryGetScreen(home)) << target.screen;
        EXPECT_TRUE(home->OpenedWithRedirection())
            << target.screen << ": the home's own opening does not run with the redirection";
        EXPECT_EQ(home->SelectedPage(), target.expectedPage) << target.screen;
    }
    Common::CheatButton::SetCheatIsActive(false);
}

} // namespace
} // namespace Quorvanel::Zolto
