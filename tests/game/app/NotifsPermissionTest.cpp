/*
 * Drives permission requests through the notifications manager and checks which route they take:
 * refused, sent to the system dialog, or shown in the game's own popup first. Tests start the
 * manager, end some games, then request for a placement and read back the attempt count, the
 * placements done and the service's state. Requests that open a popup are held as tasks, since
 * they finish after a button is clicked. Permission and ended games have to be set up before the
 * request that depends on them.
 */
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "game/app/AskForNotifPopup.h"
#include "tests/game/app/NotifsTestFixture.h"
#include "tests/support/ui/TestTemplates.h"
#include "tests/support/ui/UITestDriver.h"

#include <gtest/gtest.h>

namespace Quorvanel::Zolto::Testing {
namespace {

using Driver = Engine::Testing::UITestDriver;

class NotifsPermissionTest : public NotifsTestFixture {
protected:
    // The base fixture comes first, as it prepares the stores and services used below. The popup
    // template, camera and event system are in place before the UI manager starts, so that a popup
    // can be built and clicked.
    void SetUp() override {
        NotifsTestFixture::SetUp();
        Engine::Screen::SetSize(540, 960);
        Engine::Testing::TestTemplates::Register(
            {&Common::UITemplates::RegisterDefaults, &AskForNotifPopup::RegisterTemplate});
        Engine::SceneObject::Create("Main Camera")->AddComponent<Engine::Camera>();
        Engine::UIFactory::CreateEventSystem();
        Common::UIManager::Initialize();
        Register({{"Favourite", "General"}});
        service->SetPermission(Platform::NotificationPermission::RequestPending);
    }

    NotifsManager* StartWithRules(const std::string& rules) {
        // Empty rules leave the key out of the remote map, which gives the defaults: one attempt
        // at most, after two ended games. Start applies the map, so it is filled first.
        if (!rules.empty())
            remote[NotifsManager::AUTHORIZATION_REQUEST_DISPLAY_RULES_REMOTE_KEY] = rules;
        return Start(nlohmann::json{Row("Favourite", 0, "Daily")});
    }

    static void EndGames(int count) {
        for (int i = 0; i < count; ++i)
            Common::CurrentUserLifeCycleManager::AddEndedGameCount("Normal");
    }

    bool Request(NotifsManager* manager, const std::string& placement) {
        // Fits requests that need no click; one that waits on the popup would not finish here.
        return RunToCompletion(manager->RequestAuthorizationIfNeededAndRulesApply(placement));
    }

    // The live popup under the UI root (its template's prototype sits elsewhere with the same names).
    static Engine::SceneObject* InPopup(const std::string& path) {
        const auto popups =
            Common::UIManager::Root()->Owner().GetComponentsInChildren<AskForNotifPopup>(false);
        if (popups.empty())
            return nullptr;
        return path.empty() ? &popups.front()->Owner() : popups.front()->Owner().FindChild(path);
    }

