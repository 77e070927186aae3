/*
 * Checks the UI manager from end to end: replacing screens, the ways a popup ends its caller's
 * wait, clicks blocked by a popup, misuse messages, and the blurred capture laid over a screen.
 * Tests show a screen through the fixture, start a popup or capture task, and then compare the
 * moment the task completes with what the scene holds. Many of them depend on exact times, such as
 * a closing that is unfinished after 0.1 s but over after 0.4 s.
 */
#include "engine/sdl/SdlOffscreen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenCapture.h"
#include "framework/ui/TransformExtensions.h"
#include "framework/ui/UIAnalyticsHooks.h"
#include "tests/framework/ui/UIFixture.h"
#include "tests/support/ui/PhoneFrame.h"

#include <gtest/gtest.h>

namespace Quorvanel::Common::Testing {
namespace {

class UIManagerTest : public UIFixture {
protected:
    void TearDown() override {
        // The hooks are shared by all tests, and the lambdas stored in them refer to local
        // variables of one test. They are cleared before the base teardown so that no later call
        // writes to variables that are gone.
        UIAnalyticsHooks::TrackScreenView = nullptr;
        UIAnalyticsHooks::TrackPopupOpen = nullptr;
        UIFixture::TearDown();
    }
};

TEST_F(UIManagerTest, FirstScreenSkipsTheCloseStepAndTheInitialClosedReportKeepsIt) {
    int closed = 0, opened = 0;
    std::string viewed;
    const auto uIManagerScreenClosed = UIManager::ScreenClosed().Subscribe([&](BaseScreen*) { ++closed; });
    const auto uIManagerScreenOpened = UIManager::ScreenOpened().Subscribe([&](BaseScreen*) { ++opened; });
    UIAnalyticsHooks::TrackScreenView = [&](const std::string& c, const std::optional<std::string>&) {
        viewed = c;
    };
    auto* screen = ShowScreen<TestScreen>("TestScreen");
    ASSERT_NE(screen, nullptr);
    // There was no screen before this one, so nothing is closed and the count stays at 0.
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(viewed, "TestScreen");
    EXPECT_EQ(screen->initialized, 1);
    AdvanceSeconds(1.0);
    EXPECT_TRUE(Driver::Exists("UIManager/TestScreen")); // not destroyed by its first Closed report
    EXPECT_EQ(UIManager::GetScreen<TestScreen>(), screen);
    OtherScreen* other = nullptr;
    // The requested type comes from the pointer passed in. The current screen is a TestScreen, so
    // TryGetScreen answers false where GetScreen throws.
    EXPECT_FALSE(UIManager::TryGetScreen(other));
    EXPECT_THROW(UIManager::GetScreen<OtherScreen>(), Engine::InvalidOperationException);
}

TEST_F(UIManagerTest, ReplacingTheScreenClosesAndDestroysTheOldAndKeepsPopupsAbove) {
    auto* first = ShowScreen<TestScreen>("TestScreen");
    // The weak reference shows whether the old screen is destroyed without following a pointer
    // that may no longer be valid.
    Engine::WeakRef<TestScreen> firstRef(first);
    auto* popup = UIManager::AddPopup<TestPopup>("TestPopup");
    // The popup stays open for the rest of the test, so nobody waits for its task.
    popup->OpenAndWaitClose().Forget();
    auto task = UIManager::SetScreen<OtherScreen>("OtherScreen");
    auto* other = RunToCompletion(task);
    AdvanceSeconds(0.5);
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(UIManager::CurrentScreen(), other);
    // The popup existed before the new screen. The screen must therefore be placed at sibling
    // index 0, or it would lie over the popup.
    EXPECT_EQ(other->Owner().SiblingIndex(), 0u);
    EXPECT_GT(popup->Owner().SiblingIndex(), other->Owner().SiblingIndex());
    EXPECT_TRUE(Logged(Engine::LogLevel::Info,
                       "BaseScreen.OnCurrentStateUpdated() destroying the screen: TestScreen"));
}

TEST_F(UIManagerTest, PopupWaitModes) {
    ShowScreen<TestScreen>("TestScreen");
    std::string opened;
    UIAnalyticsHooks::TrackPopupOpen = [&](const std::string& c, const std::optional<std::string>&) {
        opened = c;
    };

    auto* closingPopup = UIManager::AddPopup<TestPopup>("TestPopup");
    auto closingWait = closingPopup->OpenAndWaitClose();
    AdvanceSeconds(0.5);
    EXPECT_EQ(opened, "TestPopup");
    // With the default mode, WAIT_UNTIL_CLOSING, one frame after Close is enough to release the
    // caller, while the popup is still there playing its animation.
    closingPopup->Close();
    AdvanceFrames(1);
    EXPECT_TRUE(closingWait.IsCompleted()); // as soon as closing starts
    EXPECT_TRUE(Driver::Exists("UIManager/TestPopup"));

    // The first popup gets time to finish closing before another with the same name is added.
    AdvanceSeconds(0.5);
    auto* closedPopup = UIManager::AddPopup<TestPopup>("TestPopup");
    closedPopup->mode = BasePopup::PopupWaitMode::WAIT_UNTIL_CLOSED;
    auto closedWait = closedPopup->OpenAndWaitClose();
    AdvanceSeconds(0.5);
    closedPopup->Close();
    // With WAIT_UNTIL_CLOSED the task is pending 0.1 s after Close and complete after 0.4 s, when
    // the closing animation is over.
    AdvanceSeconds(0.1);
    EXPECT_FALSE(closedWait.IsCompleted());
    AdvanceSeconds(0.3);
    EXPECT_TRUE(closedWait.IsCompleted());

    auto* manual = UIManager::AddPopup<TestPopup>("TestPopup");
    manual->mode = BasePopup::PopupWaitMode::WAIT_MANUAL;
    auto manualWait = manual->OpenAndWaitClose();
    AdvanceSeconds(0.5);
    // In manual mode the time passed does not end the wait; TrySetWaitCompleted does. Its first
    // call answers true and a second one false, as the wait is already over.
    EXPECT_FALSE(manualWait.IsCompleted());
    EXPECT_TRUE(manual->TrySetWaitCompleted());
    EXPECT_FALSE(manual->TrySetWaitCompleted());
    EXPECT_TRUE(manualWait.Result());
}

TEST_F(UIManagerTest, CloseAllPopupsEndsEveryWaitWithoutAnimation) {
    ShowScreen<TestScreen>("TestScreen");
    auto* closing = UIManager::AddPopup<TestPopup>("TestPopup");
    auto* closed = UIManager::AddPopup<TestPopup>("TestPopup");
    closed->mode = BasePopup::PopupWaitMode::WAIT_UNTIL_CLOSED;
    auto closingWait = closing->OpenAndWaitClose();
    auto closedWait = closed->OpenAndWaitClose();
    AdvanceSeconds(0.5);
    UIManager::CloseAllPopups();
    // Two frames are far less than the closing animation needs, so the popups can be gone by then
    // just because the animation is skipped.
    AdvanceFrames(2);
    EXPECT_TRUE(closedWait.IsCompleted());
    EXPECT_TRUE(closingWait.IsCompleted()); // it never reports Closing, yet its caller is released
    EXPECT_FALSE(Driver::Exists("UIManager/TestPopup"));
}

TEST_F(UIManagerTest, AClickUnderAnOpenPopupsBlockerDoesNothing) {
    ShowScreen<TestScreen>("TestScreen");
    int plays = 0, oks = 0;
    // The first click, without a popup, proves that the button works. Otherwise the unchanged
    // count later on would prove nothing.
    const auto buttonClick =
        Driver::Get("UIManager/TestScreen/Play").GetComponent<Engine::Button>()->OnClick().Subscribe([&] {
            ++plays;
        });
    Driver::Click("UIManager/TestScreen/Play");
    EXPECT_EQ(plays, 1);
    auto* popup = UIManager::AddPopup<TestPopup>("TestPopup");
    popup->OpenAndWaitClose().Forget();
    AdvanceSeconds(0.5);
    const auto buttonClick2 =
        Driver::Get("UIManager/TestPopup/Ok").GetComponent<Engine::Button>()->OnClick().Subscribe([&] {
            ++oks;
        });
    // The same click now lands on the popup's full-screen image, so plays stays at 1.
    Driver::Click("UIManager/TestScreen/Play");
    EXPECT_EQ(plays, 1);
    Driver::Click("UIManager/TestPopup/Ok");
    EXPECT_EQ(oks, 1);
}

TEST_F(UIManagerTest, MisuseMessages) {
    // The fixture has initialized the manager, so it is reset here to reach the state in which
    // AddPopup is refused.
    UIManager::ResetForTests();
    try {
        UIManager::AddPopup<TestPopup>("TestPopup");
        FAIL();
    } catch (const Engine::InvalidOperationException& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot use method AddPopup until UIManager has been initialized. Action: call Initialize "
                  "method before using AddPopup");
    }
    UIManager::Initialize();
    // A second Initialize does not throw; it logs a warning and the manager stays usable.
    UIManager::Initialize();
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "You are trying to initialize UIManager twice."));
    // An unknown template gives a faulted task, not an exception from the call itself. No screen
    // is set by it, which is why GetScreen reports that the screen is not set.
    auto failing = UIManager::SetScreen<TestScreen>("Missing/Screen");
    EXPECT_TRUE(failing.IsFaulted());
    try {
        UIManager::GetScreen<TestScreen>();
        FAIL();
    } catch (const Engine::InvalidOperationException& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Screen is not set. Action: ensure you use SetScreen before using GetScreen");
    }
}

