/*
 * Exercises the testers' debug menu: who may see and use it, how it lists its tools, and what the
 * tools do to the wallet, the shop and the saved matches. SetUp registers the popup's templates
 * and puts the declared tools into the TesterTools list from which the menu is filled. Tests
 * choose player or tester with KnowTesterStatus, and do so before OpenPopup, as the status decides
 * which tools appear. Tap then works a control by its path and lets a second pass, and the results
 * are read from the managers behind the tools.
 */
#include "game/debug/DebugPopup.h"

#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIFactory.h"
#include "framework/consumables/ConsumablesManager.h"
#include "framework/crypto/CheatButton.h"
#include "framework/progression/InputPopup.h"
#include "framework/qa/QA.h"
#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/SaveManager.h"
#include "framework/ui/BaseScreen.h"
#include "framework/ui/TesterTool.h"
#include "framework/ui/UIElementAnimations.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "game/app/CheatNotifPopup.h"
#include "game/app/Consumable.h"
#include "game/app/UserDatas.h"
#include "game/debug/CheatConsumablesPopup.h"
#include "game/debug/DebugButton.h"
#include "game/debug/ResetFreeDicesCheatButtonHandler.h"
#include "game/store/IAPManager.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/ui/PhoneFrame.h"
#include "tests/support/ui/UITestDriver.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Quorvanel::Zolto::Testing {
namespace {

using Engine::LogLevel;
using Wallet = Common::ConsumablesManager<Consumable>;

// Ends in a slash so that a control's name can be appended directly, as with TOOLS below, which
// reaches into the scrolled list.
constexpr const char* PANEL = "UIManager/DebugPopup/Panel/";
constexpr const char* TOOLS = "UIManager/DebugPopup/Panel/Tools/Content/";

class DebugPopupTest : public Engine::Testing::EngineTest {
protected:
    using Driver = Engine::Testing::UITestDriver;

    void SetUp() override {
        EngineTest::SetUp();
        Common::SaveManager::SetSaveSystem(std::make_unique<Common::InMemorySaveSystem>());
        Engine::Screen::SetSize(540, 960);
        Common::UITemplates::RegisterDefaults();
        Engine::UIFactory::CreateEventSystem();
        Common::UIManager::Initialize();
        // The two amounts differ, so a tool that changes or shows the wrong consumable is noticed.
        Wallet::Initialize(&GetConsumableType,
                           std::map<Consumable, int>{{Consumable::Coin, 7}, {Consumable::ExtraRoll, 3}});
        DebugPopup::RegisterTemplates();
        // The menu shows what is in TesterTools, so a test can add tools of its own after these
        // and before the popup opens.
        for (const Common::TesterTool& tool : DebugPopup::Tools())
            Common::TesterTools::Add(tool);
    }

