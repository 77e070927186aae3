/*
 * Drives the consumables cheat popup and the restart button with simulated clicks and typing, then
 * checks the wallet, the texts on screen and the log. SetUp builds the interface in memory with 7
 * coins and turns on both the cheat mode and the tester status; one test takes the status away to
 * show that the cheat mode alone is not enough. Controls are found by paths made of ROWS, the
 * consumable's name and the control's name, so renaming an object in the popup's template breaks
 * these tests.
 */
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "framework/consumables/ConsumablesManager.h"
#include "framework/crypto/CheatButton.h"
#include "framework/qa/QA.h"
#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/SaveManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "game/app/Consumable.h"
#include "game/app/UserDatas.h"
#include "game/debug/CheatConsumablesPopup.h"
#include "game/debug/NConsumableInput.h"
#include "game/debug/RestartGameButtonHandler.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/ui/UITestDriver.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace Quorvanel::Zolto::Testing {
namespace {

using Engine::LogLevel;
using Wallet = Common::ConsumablesManager<Consumable>;

// Ends in a slash because Row appends the consumable's name: Coin gives a path that ends in
// Rows/Coin, to which the tests add a part such as /Amount.
constexpr const char* ROWS = "UIManager/CheatConsumablesPopup/Panel/Rows/";

class CheatToolsTest : public Engine::Testing::EngineTest {
protected:
    using Driver = Engine::Testing::UITestDriver;

    void SetUp() override {
        EngineTest::SetUp();
        Common::SaveManager::SetSaveSystem(std::make_unique<Common::InMemorySaveSystem>());
        Engine::Screen::SetSize(540, 960);
        Common::UITemplates::RegisterDefaults();
        Engine::UIFactory::CreateEventSystem();
        Common::UIManager::Initialize();
        // Coin is the one consumable given an amount, and the sums in the tests start from this 7.
        Wallet::Initialize(&GetConsumableType, std::map<Consumable, int>{{Consumable::Coin, 7}});
        // Must happen before Open, which asks for the popup by its template path.
        CheatConsumablesPopup::RegisterTemplates();
        Common::CheatButton::SetCheatIsActive(true);
        Common::QA::SetLocalTesterOverride(true);
    }

    void Open() {
        auto* popup =
            Common::UIManager::AddPopup<CheatConsumablesPopup>(CheatConsumablesPopup::TEMPLATE_PATH);
        // The task lasts until the popup closes, so waiting for it here would never return. It is
        // let go, and a second of simulated time gives the popup time to open.
        popup->OpenAndWaitClose().Forget();
        Engine::Application::Instance().AdvanceSeconds(1);
    }
    static std::string Row(Consumable consumable) { return std::string(ROWS) + ToString(consumable); }
    // Selectable is looked up instead of Button, so the same check serves buttons and input
    // fields.
    static bool Interactable(const std::string& path) {
        return Driver::Get(path).GetComponent<Engine::Selectable>()->IsInteractable();
    }
};

TEST_F(CheatToolsTest, TheRowsStepTheAmountsAndNeverGoBelowZero) {
    Open();
    const std::string coins = Row(Consumable::Coin);
    EXPECT_EQ(Driver::TextOf(coins + "/Name"), "Coin");
    EXPECT_EQ(Driver::TextOf(coins + "/Amount"), "7");
    const auto rows = Driver::Get("UIManager/CheatConsumablesPopup/Panel/Rows").Children();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows.front()->Name(), "EventPoint") << "the highest value first";
    EXPECT_EQ(rows.back()->Name(), "ExtraRoll");
    // The big and the small step together add 11, which takes the 7 coins to 18. Two big steps
    // down then ask for more than 18, and the amount stops at 0.
    ASSERT_TRUE(Driver::Click(coins + "/UltraMoreButton"));
    ASSERT_TRUE(Driver::Click(coins + "/MoreButton"));
    EXPECT_EQ(Wallet::GetAmount(Consumable::Coin), 18);
    EXPECT_EQ(Driver::TextOf(coins + "/Amount"), "18");
    ASSERT_TRUE(Driver::Click(coins + "/UltraLessButton"));
    ASSERT_TRUE(Driver::Click(coins + "/UltraLessButton"));
    EXPECT_EQ(Wallet::GetAmount(Consumable::Coin), 0) << "removing more than held sets 0";
}