TEST_F(UIManagerTest, CaptureWithNothingToDisableWarnsAndCompletes) {
    auto* screen = ShowScreen<TestScreen>("TestScreen");
    // The list disabledOnCapture is empty here, so Capture returns a finished task and makes no
    // Capture object.
    EXPECT_TRUE(screen->Capture(true, true).IsCompleted());
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "No object to disable on capture, will not capture."));
    EXPECT_FALSE(Driver::Exists("UIManager/TestScreen/Capture"));
}

// The capture lies over the screen as it was drawn: an eighth of its size, blurred, darkened by three
// quarters and faded in; then what it hides is switched off. Kept as capture_blurred.png with
// ZOLTO_SCREENSHOT_DIR, for a look.
TEST_F(UIManagerTest, ACaptureLaysTheScreenBlurredAndDarkenedOverIt) {
    Engine::SdlOffscreen::InstallAsScreenReader();
    auto* screen = ShowScreen<TestScreen>("TestScreen");
    AdvanceSeconds(1);
    Engine::SceneObject* left = Engine::UIFactory::CreateStretched("RedHalf", &screen->Owner());
    // The anchors cover the left half, 270 of 540 pixels. The right half keeps the screen's white
    // image, which gives one sharp border to look at.
    left->GetComponent<Engine::RectTransform>()->SetAnchors({0, 0}, {0.5f, 1});
    Engine::UIFactory::AddImage(left, Engine::Color::Red());
    // Capture needs at least one object to disable; with an empty list it would warn and do
    // nothing.
    screen->disabledOnCapture.push_back(&Driver::Get("UIManager/TestScreen/Play"));

    auto captured = screen->Capture(true, true);
    // The picture is taken at the end of a frame, so the texture is read after two frames, early
    // in the fade.
    AdvanceFrames(2);
    const auto& texture = screen->CaptureTexture();
    ASSERT_NE(texture, nullptr);
    // Integer division gives 540 / 8 = 67 and 960 / 8 = 120.
    EXPECT_EQ(texture->Width(), 540 / 8);
    EXPECT_EQ(texture->Height(), 960 / 8);
    const Engine::Color red = texture->GetPixel(5, 20), white = texture->GetPixel(60, 20);
    // The colour border at 270 falls at 270 / 8 = 33.75, inside texture column 33. Red has green 0
    // and white has green 1, so a blurred pixel there lies clearly between them.
    const Engine::Color edge = texture->GetPixel(33, 20);
    EXPECT_GT(red.r, 0.95f);
    EXPECT_LT(red.g, 0.05f);
    EXPECT_GT(white.g, 0.95f);
    EXPECT_GT(edge.g, 0.15f) << "the blur spreads the halves into each other";
    EXPECT_LT(edge.g, 0.85f);
    EXPECT_FALSE(captured.IsCompleted()) << "the capture fades in over a quarter of a second";
    EXPECT_TRUE(Driver::IsActive("UIManager/TestScreen/Play"));

    // The 0.3 s covers the quarter second of the fade. The Play button is switched off when the
    // fade is over and not before.
    AdvanceSeconds(0.3);
    EXPECT_TRUE(captured.IsCompleted());
    EXPECT_FALSE(Driver::IsActive("UIManager/TestScreen/Play"));
    const auto frame = ZoltoTest::DrawPhoneFrame("capture_blurred");
    const Engine::Color darkRed = frame->PixelAt(40, 700), darkWhite = frame->PixelAt(500, 700);
    // Darkening by three quarters leaves 1 * 0.25 = 0.25 of a full channel. The texture read above
    // still had full brightness, so the darkening belongs to how it is drawn.
    EXPECT_NEAR(darkRed.r, 0.25f, 0.05f);
    EXPECT_LT(darkRed.g, 0.05f);
    EXPECT_NEAR(darkWhite.g, 0.25f, 0.05f);
    // On a frame 540 wide, one texture column covers 540 / 67, about 8.06 pixels. 259 and 265 both
    // fall in column 32 (32.1 and 32.9), so without smoothing their colours would be equal.
    EXPECT_NE(frame->PixelAt(259, 700).g, frame->PixelAt(265, 700).g)
        << "the small capture is stretched smoothly, not in blocks of eight pixels";
    // The reader is shared by the whole program, so it is removed before other tests run.
    Engine::ScreenCapture::InstallReader(nullptr);
}