    // Takes the status from the save, as a start of the game does, and not from the local
    // override. The reset comes first so that one test can switch from player to tester; the flag
    // is written and the version marked as checked before Initialize, which is run to its end so
    // that the status is known on return.
    void KnowTesterStatus(bool tester) {
        Common::QA::ResetForTests();
        Common::SaveManager::SetBool(Common::QA::IS_TESTER_KEY, tester);
        Common::QA::SetIsVersionChecked(true);
        RunToCompletion(Common::QA::Initialize());
    }
    void OpenPopup() {
        // The returned task ends when the popup closes, so it is let go and time is advanced
        // instead.
        Common::UIManager::AddPopup<DebugPopup>(DebugPopup::TEMPLATE_PATH)->OpenAndWaitClose().Forget();
        AdvanceSeconds(1);
    }
    // The second after the click lets a popup opened or closed by it settle before the caller's
    // next check.
    void Tap(const std::string& path) {
        ASSERT_TRUE(Driver::Click(path)) << path;
        AdvanceSeconds(1);
    }
    // Gives the first component of that type below the UI root, or null when there is none. Tests
    // use it both to reach a popup and to prove that none was opened.
    template <class T>
    static T* Open() {
        return Common::UIManager::Root()->Owner().GetComponentInChildren<T>();
    }
    // Works for buttons and toggles alike, since both are looked up as Selectable.
    static bool Interactable(const std::string& path) {
        return Driver::Get(path).GetComponent<Engine::Selectable>()->IsInteractable();
    }
    // Answers the open text prompt with `text`, or cancels it without one.
    void Answer(const std::optional<std::string>& text) {
        auto* prompt = Open<Common::InputPopup>();
        ASSERT_NE(prompt, nullptr);
        if (text) {
            // The text is filled in without raising a change event, so whatever follows comes from
            // pressing the validate button alone.
            prompt->inputField->SetTextWithoutNotify(*text);
            prompt->validateButton->Press();
        } else {
            prompt->cancelButton->Press();
        }
        AdvanceSeconds(1);
    }
};

TEST_F(DebugPopupTest, TheDebugButtonShowsToTestersAndOpensThePopupOnceAtATime) {
    // Built before KnowTesterStatus is first called, to cover the time in which the status is
    // still unknown.
    auto* witnessed = DebugButton::Build(&Common::UIManager::Root()->Owner());
    AdvanceFrames(1);
    EXPECT_FALSE(witnessed->ActiveSelf()) << "hidden until the tester status is known";
    KnowTesterStatus(false);
    AdvanceSeconds(1);
    EXPECT_FALSE(witnessed->ActiveSelf());

    // a template without the witness still refuses a player
    Engine::Button* bare = Engine::UIFactory::CreateButton(&Common::UIManager::Root()->Owner(), "Bare", "DBG",
                                                           Engine::Color::Blue(), Engine::Color::White());
    // Here DebugButton is added by hand and not through Build, so the button stays visible and the
    // handler has to do the refusing.
    bare->Owner().AddComponent<DebugButton>();
    AdvanceFrames(1);
    Tap("UIManager/Bare");
    EXPECT_EQ(Open<DebugPopup>(), nullptr);
    EXPECT_TRUE(Logged(LogLevel::Warning, "DebugButton is a testers' tool"));

    // The same button that just refused must now work, so the handler reads the status at each
    // press and does not keep its first answer.
    KnowTesterStatus(true);
    Tap("UIManager/Bare");
    ASSERT_NE(Open<DebugPopup>(), nullptr);
    EXPECT_FALSE(bare->IsInteractable()) << "not opened twice";
    Tap(std::string(PANEL) + "CloseButton");
    EXPECT_TRUE(bare->IsInteractable());

    // A tester's view is checked on a button built after the status is known, apart from the one
    // that started out hidden.
    auto* shown = DebugButton::Build(&Common::UIManager::Root()->Owner());
    AdvanceFrames(1);
    EXPECT_TRUE(shown->ActiveSelf()) << "a tester sees the button";
}

// A player never sees a tool (the menu shows each under the condition that lets it act), and a tool placed
// by any other template refuses a player in its own handler.
TEST_F(DebugPopupTest, APlayerSeesNoToolAndEveryToolRefusesAPlayerWherever) {
    KnowTesterStatus(false);
    // The cheat mode is on so that the missing tester status alone accounts for the empty menu and
    // the refusals. It also gives the last check something to lose: a tool that acted could switch
    // it off.
    Common::CheatButton::SetCheatIsActive(true);
    OpenPopup();
    EXPECT_EQ(Driver::Get("UIManager/DebugPopup/Panel/Tools/Content").ChildCount(), 0u);
    Common::UIManager::CloseAllPopups();
    AdvanceSeconds(1);

    // The used daily roll and the saved match are there to be undone: a tool that wrongly acted
    // would give the roll back or remove the match, and the checks after the loop would show it.
    IAPManager::RemoveOneDailyShopExtraRollsUse();
    UserDatas::SetGameSave(GameMode::Normal, GameSave{});
    Engine::SceneObject* bare = Engine::UIFactory::CreateObject("Bare", &Common::UIManager::Root()->Owner());
    for (const Common::TesterTool& tool : DebugPopup::Tools()) {
        // Each tool gets the kind of control it declares, built here without the menu. The Toggle
        // or Button is in place before install runs, and a frame passes before the control is
        // worked.
        Engine::SceneObject* control =
            tool.control == Common::TesterTool::Control::Toggle
                ? Engine::UIFactory::CreateObject(tool.name, bare)
                : &Engine::UIFactory::CreateButton(bare, tool.name, tool.label, Engine::Color::Blue(),
                                                   Engine::Color::White())
                       ->Owner();
        if (tool.control == Common::TesterTool::Control::Toggle)
            control->AddComponent<Engine::Toggle>();
        Engine::UIFactory::PlaceCentered(control, {0, 0}, {200, 100});
        tool.install(*control);
        AdvanceFrames(1);
        // Setting the opposite of the current state guarantees a change whichever way the toggle
        // started; setting a fixed value might change nothing and so prove nothing.
        if (auto* toggle = control->GetComponent<Engine::Toggle>())
            toggle->SetIsOn(!toggle->IsOn());
        else
            control->GetComponent<Engine::Button>()->Press();
        AdvanceSeconds(1);
        // Removed at once, so the next tool's control, placed at the same spot, is the only one
        // there.
        Engine::SceneObject::DestroyImmediate(control);
    }
    // From here on each check stands for something a tool would have done: opened a popup, given
    // back the roll, made the rolls unlimited, dropped the match, asked to quit or changed the
    // cheat mode.
    EXPECT_EQ(Open<Common::InputPopup>(), nullptr);
    EXPECT_EQ(Open<CheatConsumablesPopup>(), nullptr);
    EXPECT_EQ(Open<CheatNotifPopup>(), nullptr);
    EXPECT_FALSE(IAPManager::GetRemainingDailyShopExtraRolls().isFreeAvailable)
        << "the day's use stays taken";
    EXPECT_FALSE(Wallet::GetInfiniteConsumable(Consumable::ExtraRoll));
    GameSave save;
    EXPECT_TRUE(UserDatas::TryGetGameSave(GameMode::Normal, save)) << "the saved match stays";
    EXPECT_FALSE(App().QuitRequested()) << "the save is not reset";
    EXPECT_TRUE(Common::CheatButton::CheatIsActive()) << "refused too";
}

// The menu is the declared tools by group, in a list that scrolls inside the panel: dragged to its end, the
// last tool stands inside the panel and takes a tap.
TEST_F(DebugPopupTest, TheMenuListsTheDeclaredToolsByGroupAndScrollsToTheLast) {
    KnowTesterStatus(true);
    // Added after the declared tools but with the name of a group that already exists, to see
    // whether it joins that group or starts a second one.
    Common::TesterTools::Add({"Later", "A later tool", "Wallet", {}});
    // Twenty more tools make the list longer than the panel. LastTool follows them in the same
    // group, so it ends the list and can be reached only by scrolling.
    for (int i = 0; i < 20; ++i)
        Common::TesterTools::Add({"Extra" + std::to_string(i), "Extra " + std::to_string(i), "Extras", {}});
    Common::TesterTools::Add(
        Common::TesterTool::Of<ResetFreeDicesCheatButtonHandler>("LastTool", "Last", "Extras"));
    // Takes the day's free roll, so that its return at the end proves that LastTool received the
    // tap.
    IAPManager::RemoveOneDailyShopExtraRollsUse();
    OpenPopup();
    std::vector<std::string> groups;
    for (Engine::SceneObject* child : Driver::Get("UIManager/DebugPopup/Panel/Tools/Content").Children())
        if (child->Name().rfind("Group ", 0) == 0)
            groups.push_back(child->Name());
    EXPECT_EQ(groups,
              (std::vector<std::string>{"Group Wallet", "Group Save", "Group Notifications", "Group Extras"}))
        << "a group once, where it first appears; no match to restart, and the cheat mode's switch shows in "
           "the mode only";
    // Compares world centres, where a smaller y is further down the screen.
    const auto below = [](const std::string& a, const std::string& b) {
        return Driver::Get(TOOLS + a).GetComponent<Engine::RectTransform>()->WorldRect().center().y <
               Driver::Get(TOOLS + b).GetComponent<Engine::RectTransform>()->WorldRect().center().y;
    };
    EXPECT_TRUE(below("Later", "ConsumablesButton")) << "a later tool joins its group";
    // Standing above ResetSaveButton shows that the late tool was put in with its group and not at
    // the end of the list.
    EXPECT_TRUE(below("ResetSaveButton", "Later"));

    const Engine::UIRect panel =
        Driver::Get("UIManager/DebugPopup/Panel/Tools").GetComponent<Engine::RectTransform>()->WorldRect();
    // Only the vertical extent is compared, as the list scrolls up and down. A tool cut by the
    // panel's edge does not count as inside.
    const auto inside = [&panel](const std::string& tool) {
        const Engine::UIRect rect =
            Driver::Get(TOOLS + tool).GetComponent<Engine::RectTransform>()->WorldRect();
        return rect.yMin() >= panel.yMin() && rect.yMax() <= panel.yMax();
    };
    EXPECT_FALSE(inside("LastTool")) << "more tools than the panel holds";
    // The drag of 2000 is more than twice the screen height of 960, to carry the list to its end.
    ASSERT_TRUE(Driver::Drag("UIManager/DebugPopup/Panel/Tools", {0, 2000}, 10));
    AdvanceSeconds(1);
    EXPECT_TRUE(inside("LastTool"));
    Tap(std::string(TOOLS) + "LastTool");
    EXPECT_TRUE(IAPManager::GetRemainingDailyShopExtraRolls().isFreeAvailable)
        << "the last tool took the tap";
}
TEST_F(DebugPopupTest, TheRestartToolsRestartTheSavedMatchOfEachModeOnItsOwnScreen) {
    // Ties a mode to the button that restarts it and to the name of the screen that must open.
    struct Case {
        GameMode mode;
        const char* button;
        const char* screen;
    };
    const std::vector<Case> cases{
        {GameMode::Normal, "RestartGameButton", "GameScreen"},
        {GameMode::Tournament, "RestartTournamentGameButton", "TournamentGameScreen"},
        {GameMode::Solo, "RestartSoloGameButton", "SoloGameScreen"}};
    for (const Case& c : cases) {
        // Plain screens stand in under the names the restart tools open, so no real match screen
        // has to be built. The lambda keeps its own copy of the name, because it is called long
        // after this loop has ended.
        Engine::Resources::RegisterTemplate(
            c.screen, [name = std::string(c.screen)](Engine::SceneObject* parent) {
                auto* screen = Common::UITemplates::BeginElement<Common::BaseScreen>(
                    name, parent, Common::UIElementAnimations::Screen());
                return Common::UITemplates::Finish(screen);
            });
    }
    KnowTesterStatus(true);
    for (const Case& c : cases) {
        // The match is saved before the popup opens, and the restart removes it again. So in each
        // round one mode has a saved match, and its button must be the one that shows: in the
        // Tournament round, RestartTournamentGameButton alone.
        UserDatas::SetGameSave(c.mode, GameSave{});
        OpenPopup();
        for (const Case& other : cases)
            EXPECT_EQ(Driver::IsActive(std::string(TOOLS) + other.button), other.mode == c.mode)
                << other.button;
        Tap(std::string(TOOLS) + c.button);
        AdvanceSeconds(1);
        GameSave save;
        // Restarting has to drop the saved match, or the old one would still be offered
        // afterwards.
        EXPECT_FALSE(UserDatas::TryGetGameSave(c.mode, save)) << c.button;
        auto* screen = Common::UIManager::GetScreen<Common::BaseScreen>();
        ASSERT_NE(screen, nullptr) << c.button;
        EXPECT_EQ(screen->Owner().Name(), c.screen);
        // Closed before the next round, which opens a new popup under the same path.
        Common::UIManager::CloseAllPopups();
        AdvanceSeconds(1);
    }
    // Templates are registered through static calls and not in the fixture, so they are taken out
    // again to keep these plain screens from reaching other tests.
    for (const Case& c : cases)
        Engine::Resources::UnregisterTemplate(c.screen);
}

TEST_F(DebugPopupTest, TheAmountPromptSetsOnlyANonNegativeInteger) {
    KnowTesterStatus(true);
    OpenPopup();
    // The cases build on each other: 42 is stored, then a negative number, a number followed by a
    // letter and a cancel must all leave 42, and 0 passes as the lowest amount allowed. Since 4x
    // is refused whole, the leading 4 is not taken.
    const struct {
        std::optional<std::string> answer;
        int coins;
    } cases[] = {{"42", 42}, {"-5", 42}, {"4x", 42}, {std::nullopt, 42}, {"0", 0}};
    for (const auto& c : cases) {
        // Read before the tap, because the prompt must offer the amount held when it opens: 7 in
        // the first case and 42 in the other four.
        const std::string before = Wallet::GetAmountStr(Consumable::Coin);
        Tap(std::string(TOOLS) + "SetCoinsButton");
        auto* prompt = Open<Common::InputPopup>();
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->titleText->GetText(), "Set Coin");
        EXPECT_EQ(prompt->inputField->GetText(), before) << "the current amount is offered";
        Answer(c.answer);
        EXPECT_EQ(Wallet::GetAmount(Consumable::Coin), c.coins) << c.answer.value_or("cancel");
    }
    // The prompt was opened for coins five times, and the extra rolls must still be the 3 from
    // SetUp.
    EXPECT_EQ(Wallet::GetAmount(Consumable::ExtraRoll), 3);
}

