/*
 * Drives the cheat popup through the same clicks and key presses a tester would make, and checks
 * the life-cycle record before and after. The fixture forces a known record into the manager, then
 * adds a button whose handler opens the popup. Edits first go to the popup's own copy of the
 * record, and clicking Validate makes that copy the manager's current one. The last test skips the
 * button, so its popup has no record to work on.
 */
#include "engine/core/Exceptions.h"
#include "framework/lifecycle/CurrentUserLifeCycleManager.h"
#include "framework/qa/QA.h"
#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/SaveManager.h"
#include "framework/views/UserLifeCycleCheatButtonHandler.h"
#include "framework/views/UserLifeCycleCheatPopup.h"
#include "tests/framework/ui/UIFixture.h"

#include <gtest/gtest.h>

namespace Quorvanel::Common::Testing {
namespace {

class UserLifeCycleCheatTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // The save system is installed before the manager initializes, so the manager starts on
        // storage held in memory.
        SaveManager::SetSaveSystem(std::make_unique<InMemorySaveSystem>());
        CurrentUserLifeCycleManager::Initialize();
        UserLifeCycleCheatPopup::RegisterTemplate();
        UserLifeCycle start = CurrentUserLifeCycleManager::GetCurrent();
        // The counts differ from each other and from zero, so a field that shows the wrong value
        // or the wrong game type fails the test.
        start.appLaunchCount = 3;
        start.gameTypesToEndedGameCounts = GameTypeCounts{{"Normal", 2}, {"Solo", 1}};
        CurrentUserLifeCycleManager::ForceState(start);
        auto* cheat = Engine::UIFactory::CreateButton(&UIManager::Root()->Owner(), "Cheat", "Cheat",
                                                      Engine::Color::Red(), Engine::Color::White());
        cheat->Owner().AddComponent<UserLifeCycleCheatButtonHandler>();
        QA::SetLocalTesterOverride(true);
        AdvanceFrames(1);
    }
    void TearDown() override { UIFixture::TearDown(); }

    // The half second gives the popup time to open before it is looked up by its path. EXPECT is
    // used because gtest's ASSERT macros need a function that returns void.
    UserLifeCycleCheatPopup* OpenPopup() {
        EXPECT_TRUE(Driver::Click("UIManager/Cheat"));
        AdvanceSeconds(0.5);
        auto* popup =
            Driver::Get("UIManager/UserLifeCycleCheatPopup").GetComponent<UserLifeCycleCheatPopup>();
        EXPECT_NE(popup, nullptr);
        return popup;
    }

    // Puts the text in first, then activates the field and presses Return, so the popup's submit
    // handling runs on the new text.
    static void Submit(Engine::InputField& field, const std::string& text) {
        field.SetText(text);
        field.ActivateInputField();
        field.OnKey(Engine::KeyCode::Return);
    }
};

TEST_F(UserLifeCycleCheatTest, ShowsTheCurrentRecord) {
    auto* popup = OpenPopup();
    EXPECT_EQ(Driver::TextOf("UIManager/UserLifeCycleCheatPopup/AppLaunchCount"), "3");
    EXPECT_EQ(popup->gameTypesDropBoxForEndedGameCounts->Options().size(), 2u);
    EXPECT_EQ(Driver::TextOf("UIManager/UserLifeCycleCheatPopup/EndedGameCount"), "2");
    EXPECT_EQ(Driver::TextOf("UIManager/UserLifeCycleCheatPopup/EndedInSessionGameCount"), "0");
}

TEST_F(UserLifeCycleCheatTest, EditedCountsBecomeTheCurrentRecordOnValidate) {
    auto* popup = OpenPopup();
    // "12x" is not a whole number, so the edit is refused and the count stays 3.
    Submit(*popup->appLaunchCountText, "12x");
    EXPECT_EQ(popup->userLifeCycle.appLaunchCount, 3);
    // Option 1 is "Solo". The count typed next goes to that entry alone, and "Normal" must still
    // hold 2 at the end.
    popup->gameTypesDropBoxForEndedGameCounts->SetValue(1);
    Submit(*popup->endedGameCountsText, "7");
    EXPECT_EQ(popup->userLifeCycle.GetEndedGameCount("Solo"), 7);
    // No Return here: Validate must also pick up text that was typed but not submitted.
    popup->playedDayCountText->SetText("9");
    ASSERT_TRUE(Driver::Click("UIManager/UserLifeCycleCheatPopup/Validate"));
    AdvanceSeconds(1.0);
    // Read from the manager, since the popup has closed by now and its pointer must not be used.
    const UserLifeCycle current = CurrentUserLifeCycleManager::GetCurrent();
    EXPECT_EQ(current.playedDayCount, 9);
    EXPECT_EQ(current.GetEndedGameCount("Solo"), 7);
    EXPECT_EQ(current.GetEndedGameCount("Normal"), 2);
    EXPECT_FALSE(Driver::Exists("UIManager/UserLifeCycleCheatPopup"));
}

TEST_F(UserLifeCycleCheatTest, OpeningWithoutARecordIsNotImplemented) {
    // Added directly, without the handler that supplies the record. The cast selects the
    // OpenAndWaitClose that takes no record, and that one throws.
    auto* popup = UIManager::AddPopup<UserLifeCycleCheatPopup>(UserLifeCycleCheatPopup::TEMPLATE_PATH);
    EXPECT_THROW(RunToCompletion(static_cast<BasePopup*>(popup)->OpenAndWaitClose()),
                 Engine::NotImplementedException);
}

} // namespace
} // namespace Quorvanel::Common::Testing