    static void AddExplanation(const std::string& placement) {
        auto source = std::make_shared<Platform::LanguageSource>();
        // The key is built from the placement, e.g. AskForNotifPopup/DoubleCrownExpired. Having
        // such a text makes even a first request show the popup.
        source->ImportCsv("Key,English [en]\nAskForNotifPopup/" + placement +
                          ",Be told when your league ends\n");
        source->MarkAllLanguagesLoaded();
        source->UpdateDictionary(true);
        Platform::LocalizationService::Instance().AddSource(source);
    }
};

TEST_F(NotifsPermissionTest, DefaultRulesAskNothingAfterOneEndedGame) {
    NotifsManager* manager = StartWithRules("");
    // One game is short of the two needed. A refusal uses up no attempt and does not mark the
    // placement as done.
    EndGames(1);
    EXPECT_FALSE(Request(manager, "Normal_StartGame"));
    EXPECT_TRUE(Logged(Engine::LogLevel::Info, "Targeted UserLifeCycle not reached"));
    EXPECT_EQ(NotifsManager::AuthorizationRequestAttemptAmount(), 0);
    EXPECT_TRUE(NotifsManager::GetAlreadyDonePlacements().empty());
}

TEST_F(NotifsPermissionTest, DefaultRulesOpenTheSystemDialogAfterTwoGamesThenReachTheirMaximum) {
    NotifsManager* manager = StartWithRules("");
    EndGames(2);
    service->SetRequestAnswer(Platform::NotificationPermission::Denied);

    // True says that a request was made, not that it was granted: the answer here is Denied.
    EXPECT_TRUE(Request(manager, "Normal_StartGame"));
    AdvanceFrames(3);

    EXPECT_EQ(service->PermissionStatus(),
              Platform::NotificationPermission::Denied); // the dialog was answered
    EXPECT_EQ(NotifsManager::AuthorizationRequestAttemptAmount(), 1);
    EXPECT_EQ(NotifsManager::GetAlreadyDonePlacements(), std::set<std::string>{"Normal_StartGame"});
    EXPECT_EQ(InPopup(""), nullptr);
    // Starts as true so that the false below must come from the saved value.
    bool saved = true;
    ASSERT_TRUE(NotifsManager::TryGetSavedHasAuthorization(saved));
    EXPECT_FALSE(saved);

    // Another placement is used, so the refusal comes from the maximum and not from a placement
    // already done.
    EXPECT_FALSE(Request(manager, "DoubleCrownExpired"));
    EXPECT_TRUE(Logged(Engine::LogLevel::Info, "Max request attempts reached (1)"));
}

TEST_F(NotifsPermissionTest, ASecondRequestAnsweredYesOpensTheSettingsPage) {
    NotifsManager* manager = StartWithRules(R"({"MaxRequestAttempt":2})");
    EndGames(2);
    // Stands for an earlier request: with 1 of 2 attempts used, this one is allowed and goes
    // through the popup to the settings page.
    NotifsManager::SetAuthorizationRequestAttemptAmount(1);

    const auto request = manager->RequestAuthorizationIfNeededAndRulesApply("DoubleCrownExpired");
    AdvanceSeconds(1);
    ASSERT_NE(InPopup(""), nullptr);
    EXPECT_TRUE(Driver::Click(*InPopup("Panel/YesButton")));
    EXPECT_TRUE(RunToCompletion(request));
    AdvanceFrames(3);

    EXPECT_EQ(service->SettingsPageOpenCount(), 1);
    EXPECT_TRUE(Logged(Engine::LogLevel::Info, "Request 1 DoubleCrownExpired_FromNotifSettings"));
    EXPECT_EQ(NotifsManager::AuthorizationRequestAttemptAmount(), 2);
    EXPECT_TRUE(NotifsManager::GetAlreadyDonePlacements().contains("DoubleCrownExpired"));
}

TEST_F(NotifsPermissionTest, AFirstRequestWithAnExplanationAnsweredNoStillCounts) {
    NotifsManager* manager = StartWithRules("");
    EndGames(2);
    AddExplanation("DoubleCrownExpired");

    const auto request = manager->RequestAuthorizationIfNeededAndRulesApply("DoubleCrownExpired");
    AdvanceSeconds(1);
    EXPECT_EQ(InPopup("Panel/Description")->GetComponent<Engine::Text>()->GetText(),
              "Be told when your league ends");
    EXPECT_TRUE(Driver::Click(*InPopup("Panel/NoButton")));
    // Saying no in the popup still returns true and uses the attempt, but the system permission
    // stays pending.
    EXPECT_TRUE(RunToCompletion(request));
    AdvanceFrames(3);

    EXPECT_EQ(NotifsManager::AuthorizationRequestAttemptAmount(), 1);
    EXPECT_EQ(service->PermissionStatus(), Platform::NotificationPermission::RequestPending);
    EXPECT_EQ(service->SettingsPageOpenCount(), 0);
}

TEST_F(NotifsPermissionTest, PermissionAlreadyGrantedAsksAndStoresNothing) {
    NotifsManager* manager = StartWithRules("");
    // Five games satisfy the default rules, so the granted permission is what stops the request.
    EndGames(5);
    service->SetPermission(Platform::NotificationPermission::Granted);
    EXPECT_FALSE(Request(manager, "Normal_StartGame"));
    EXPECT_EQ(NotifsManager::AuthorizationRequestAttemptAmount(), 0);
    EXPECT_FALSE(
        Platform::Preferences::Shared().HasKey(NotifsManager::USER_LIFE_ON_AUHTORIZATION_REQUEST_KEY));
}

TEST_F(NotifsPermissionTest, UnreadableRulesFallBackToTheDefaults) {
    // Bad JSON does not stop the start: the error is logged and both default limits hold.
    NotifsManager* manager = StartWithRules("{not json");
    EXPECT_EQ(manager->AuthorizationDisplayRules().MaxRequestAttempt, 1);
    EXPECT_EQ(manager->AuthorizationDisplayRules().BasicDisplayRules.globalEndedGameCount, 2);
    EXPECT_TRUE(Logged(Engine::LogLevel::Exception,
                       "Fail to get remote config from \"notificationAuthorizationRequestDisplayRules\""));
}

} // namespace
} // namespace Quorvanel::Zolto::Testing
