/*
 * Drives popups and the short feedback message through a simulated screen and clock. The fixture
 * gives each test an in-memory save, hand-built templates and a UI manager; a test then adds a
 * popup by template name, keeps the task its opening returns, advances time, clicks a button by
 * its path under UIManager and runs the task to its end. A template must be registered before a
 * popup is added under its name. The feedback tests instead find the message in the scene and
 * check its text, its single copy and when it closes.
 */
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "framework/popups/ConsentPopup.h"
#include "framework/popups/FailToGetRewardFromAdsFeedback.h"
#include "framework/popups/MessagePopup.h"
#include "framework/popups/TemporaryMessage.h"
#include "framework/popups/UnlockPopup.h"
#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/SaveManager.h"
#include "framework/tools/ResourcesTools.h"
#include "framework/ui/UIElementAnimations.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "platform/localization/LanguageSource.h"
#include "platform/localization/LocalizationService.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/ui/UITestDriver.h"

#include <gmock/gmock.h>

using namespace Quorvanel::Common;
using Engine::LogLevel;
using Driver = Engine::Testing::UITestDriver;

namespace {

class PopupsTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SaveManager::SetSaveSystem(std::make_unique<InMemorySaveSystem>());
        Engine::Screen::SetSize(540, 960);
        UITemplates::RegisterDefaults();
        // Only closeButton is set here, never a view button. Both unlock tests rest on that gap:
        // one mode falls back to the close button, the other fails.
        Engine::Resources::RegisterTemplate("FeatureUnlockPopup", [](Engine::SceneObject* parent) {
            auto* popup = UITemplates::BeginElement<UnlockPopup>("FeatureUnlockPopup", parent,
                                                                 UIElementAnimations::Popup());
            auto* later = Engine::UIFactory::CreateButton(&popup->Owner(), "Later", "Later",
                                                          Engine::Color::Blue(), Engine::Color::White());
            popup->closeButton = Engine::WeakRef<Engine::Button>(later);
            return UITemplates::Finish(popup);
        });
        Engine::Resources::RegisterTemplate("TournamentComingSoonPopup", [](Engine::SceneObject* parent) {
            auto* popup = UITemplates::BeginElement<MessagePopup>("TournamentComingSoonPopup", parent,
                                                                  UIElementAnimations::Popup());
            auto* ok = Engine::UIFactory::CreateButton(&popup->Owner(), "Ok", "", Engine::Color::Blue(),
                                                       Engine::Color::White());
            popup->closeButton = Engine::WeakRef<Engine::Button>(ok);
            popup->buttonLabel =
                Engine::WeakRef<Engine::Text>(ok->GetComponentInChildren<Engine::Text>(true));
            auto* content =
                Engine::UIFactory::AddText(&popup->Owner(), "Content", "", 30, Engine::Color::White());
            content->Owner().GetComponent<Engine::RectTransform>()->SetSizeDelta({-100, -600});
            popup->content = Engine::WeakRef<Engine::Text>(content);
            return UITemplates::Finish(popup);
        });
        FailToGetRewardFromAdsFeedback::RegisterTemplate();
        Engine::UIFactory::CreateEventSystem();
        UIManager::Initialize();
    }
    void TearDown() override {
        // Ten seconds outlast the longest wait set in these tests, the five seconds of the second
        // message, so pending closings run out while the engine is still up.
        AdvanceSeconds(10);
        EngineTest::TearDown();
    }
    // Searches the scene anew at each call and gives null while no feedback exists, so Display has
    // to run first.
    static TemporaryMessage* Message() {
        auto* feedback = Engine::Scene::Instance().FindObjectOfType<FailToGetRewardFromAdsFeedback>(false);
        return feedback ? feedback->GetTemporaryMessage() : nullptr;
    }
};

} // namespace

TEST_F(PopupsTest, UnlockPopupWithoutViewButtonFallsBackToItsCloseButton) {
    EXPECT_FALSE(UnlockPopup::HasBeenDisplayed("FeatureUnlockPopup"));
    auto* popup = UIManager::AddPopup<UnlockPopup>("FeatureUnlockPopup");
    auto task = popup->OpenAndWaitClose(UnlockPopup::Mode::ViewAndCloseButtons);
    // Asking for both buttons is no error here: the popup warns and opens with the close button
    // alone.
    EXPECT_TRUE(
        Logged(LogLevel::Warning, "the view button is missing from the template of FeatureUnlockPopup"));
    // The name carries the mode really used as a prefix, while the displayed mark below is kept
    // under the plain template name and is set before the player answers.
    EXPECT_EQ(popup->PopupName(), "OnlyCloseButtonFeatureUnlockPopup");
    EXPECT_TRUE(UnlockPopup::HasBeenDisplayed("FeatureUnlockPopup"));
    AdvanceSeconds(1);
    ASSERT_TRUE(Driver::Click("UIManager/FeatureUnlockPopup/Later"));
    EXPECT_EQ(RunToCompletion(task), UnlockPopup::Result::Close);
    UnlockPopup::ClearHasBeenDisplayed("FeatureUnlockPopup");
    EXPECT_FALSE(UnlockPopup::HasBeenDisplayed("FeatureUnlockPopup"));
}

TEST_F(PopupsTest, UnlockPopupAskedForTheViewButtonOnlyLogsAFailure) {
    auto* popup = UIManager::AddPopup<UnlockPopup>("FeatureUnlockPopup");
    // Forget drops the task, so the failure can be seen only in the log. This mode takes no
    // fallback, although the template has a close button.
    popup->OpenAndWaitClose(UnlockPopup::Mode::OnlyViewButton).Forget();
    EXPECT_TRUE(Logged(LogLevel::Exception, "The mode OnlyViewButton was asked"));
    EXPECT_THROW(popup->OpenAndWaitClose(), Engine::NotImplementedException);
}