TEST_F(UIManagerTest, ComponentsNoDeeperThanAndPaths) {
    auto* screen = ShowScreen<TestScreen>("TestScreen");
    // The screen object has an image of its own. Passing false leaves it out, so depth 1 finds
    // just the one on Play.
    const auto direct =
        TransformExtensions::GetComponentsInChildrenNoDeeperThan<Engine::Image>(screen->Owner(), 1, false);
    ASSERT_EQ(direct.size(), 1u); // the Play button's image, not its label's own children
    EXPECT_EQ(direct[0]->Owner().Name(), "Play");
    // Depth 0 looks at no children, and true includes the object itself, which leaves the screen's
    // own image.
    EXPECT_EQ(
        TransformExtensions::GetComponentsInChildrenNoDeeperThan<Engine::Image>(screen->Owner(), 0, true)
            .size(),
        1u);
    // GetPath starts with a slash, unlike the paths given to Driver.
    EXPECT_EQ(TransformExtensions::GetPath(Driver::Get("UIManager/TestScreen/Play")),
              "/UIManager/TestScreen/Play");
}

TEST_F(UIManagerTest, SecondCaptureWarnsAndCompletes) {
    auto* screen = ShowScreen<TestScreen>("TestScreen");
    screen->disabledOnCapture.push_back(&Driver::Get("UIManager/TestScreen/Play"));
    auto first = screen->Capture(true, true);
    EXPECT_FALSE(first.IsCompleted()) << "the capture waits for the end of the frame";
    // The second call comes while the first is still pending. It returns a finished task, so its
    // caller must not take this to mean that the capture is visible; the first call goes on
    // undisturbed.
    auto second = screen->Capture(true, true);
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "Already captured, will not capture again."));
    EXPECT_TRUE(second.IsCompleted());
    AdvanceSeconds(0.5);
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_FALSE(Driver::IsActive("UIManager/TestScreen/Play"));
    EXPECT_TRUE(Driver::Exists("UIManager/TestScreen/Capture"));
}

// Whoever waits for the capture (the end of a match) goes on when the screen goes away mid-fade.
TEST_F(UIManagerTest, ACaptureCompletesWhenItsScreenGoesAwayDuringItsFade) {
    auto* screen = ShowScreen<TestScreen>("TestScreen");
    screen->disabledOnCapture.push_back(&Driver::Get("UIManager/TestScreen/Play"));
    auto captured = screen->Capture(true, true);
    // After two frames the Capture object exists but the fade is not over. The two assertions make
    // sure that the screen is destroyed in exactly this phase.
    AdvanceFrames(2);
    ASSERT_TRUE(Driver::Exists("UIManager/TestScreen/Capture"));
    ASSERT_FALSE(captured.IsCompleted());
    Engine::SceneObject::Destroy(&screen->Owner());
    AdvanceFrames(2);
    EXPECT_TRUE(captured.IsCompleted());
    // The task ends with true and not with an error, even though the fade was cut short.
    EXPECT_TRUE(captured.Result());
}

} // namespace
} // namespace Quorvanel::Common::Testing
