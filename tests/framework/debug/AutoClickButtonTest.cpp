/*
 * Drives an auto-clicking button and a banner-aware rectangle through simulated time. The fixture
 * builds a canvas with one button, attaches AutoClickButton and records each click it reports, so
 * a test starts the countdown, advances the clock and then reads the recorded list. Remote config
 * and the banner source are static state shared between tests, which is why SetUp sets the first
 * and TearDown clears the second.
 */
#include "framework/debug/AutoClickButton.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ShineEffect.h"
#include "engine/ui/UIFactory.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/debug/AdjustRectForBannerAd.h"
#include "framework/debug/BannerAdInfo.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

using namespace Quorvanel::Common;
using Engine::LogLevel;

namespace {

class AutoClickButtonTest : public Engine::Testing::EngineTest {
protected:
    // One entry per reported click: true when the countdown clicked, false when the player pressed
    // the button.
    std::vector<bool> clicks;
    Engine::Subscription clickedSubscription;
    AutoClickButton* autoClick = nullptr;
    Engine::Button* button = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        // Set before the component exists, so every test starts with automatic clicks allowed.
        SetDisabled(false);
        auto* canvas = Engine::UIFactory::CreateRootCanvas("Canvas");
        button = Engine::UIFactory::CreateButton(canvas, "Next", "Next", Engine::Color::Green(),
                                                 Engine::Color::Black());
        autoClick = button->Owner().AddComponent<AutoClickButton>();
        clickedSubscription =
            autoClick->Clicked().Subscribe([this](bool automatic) { clicks.push_back(automatic); });
        AdvanceFrames(1);
    }
    void TearDown() override {
        // The banner test installs lambdas that capture a local variable by reference, so the
        // source must be dropped before anything can query it again.
        BannerAdInfo::SetSource({});
        EngineTest::TearDown();
    }
    void SetDisabled(bool disabled) {
        RunToCompletion(RemoteConfigManager::RemoteConfig().SetDefaults(
            {{"disableAutoNext", disabled ? "true" : "false"}}));
    }
};

} // namespace

TEST_F(AutoClickButtonTest, ClicksByItselfAfterTheDelayAndTheCountdown) {
    autoClick->StartAutoClick();
    EXPECT_TRUE(Logged(LogLevel::Warning, "No ShineEffect found"));
    // The click falls between 5.4 and 5.6 seconds, which brackets the delay and the countdown
    // together.
    AdvanceSeconds(5.4);
    EXPECT_TRUE(clicks.empty());
    AdvanceSeconds(0.2);
    EXPECT_EQ(clicks, (std::vector<bool>{true}));
}

TEST_F(AutoClickButtonTest, ShineSweepsWhileCountingDown) {
    auto* shine = button->Owner().AddComponent<Engine::ShineEffect>();
    autoClick->StartAutoClick();
    // Four seconds is past the 2.5 second delay but before the click, so the width is caught in
    // mid-sweep; two more seconds bring it to its full 1.0.
    AdvanceSeconds(2.5 + 1.5);
    EXPECT_GT(shine->width, 0.25f);
    EXPECT_LT(shine->width, 1.0f);
    AdvanceSeconds(2);
    EXPECT_FLOAT_EQ(shine->width, 1.0f);
}

TEST_F(AutoClickButtonTest, PlayerClickStopsTheCountdown) {
    autoClick->StartAutoClick();
    AdvanceSeconds(1);
    button->Press();
    AdvanceSeconds(10);
    EXPECT_EQ(clicks, (std::vector<bool>{false}));
    // A player click is final: a later start must not begin a new countdown.
    autoClick->StartAutoClick();
    EXPECT_FALSE(autoClick->IsCountingDown());
}

TEST_F(AutoClickButtonTest, RemoteSwitchAndNonInteractableButtonPreventTheAutomaticClick) {
    SetDisabled(true);
    autoClick->StartAutoClick();
    EXPECT_FALSE(autoClick->IsCountingDown());
    SetDisabled(false);
    autoClick->StartAutoClick();
    // The button is disabled after the countdown was requested, so the state has to be honoured
    // when the click falls due, not just at the start.
    autoClick->SetInteractable(false);
    AdvanceSeconds(6);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(AutoClickButtonTest, BannerAtTheBottomLiftsTheRectangle) {
    auto* panel = Engine::UIFactory::CreateStretched("Panel", button->Owner().Parent());
    auto* adjust = panel->AddComponent<AdjustRectForBannerAd>();
    AdvanceFrames(2);
    float height = 0;
    BannerAdInfo::SetSource(
        {[] { return true; }, [&] { return height; }, [] { return BannerPosition::Bottom; }});
    height = 100;
    // Long enough for the component to notice a new height without being told; the same wait is
    // used for the shrink below.
    AdvanceSeconds(0.6);
    EXPECT_EQ(adjust->CurrentHeight(), 100);
    auto* rect = panel->GetComponent<Engine::RectTransform>();
    EXPECT_GT(rect->OffsetMin().y, 0);
    const float lifted = rect->OffsetMin().y;
    // A shrinking banner must not move the layout back: after 100, a height of 50 leaves both the
    // stored height and the offset unchanged.
    height = 50;
    AdvanceSeconds(0.6);
    EXPECT_EQ(adjust->CurrentHeight(), 100) << "the height only grows";
    EXPECT_EQ(rect->OffsetMin().y, lifted);
}