TEST_F(PopupsTest, MessagePopupShowsItsTextAndRunsItsCallback) {
    int called = 0;
    // Init returns the popup, so it can be chained. The callback holds the counter by reference,
    // which works as the local outlives the awaited task.
    auto* popup = UIManager::AddPopup<MessagePopup>("TournamentComingSoonPopup")->Init("Soon", "Great", [&] {
        ++called;
    });
    auto task = popup->OpenAndWaitClose();
    AdvanceSeconds(1);
    EXPECT_EQ(
        Driver::Get("UIManager/TournamentComingSoonPopup/Content").GetComponent<Engine::Text>()->GetText(),
        "Soon");
    ASSERT_TRUE(Driver::Click("UIManager/TournamentComingSoonPopup/Ok"));
    RunToCompletion(task);
    EXPECT_EQ(called, 1);
}

TEST_F(PopupsTest, NewerTemporaryMessageKeepsOnlyItsOwnTime) {
    FailToGetRewardFromAdsFeedback::Display(true);
    auto* message = Message();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->messageText.Get()->GetText(), "Need to watch the ads until the end to get reward");
    AdvanceSeconds(1);
    // Sent at 1 s with a wait of 5 s, so it is due at 6 s. The checks fall at 5.9 s and 6.1 s: the
    // first message's timer must not close it early, nor may its own run late.
    message->OpenWaitAndClose("second", 5);
    AdvanceSeconds(4.9);
    EXPECT_EQ(message->TargetedState(), UITargetedState::Opened);
    AdvanceSeconds(0.2);
    EXPECT_EQ(message->TargetedState(), UITargetedState::Closed);
}

TEST_F(PopupsTest, FractionOfASecondClosesAtOnce) {
    FailToGetRewardFromAdsFeedback::Display(false);
    auto* message = Message();
    ASSERT_TRUE(message);
    // A wait of 0.5 counts as none: one frame later the message is already headed for Closed.
    message->OpenWaitAndClose("quick", 0.5f);
    AdvanceFrames(1);
    EXPECT_EQ(message->TargetedState(), UITargetedState::Closed);
}

TEST_F(PopupsTest, AdsFeedbackHasOneCopyOnTop) {
    FailToGetRewardFromAdsFeedback::Display(false);
    // This sibling is created after the feedback, so the second Display has to move the existing
    // copy past it rather than leave it in place or build another.
    auto* other = Engine::UIFactory::CreateObject("Other", &UIManager::Root()->Owner());
    FailToGetRewardFromAdsFeedback::Display(false);
    EXPECT_EQ(Engine::Scene::Instance().FindObjectsOfType<FailToGetRewardFromAdsFeedback>(false).size(), 1u);
    auto* feedback = Engine::Scene::Instance().FindObjectOfType<FailToGetRewardFromAdsFeedback>(false);
    EXPECT_GT(feedback->Owner().SiblingIndex(), other->SiblingIndex());
    EXPECT_EQ(Message()->messageText.Get()->GetText(),
              "An error as occured while loading your ads. Retry later");
}

// The message is the localized term of its cause; a language without it shows the fallback.
TEST_F(PopupsTest, AdsFeedbackShowsItsCausesTranslatedTerm) {
    auto source = std::make_shared<Platform::LanguageSource>();
    // The table has a term for one cause only, so one language shows both paths: Display(true)
    // finds its French text, while Display(false) has no row and shows the English fallback.
    source->ImportCsv(
        "Key,English [en],French [fr]\n"
        "RewardedAds/CancellingAdsCancelReward,Watch it to the end,Regardez-la jusqu'au bout\n");
    source->MarkAllLanguagesLoaded();
    source->UpdateDictionary(true);
    Platform::LocalizationService::Instance().AddSource(source);
    ASSERT_TRUE(Platform::LocalizationService::Instance().SetCurrentLanguage("fr"));
    FailToGetRewardFromAdsFeedback::Display(true);
    EXPECT_EQ(Message()->messageText.Get()->GetText(), "Regardez-la jusqu'au bout");
    EXPECT_TRUE(Driver::IsActive("UIManager/FailToGetRewardFromAdsFeedback/Message/Text"));
    FailToGetRewardFromAdsFeedback::Display(false);
    EXPECT_EQ(Message()->messageText.Get()->GetText(),
              "An error as occured while loading your ads. Retry later");
    // The service is one shared instance; without the reset the French source could still be there
    // for the next test.
    Platform::LocalizationService::Instance().ResetForTests();
}

TEST_F(PopupsTest, ConsentIsStored) {
    EXPECT_FALSE(ConsentPopup::UserHasConsented());
    Engine::Resources::RegisterTemplate("ConsentPopup", [](Engine::SceneObject* parent) {
        auto* popup =
            UITemplates::BeginElement<ConsentPopup>("ConsentPopup", parent, UIElementAnimations::Popup());
        popup->acceptButton = Engine::WeakRef<Engine::Button>(Engine::UIFactory::CreateButton(
            &popup->Owner(), "Accept", "Accept", Engine::Color::Green(), Engine::Color::Black()));
        return UITemplates::Finish(popup);
    });
    auto task = UIManager::AddPopup<ConsentPopup>("ConsentPopup")->OpenAndWaitClose();
    AdvanceSeconds(1);
    ASSERT_TRUE(Driver::Click("UIManager/ConsentPopup/Accept"));
    RunToCompletion(task);
    // Read through a static call after the popup's task has ended, so the answer does not depend
    // on the popup still being there.
    EXPECT_TRUE(ConsentPopup::UserHasConsented());
}
