/*
 * Checks how screens and popups move between open and closed through an animator. Open and Close
 * set a target, the current state follows later as the animation reports it, and callbacks wait
 * for the matching report. Input is locked when a popup starts to close and unlocked by reports,
 * so the tests advance time in small steps to look at the states in between.
 */
#include "engine/ui/EventSystem.h"
#include "tests/framework/ui/UIFixture.h"

#include <gtest/gtest.h>

namespace Quorvanel::Common::Testing {
namespace {

class AnimatedUIElementTest : public UIFixture {};

// Adds nothing of its own, so the last test sees the behaviour of the base element alone.
struct PlainElement : AnimatedUIElement {};

TEST_F(AnimatedUIElementTest, OpenWithCallbackWhenOpenedRunsAtOnceElseWaitsForTheReport) {
    auto* screen = ShowScreen<TestScreen>("TestScreen");
    ASSERT_EQ(screen->CurrentState(), UIState::Opened);
    int runs = 0;
    screen->Open([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    screen->Close([&] { ++runs; }); // queued until Closed
    // Long enough to reach Closing but not Closed, which leaves the screen in mid-animation for
    // the next Open.
    AdvanceFrames(2);
    EXPECT_EQ(screen->CurrentState(), UIState::Closing);
    screen->Open([&] { runs += 10; }); // asked while closing: waits for the next Opened
    EXPECT_EQ(runs, 1);
    AdvanceSeconds(0.5);
    EXPECT_EQ(screen->CurrentState(), UIState::Opened);
    // 1 from the first Open plus 10 from the second. The callback given to Close has not run, or
    // the sum would be 12.
    EXPECT_EQ(runs, 11);
    EXPECT_EQ(Driver::AnimatorInt("UIManager/TestScreen", "TargetedState"), 1);
}

TEST_F(AnimatedUIElementTest, InputLockFollowsClosingAndOpenedReports) {
    auto* events = Engine::EventSystem::Current();
    auto* screen = ShowScreen<TestScreen>("TestScreen");
    EXPECT_TRUE(events->Enabled());
    auto* popup = UIManager::AddPopup<TestPopup>("TestPopup");
    // The result is not awaited; the test moves time forward itself.
    popup->OpenAndWaitClose().Forget();
    AdvanceSeconds(0.5);
    EXPECT_TRUE(events->Enabled());
    popup->Close();
    EXPECT_FALSE(events->Enabled()); // targeting Closed locks input
    AdvanceFrames(2);
    EXPECT_FALSE(events->Enabled()); // still closing
    screen->Open();                  // a report of Opened elsewhere unlocks, last change wins
    // The report is made directly, with no frame run in between, so the popup is still closing
    // when input unlocks.
    screen->SetCurrentState(UIState::Opened);
    EXPECT_TRUE(events->Enabled());
    AdvanceSeconds(0.5);
    EXPECT_TRUE(events->Enabled()); // the popup reported Closed
}

TEST_F(AnimatedUIElementTest, AFailingQueuedCallbackIsLoggedAndTheOthersAndTheHookStillRun) {
    auto* screen = ShowScreen<TestScreen>("TestScreen");
    auto* popup = UIManager::AddPopup<TestPopup>("TestPopup");
    popup->OpenAndWaitClose().Forget();
    AdvanceSeconds(0.5);
    bool later = false;
    popup->Close([] { throw std::runtime_error("callback broke"); });
    // Queued behind the callback that throws, for the same Closed report, to show that the failure
    // does not stop the rest of the queue.
    popup->Close([&] { later = true; });
    AdvanceSeconds(0.5);
    EXPECT_TRUE(later);
    EXPECT_TRUE(Logged(Engine::LogLevel::Exception, "callback broke"));
    EXPECT_TRUE(Engine::EventSystem::Current()->Enabled()); // OnClosed ran and unlocked input
    (void)screen;
}

TEST_F(AnimatedUIElementTest, ElementWithoutCanvasOrRaycasterReportsNormally) {
    auto* object = Engine::UIFactory::CreateObject("Bare", &UIManager::Root()->Owner());
    object->SetActive(false);
    object->AddComponent<Engine::Animator>()->SetController(UIElementAnimations::Screen());
    auto* element = object->AddComponent<PlainElement>();
    // Switched on only once the animator has its controller and the element is in place.
    object->SetActive(true);
    element->Open();
    AdvanceSeconds(0.5);
    EXPECT_EQ(element->CurrentState(), UIState::Opened);
}

} // namespace
} // namespace Quorvanel::Common::Testing