TEST_F(DebugPopupTest, ForATesterTheShopResetTheUnlimitedRollsAndThePopupsWork) {
    KnowTesterStatus(true);
    // Two uses are taken so that the reset is tried with more than the free roll spent; both the
    // free roll and the number of ads are checked after it.
    IAPManager::RemoveOneDailyShopExtraRollsUse();
    IAPManager::RemoveOneDailyShopExtraRollsUse();
    OpenPopup();
    ZoltoTest::DrawPhoneFrame("debug_popup");
    Tap(std::string(TOOLS) + "ResetShopExtraRollsButton");
    const DailyShopExtraRolls today = IAPManager::GetRemainingDailyShopExtraRolls();
    EXPECT_TRUE(today.isFreeAvailable);
    EXPECT_EQ(today.remainingAds, DailyShopExtraRolls::FREE_DICE_WITH_ADS_AMOUNT);

    // This switch belongs to one consumable: the extra rolls show the sign while the coins keep
    // their 7.
    Tap(std::string(TOOLS) + "InfiniteExtraRollsToggle");
    EXPECT_TRUE(Wallet::GetInfiniteConsumable(Consumable::ExtraRoll));
    EXPECT_EQ(Wallet::GetAmountStr(Consumable::ExtraRoll), "∞");
    EXPECT_EQ(Wallet::GetAmountStr(Consumable::Coin), "7") << "only the extra rolls";

    // Pairs each opener with the close button of the popup it must open. The full path names the
    // popup, so finding that button active also proves that the right one came up.
    const struct {
        const char* opener;
        const char* close;
    } popups[] = {{"NotificationsButton", "UIManager/CheatNotifPopup/Panel/CloseButton"},
                  {"ConsumablesButton", "UIManager/CheatConsumablesPopup/Panel/CloseButton"}};
    for (const auto& popup : popups) {
        const std::string opener = std::string(TOOLS) + popup.opener;
        Tap(opener);
        ASSERT_TRUE(Driver::IsActive(popup.close)) << popup.opener;
        // The opener stays locked while its popup is open and is freed when the popup closes,
        // which prevents a second copy from being opened on top.
        EXPECT_FALSE(Interactable(opener)) << popup.opener << " waits for its popup";
        Tap(popup.close);
        EXPECT_TRUE(Interactable(opener)) << popup.opener;
    }
}

} // namespace
} // namespace Quorvanel::Zolto::Testing
