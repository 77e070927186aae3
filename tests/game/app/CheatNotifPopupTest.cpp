/*
 * Opens the testers' notification popup and checks what it hands to the notification service. The
 * fixture prepares the UI and the popup's template, Open brings the popup up, and each test then
 * schedules by a direct call or a click. Tester rights come in two steps, BecomeTester and then
 * QA's Initialize, and without them nothing is scheduled. The last test also follows the scheduled
 * notification through an application quit.
 */
#include "game/app/CheatNotifPopup.h"

#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "framework/qa/QA.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "tests/game/app/NotifsTestFixture.h"
#include "tests/support/ui/UITestDriver.h"

#include <gtest/gtest.h>

namespace Quorvanel::Zolto::Testing {
namespace {

class CheatNotifPopupTest : public NotifsTestFixture {
protected:
    using Driver = Engine::Testing::UITestDriver;

    // The popup's template has to be registered before Open, which asks for it by TEMPLATE_PATH.
    void SetUp() override {
        NotifsTestFixture::SetUp();
        Engine::Screen::SetSize(540, 960);
        Common::UITemplates::RegisterDefaults();
        Engine::SceneObject::Create("Main Camera")->AddComponent<Engine::Camera>();
        Engine::UIFactory::CreateEventSystem();
        Common::UIManager::Initialize();
        CheatNotifPopup::RegisterTemplate();
    }

    // The task is let go because it waits for the popup to close, which would hold up the test.
    // One second then passes for the popup to open.
    CheatNotifPopup* Open() {
        auto* popup = Common::UIManager::AddPopup<CheatNotifPopup>(CheatNotifPopup::TEMPLATE_PATH);
        popup->OpenAndWaitClose().Forget();
        AdvanceSeconds(1);
        return popup;
    }

    // Writes the saved flag and the version check; the tests run QA's Initialize afterwards so
    // that they take effect.
    static void BecomeTester() {
        Common::SaveManager::SetBool(Common::QA::IS_TESTER_KEY, true);
        Common::QA::SetIsVersionChecked(true);
    }
};

TEST_F(CheatNotifPopupTest, APlayerGetsNothingScheduled) {
    CheatNotifPopup* popup = Open();
    popup->ScheduleTestNotification(true);
    EXPECT_TRUE(service->Scheduled().empty());
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "for testers only"));
}

TEST_F(CheatNotifPopupTest, ATesterSchedulesTheRewardedTestNotificationFiveSecondsAhead) {
    BecomeTester();
    RunToCompletion(Common::QA::Initialize());
    CheatNotifPopup* popup = Open();
    // The toggle starts switched on and would ask the application to quit after scheduling, so it
    // is turned off here.
    popup->closeAppOnScheduleToggle->SetIsOnWithoutNotify(false);
    popup->categoryText->SetTextWithoutNotify("Mission");
    popup->ScheduleTestNotification(true);

    const auto scheduled = service->Scheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled.front().channel, "Mission");
    EXPECT_EQ(scheduled.front().notification.title, "TestReward");
    EXPECT_EQ(scheduled.front().notification.data,
              R"({"ID":"Test","Redirection":null,"Rewards":["1000_COIN"]})");
    // The fixture's clock stands at 10:00:00, and the untouched time span adds five seconds.
    EXPECT_EQ(scheduled.front().fireTime, (Platform::LocalDateTime{2026, 3, 12, 10, 0, 5}));

    // A time span that cannot be parsed is logged as an error and adds nothing, so the one
    // notification from before remains.
    popup->timeSpanText->SetTextWithoutNotify("soon");
    popup->ScheduleTestNotification(false);
    EXPECT_TRUE(Logged(Engine::LogLevel::Error, "Failed to parse TimeSpan from soon"));
    EXPECT_EQ(service->Scheduled().size(), 1u);
}

TEST_F(CheatNotifPopupTest, TheTestNotificationScheduledWithTheCloseToggleSurvivesTheQuit) {
    Start(nlohmann::json::array()); // its quit pass would cancel everything scheduled
    BecomeTester();
    RunToCompletion(Common::QA::Initialize());
    CheatNotifPopup* popup = Open();
    ASSERT_TRUE(popup->closeAppOnScheduleToggle->IsOn());
    // Clicks the real button, so its wiring to the rewarded notification is covered as well.
    ASSERT_TRUE(Driver::Click(popup->Owner().HierarchyPath() + "/Panel/NotifWithReward"));
    EXPECT_TRUE(Engine::Application::Instance().QuitRequested());
    AdvanceFrames(2);
    // The notification survives because the manager is already gone when the quit comes through,
    // so its own quit pass cannot cancel it.
    NotifsManager* manager = nullptr;
    EXPECT_FALSE(NotifsManager::TryGetInstance(manager)) << "the manager went before the quit";
    EXPECT_FALSE(Logged(Engine::LogLevel::Info, "OnApplicationQuit")) << "no quit pass ran";
    ASSERT_EQ(ScheduledIDs(), std::vector<std::string>{NotifsManager::TEST_NOTIF_ID});
    EXPECT_EQ(service->Scheduled().front().notification.title, "TestReward");
}

} // namespace
} // namespace Quorvanel::Zolto::Testing
