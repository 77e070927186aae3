/*
 * Opens the text-entry popup and checks what its task gives back, first directly and then through
 * the tester button that asks for a level. Ask opens a popup and returns while its task is still
 * pending; the test then types or presses a button, advances time and only then reads the answer.
 * The level table loaded in the fixture turns the level typed in the second test into XP.
 */
#include "framework/progression/InputPopup.h"

#include "engine/core/Exceptions.h"
#include "engine/ui/EventSystem.h"
#include "framework/progression/PlayerProgressionManager.h"
#include "framework/progression/ProgressionCheatButtons.h"
#include "framework/qa/QA.h"
#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/SaveManager.h"
#include "tests/framework/ui/UIFixture.h"

#include <gtest/gtest.h>

namespace Quorvanel::Common::Testing {
namespace {

class InputPopupTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        SaveManager::SetSaveSystem(std::make_unique<InMemorySaveSystem>());
        PlayerProgressionManager::Instance().ParseConfigThenRegisterKey(
            {"levels", "https://x.example/levels.json",
             R"([{"Rank":1,"Xp":0},{"Rank":2,"Xp":100},{"Rank":3,"Xp":250}])"});
        InputPopup::RegisterTemplate();
        ShowScreen<TestScreen>("TestScreen");
    }
    void TearDown() override { UIFixture::TearDown(); }
    // Hands the pending task back through answer and the popup as the result, as a test needs
    // both. The half second lets the popup open before input is sent.
    InputPopup* Ask(Engine::Task<std::string>& answer) {
        auto* popup = UIManager::AddPopup<InputPopup>(InputPopup::TEMPLATE_PATH);
        answer = popup->OpenAndWaitClose("Name?", Engine::InputField::ContentType::Standard, "OK", "Ann",
                                         "Your name", "");
        AdvanceSeconds(0.5);
        return popup;
    }
};

} // namespace

TEST_F(InputPopupTest, SubmitAnswersTheTextAndCancelCancels) {
    Engine::Task<std::string> answer;
    auto* popup = Ask(answer);
    EXPECT_EQ(popup->titleText->GetText(), "Name?");
    EXPECT_EQ(popup->validateButton->Owner().GetComponentInChildren<Engine::Text>(true)->GetText(), "OK");
    EXPECT_EQ(popup->inputField->GetText(), "Ann");
    EXPECT_TRUE(popup->inputField->IsFocused());
    // Typed at the end of the prefilled Ann, giving Anne; Return submits it without the validate
    // button.
    Engine::EventSystem::Current()->TextInput("e");
    Engine::EventSystem::Current()->KeyDown(Engine::KeyCode::Return);
    AdvanceSeconds(0.5);
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_EQ(answer.Result(), "Anne");

    auto* second = Ask(answer);
    second->cancelButton->Press();
    AdvanceSeconds(0.5);
    // Cancelling ends the task as cancelled, so it cannot be mistaken for an empty answer.
    EXPECT_TRUE(answer.IsCanceled());
    EXPECT_THROW(UIManager::AddPopup<InputPopup>(InputPopup::TEMPLATE_PATH)->OpenAndWaitClose(),
                 Engine::NotImplementedException);
}

TEST_F(InputPopupTest, TesterButtonsSetTheLevelAndTheXp) {
    auto* levelButton = Engine::UIFactory::CreateButton(&UIManager::Root()->Owner(), "SetLevel", "Level",
                                                        Engine::Color::Blue(), Engine::Color::White());
    levelButton->Owner().AddComponent<SetLevelCheatButtonHandler>();
    levelButton->Owner().GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0, 400});
    AdvanceFrames(1);
    levelButton->Press();
    AdvanceSeconds(0.5);
    EXPECT_EQ(UIManager::Root()->Owner().GetComponentInChildren<InputPopup>(), nullptr)
        << "a player is refused";
    QA::SetLocalTesterOverride(true);
    levelButton->Press();
    AdvanceSeconds(0.5);
    auto* popup = UIManager::Root()->Owner().GetComponentInChildren<InputPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->inputField->GetText(), "1");
    // No change event is sent, so the text has to be taken when validate is pressed.
    popup->inputField->SetTextWithoutNotify("3");
    popup->validateButton->Press();
    AdvanceSeconds(0.5);
    // Level 3 starts at 250 XP in the table; the last rewarded level follows to 3 as well.
    EXPECT_EQ(PlayerProgressionManager::Instance().Xp(), 250);
    EXPECT_EQ(PlayerProgressionManager::Instance().LastLevelRewarded(), 3);
}

} // namespace Quorvanel::Common::Testing
