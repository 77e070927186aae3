/*
 * Tests a continue button together with a skip component that speeds up the application's time
 * scale when the button is touched. The fixture builds both on one canvas and links them by hand,
 * the skip holding a weak reference to the button. Touches go in through the UI driver, and their
 * effect is read from the global time scale, the button's active state and the label text. Since
 * acceleration and stopping run over time, the waits between touches decide which phase each touch
 * meets.
 */
#include "engine/core/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "framework/widgets/ContinueButton.h"
#include "framework/widgets/SkipButton.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/ui/UITestDriver.h"

#include <gtest/gtest.h>

namespace Quorvanel::Common {
namespace {

using Driver = Engine::Testing::UITestDriver;

class ContinueAndSkipButtonsTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Screen::SetSize(540, 960);
        Engine::UIFactory::CreateEventSystem();
        Engine::SceneObject* canvas = Engine::UIFactory::CreateRootCanvas("Canvas");
        Engine::Button* button = Engine::UIFactory::CreateButton(
            canvas, "Continue", "", Engine::Color::White(), Engine::Color(0, 0, 0, 1), 30);
        // The component is given its label explicitly. The button starts with an empty caption, so
        // any text read later was written by ContinueButton.
        continueButton = button->Owner().AddComponent<ContinueButton>();
        continueButton->text =
            Engine::WeakRef<Engine::Text>(button->Owner().GetComponentInChildren<Engine::Text>(true));
        skip = Engine::UIFactory::CreateObject("Skip", canvas)->AddComponent<SkipButton>();
        skip->continueButton = Engine::WeakRef<ContinueButton>(continueButton);
        // Lets both components start and hook up before a test touches anything.
        AdvanceFrames(2);
    }
    // The time scale belongs to the application, not to the scene, so a test that ends while
    // accelerated would speed up the tests after it.
    void TearDown() override {
        Engine::Application::Instance().SetTimeScale(1);
        EngineTest::TearDown();
    }
    float TimeScale() { return Engine::Application::Instance().TimeScale(); }

    ContinueButton* continueButton = nullptr;
    SkipButton* skip = nullptr;
};

TEST_F(ContinueAndSkipButtonsTest, TheLabelFollowsItsKindAndNoneLeavesIt) {
    EXPECT_EQ(Driver::TextOf("Canvas/Continue"), "Touch to Continue");
    continueButton->LabelType = ContinueButton::LabelTypes::TouchToSkip;
    AdvanceFrames(1);
    EXPECT_EQ(Driver::TextOf("Canvas/Continue"), "Touch to Skip");
    // None means "leave the text alone", not "clear it", so the previous label remains.
    continueButton->LabelType = ContinueButton::LabelTypes::None;
    AdvanceFrames(1);
    EXPECT_EQ(Driver::TextOf("Canvas/Continue"), "Touch to Skip");
}

// Walks one skip through touch, repeated touch, stop, new touch and destruction. The order
// matters, because each step relies on the phase the previous one left.
TEST_F(ContinueAndSkipButtonsTest, TwoTouchesAccelerateOnceAndDestroyingRestoresTheTimeScale) {
    int continues = 0;
    auto counting = continueButton->OnContinue().Subscribe([&](ContinueButton&) { ++continues; });
    ASSERT_TRUE(Driver::Click("Canvas/Continue"));
    AdvanceSeconds(0.3);
    ASSERT_TRUE(Driver::Click("Canvas/Continue")) << "a second touch while accelerating";
    // 0.6 seconds have passed since the first touch but only 0.3 since the second. Reaching the
    // full 8 now shows that the second touch did not restart the ramp.
    AdvanceSeconds(0.3);
    EXPECT_FLOAT_EQ(TimeScale(), 8.0f) << "the first acceleration ran on, not restarted";
    skip->StopSkip(SkipButton::ActionOnStop::AllowReSkip);
    ASSERT_TRUE(Driver::Click("Canvas/Continue")) << "the stop is still tweening: this touch is not a skip";
    AdvanceSeconds(0.8);
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
    EXPECT_TRUE(Driver::IsActive("Canvas/Continue")) << "AllowReSkip keeps the continue button";
    ASSERT_TRUE(Driver::Click("Canvas/Continue"));
    EXPECT_TRUE(skip->IsAccelerating()) << "a later touch accelerates again";
    ASSERT_TRUE(Driver::Click("Canvas/Continue"));
    // Short enough to destroy the skip in the middle of its ramp, with the scale above 1 but no
    // stop requested.
    AdvanceSeconds(0.2);
    EXPECT_GT(TimeScale(), 1.0f);
    // Five clicks were made: two at the start, one during the stop and two after it. Touches the
    // skip ignores are counted as well.
    EXPECT_EQ(continues, 5) << "every touch still reaches the other listeners";
    // No frame runs between the destruction and the check, so the scale has to be reset by the
    // destruction itself and not by a later update.
    Engine::SceneObject::DestroyImmediate(&skip->Owner());
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
}

TEST_F(ContinueAndSkipButtonsTest, StoppingWithDestroyHidesTheContinueButtonAndRemovesTheSkip) {
    ASSERT_TRUE(Driver::Click("Canvas/Continue"));
    AdvanceSeconds(0.6);
    skip->StopSkip(SkipButton::ActionOnStop::Destroy);
    // The button is hidden at once, before any frame runs, while the skip object lives on until
    // its slowdown is over.
    EXPECT_FALSE(Driver::IsActive("Canvas/Continue"));
    AdvanceSeconds(0.8);
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(Driver::Exists("Canvas/Skip"));
}

} // namespace
} // namespace Quorvanel::Common
