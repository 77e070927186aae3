/*
 * Checks that a tester's ten taps within two seconds turn on the cheat mode, and that objects
 * depending on the mode follow it. The mode is static state read from SaveManager, so the fresh
 * in-memory store in SetUp also starts each test with the mode off. Tests call BecomeTester before
 * tapping, and Tap moves game time forward before each tap. The last fixture test repeats the
 * sequence through real UI clicks.
 */
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "framework/crypto/ActiveIfCheat.h"
#include "framework/crypto/CheatButton.h"
#include "framework/crypto/DebugBool.h"
#include "framework/crypto/DisableCheatButton.h"
#include "framework/qa/QA.h"
#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/SaveManager.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/ui/UITestDriver.h"

#include <gtest/gtest.h>

using namespace Quorvanel::Common;

namespace {

class CheatModeTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SaveManager::SetSaveSystem(std::make_unique<InMemorySaveSystem>());
        button_ = Engine::SceneObject::Create("Cheat")->AddComponent<CheatButton>();
    }

    void TearDown() override { EngineTest::TearDown(); }

    // Stores the flag before QA::Initialize runs and takes the task's result, so the tester status
    // is settled before the first tap.
    static void BecomeTester(bool tester) {
        SaveManager::SetBool(QA::IS_TESTER_KEY, tester);
        QA::SetIsVersionChecked(true);
        QA::Initialize().Result();
    }

    // Taps with the given gap of game time before each tap; returns the tap (1-based) that turned the
    // mode on, or 0.
    int Tap(int taps, double gapSeconds) {
        for (int i = 1; i <= taps; ++i) {
            // The first gap passes before the first tap, so n taps span n - 1 gaps.
            AdvanceSeconds(gapSeconds);
            button_->RegisterTap();
            if (CheatButton::CheatIsActive()) {
                return i;
            }
        }
        return 0;
    }

    CheatButton* button_ = nullptr;
};

} // namespace

TEST_F(CheatModeTest, PlayersWhoAreNotTestersCannotSwitchItOn) {
    BecomeTester(false);
    // Ten taps span just 0.45 s here, so timing cannot be the reason for the refusal.
    EXPECT_EQ(Tap(20, 0.05), 0);
}

TEST_F(CheatModeTest, TenthTapWithinTwoSecondsSwitchesItOn) {
    BecomeTester(true);
    EXPECT_EQ(Tap(10, 0.2), 10); // nine gaps of 0.2 s: 1.8 s from the first to the tenth
}

TEST_F(CheatModeTest, SlowTapsSlideTheWindowUntilTheLastTenFit) {
    BecomeTester(true);
    EXPECT_EQ(Tap(10, 0.25), 0); // 2.25 s from first to tenth
    // Faster taps replace the slow ones: with k fast taps the window spans (9 - k) * 0.25 + k * 0.1,
    // which is at most 2 s from k = 2 on.
    EXPECT_EQ(Tap(10, 0.1), 2);
}

TEST_F(CheatModeTest, ModeChangesRaiseOneEventAndReachTheStore) {
    int updates = 0;
    const auto cheatButtonCheatIsActiveUpdated =
        CheatButton::CheatIsActiveUpdated().Subscribe([&] { ++updates; });
    // The mode is already off, so setting it off again raises nothing.
    CheatButton::SetCheatIsActive(false);
    EXPECT_EQ(updates, 0);
    CheatButton::SetCheatIsActive(true);
    CheatButton::SetCheatIsActive(true);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(SaveManager::GetBool("cheatIsActive"));
    EXPECT_TRUE(SaveManager::IsDirty());
    // Clearing the store also ends the mode, which shows that no separate copy of the flag stays
    // on.
    SaveManager::DeleteAll();
    EXPECT_FALSE(CheatButton::CheatIsActive());
}

TEST_F(CheatModeTest, CheatOnlyObjectsFollowTheModeAtOnce) {
    auto* debugControl = Engine::SceneObject::Create("ForceComplete");
    debugControl->AddComponent<ActiveIfCheat>();
    EXPECT_FALSE(debugControl->ActiveSelf());
    CheatButton::SetCheatIsActive(true);
    // The object is inactive when the mode changes, so its subscription has to keep working while
    // it is deactivated.
    EXPECT_TRUE(debugControl->ActiveSelf());
    CheatButton::SetCheatIsActive(false);
    EXPECT_FALSE(debugControl->ActiveSelf());

    Engine::SceneObject::DestroyImmediate(debugControl);
    EXPECT_EQ(CheatButton::CheatIsActiveUpdated().SubscriberCount(), 0U);
    // Raises the event once more after the object is gone; a callback left behind would run on a
    // destroyed component.
    CheatButton::SetCheatIsActive(true);
}

TEST_F(CheatModeTest, TesterTapsTheHiddenButtonOnAndTheVisibleOneOff) {
    using Engine::Testing::UITestDriver;
    BecomeTester(true);
    Engine::Screen::SetSize(540, 960);
    Engine::UIFactory::CreateEventSystem();
    auto* root = Engine::UIFactory::CreateRootCanvas("Root");
    auto* hidden = Engine::UIFactory::CreateObject("Cheat", root);
    Engine::UIFactory::AddImage(hidden, Engine::Color::White());
    // A second CheatButton, separate from the fixture's, placed under the canvas so that it can be
    // clicked by path.
    hidden->AddComponent<CheatButton>();
    hidden->GetComponent<Engine::RectTransform>()->SetSizeDelta({100, 100});
    auto* disable = Engine::UIFactory::CreateButton(root, "DisableCheat", "Cheat off", Engine::Color::Red(),
                                                    Engine::Color::White());
    disable->Owner().AddComponent<DisableCheatButton>();
    // Moves this button 300 units away from the 100 by 100 tap area, so the two do not overlap and
    // each click reaches its own target.
    disable->Owner().GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0, 300});
    AdvanceFrames(1);

    // Ten clicks 0.1 s apart span 0.9 s, well inside the window.
    for (int i = 0; i < 10; ++i) {
        AdvanceSeconds(0.1);
        ASSERT_TRUE(UITestDriver::Click("Root/Cheat"));
    }
    EXPECT_TRUE(CheatButton::CheatIsActive());
    ASSERT_TRUE(UITestDriver::Click("Root/DisableCheat"));
    EXPECT_FALSE(CheatButton::CheatIsActive());
}

TEST(DebugBoolTest, IsOffInTheGame) { EXPECT_FALSE(DebugBool::Get("anything")); }