TEST_F(CheatToolsTest, TypedAmountsAreSetOnlyWhenTheyAreNonNegativeIntegers) {
    Open();
    const std::string input = Row(Consumable::ExtraRoll) + "/Input";
    auto* field = Driver::Get(input).GetComponent<Engine::InputField>();
    // The cases share one wallet and run in order: 25 is accepted, then both bad inputs must leave
    // that 25 in place. 99999999999 is made of digits only but exceeds 2147483647, the largest
    // 32-bit int.
    const struct {
        std::string typed;
        int amount;
        const char* error;
    } cases[] = {{"25", 25, nullptr},
                 {"-3", 25, "Do not accept negative value for consumable"},
                 {"99999999999", 25, "Do not succeed to parse 99999999999 to int"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(Driver::Type(input, c.typed));
        Engine::EventSystem::Current()->KeyDown(Engine::KeyCode::Return);
        EXPECT_EQ(Wallet::GetAmount(Consumable::ExtraRoll), c.amount) << c.typed;
        EXPECT_EQ(field->GetText(), "") << "the input is cleared";
        // An accepted amount has a null error, so there is no log entry to look for.
        if (c.error) {
            EXPECT_TRUE(Logged(LogLevel::Error, c.error));
        }
    }
}

TEST_F(CheatToolsTest, UnlimitedConsumablesLockTheInputsAndShowTheInfiniteSign) {
    Open();
    const std::string coins = Row(Consumable::Coin);
    ASSERT_TRUE(Driver::Click("UIManager/CheatConsumablesPopup/Panel/InfiniteToggle"));
    EXPECT_TRUE(Wallet::InfiniteConsumables());
    for (const char* control :
         {"/LessButton", "/MoreButton", "/UltraLessButton", "/UltraMoreButton", "/Input"})
        EXPECT_FALSE(Interactable(coins + control)) << control;
    EXPECT_EQ(Driver::TextOf(coins + "/Amount"), "∞");
    // The extra rolls show the sign too, so this toggle covers the whole wallet and not just the
    // row being looked at.
    EXPECT_EQ(Driver::TextOf(Row(Consumable::ExtraRoll) + "/Amount"), "∞");
    // The 7 coins come back once the toggle is off: the unlimited mode hides the held amount and
    // does not overwrite it.
    ASSERT_TRUE(Driver::Click("UIManager/CheatConsumablesPopup/Panel/InfiniteToggle"));
    EXPECT_TRUE(Interactable(coins + "/MoreButton"));
    EXPECT_EQ(Driver::TextOf(coins + "/Amount"), "7");
}

// The saved cheat mode outlives a run with the tester status: without the status the tools do nothing.
TEST_F(CheatToolsTest, WithoutTheTesterStatusTheToolsDoNothingWhateverTheCheatMode) {
    // SetUp left the cheat mode on, so the missing tester status is the sole reason for the
    // refusals below.
    Common::QA::SetLocalTesterOverride(false);
    Open();
    // The click itself must succeed: the button stays reachable, and it is its handler that
    // refuses and logs the warning.
    ASSERT_TRUE(Driver::Click(Row(Consumable::Coin) + "/MoreButton"));
    ASSERT_TRUE(Driver::Click("UIManager/CheatConsumablesPopup/Panel/InfiniteToggle"));
    EXPECT_EQ(Wallet::GetAmount(Consumable::Coin), 7);
    EXPECT_FALSE(Wallet::InfiniteConsumables());
    // The toggle has to fall back to off, so that it does not show a mode the wallet refused.
    EXPECT_FALSE(Driver::IsOn("UIManager/CheatConsumablesPopup/Panel/InfiniteToggle"));
    EXPECT_TRUE(Logged(LogLevel::Warning, "AddAmountToConsumableButton is a testers' tool"));
}

TEST_F(CheatToolsTest, TheRestartButtonShowsOnlyWhileAMatchOfItsModeIsSaved) {
    // The order matters: the save written in the second pass is not removed, so running true first
    // would leave a saved match for the false pass.
    for (const bool saved : {false, true}) {
        if (saved)
            UserDatas::SetGameSave(GameMode::Normal, GameSave{});
        // A new button is built for each pass, because the check is about what the handler decides
        // in the first frame after it is added.
        auto* object = Engine::UIFactory::CreateObject("Restart", &Common::UIManager::Root()->Owner());
        object->AddComponent<Engine::Button>();
        object->AddComponent<RestartGameButtonHandler>();
        Engine::Application::Instance().AdvanceFrames(1);
        EXPECT_EQ(object->ActiveSelf(), saved);
        Engine::SceneObject::Destroy(object);
    }
}

} // namespace
} // namespace Quorvanel::Zolto::Testing
