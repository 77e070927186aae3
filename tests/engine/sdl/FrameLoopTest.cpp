/*
 * Tests how long the frame loop sleeps after each frame. A table and a generated property check
 * the bare calculation in FramePacing, from the facts of one frame to a wait in seconds. The
 * fixture then steps a FrameLoop that has no window and whose sleep function notes each wait and
 * answers whether input came. The last test opens a real window and uses threads to show that its
 * event wait ends early.
 */
#include "engine/sdl/FrameLoop.h"

#include "engine/core/Application.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/sdl/FramePacing.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

namespace Engine {
namespace {

constexpr double PERIOD = 1.0 / 60.0;
constexpr int SLOW_RATE = 30; // frames of the loop's tests: slow enough for a sanitized build's frames
constexpr double LOOP_PERIOD = 1.0 / SLOW_RATE;
constexpr double TICK = FramePacing::IdleTickSeconds;
// Means that no timer is pending. The wait must still come out finite, which the property below
// checks.
constexpr double NEVER = std::numeric_limits<double>::infinity();

struct PacingCase {
    const char* what;
    FrameFacts facts;
    double wait;
};

class FramePacingTest : public ::testing::TestWithParam<PacingCase> {};

TEST_P(FramePacingTest, WaitsAtTheFrameRateWhileAnythingMovesElseUntilDueOrTheIdleTick) {
    const PacingCase& c = GetParam();
    EXPECT_NEAR(FramePacing::WaitAfter(c.facts), c.wait, 1e-12) << c.what;
}

// The inner braces give, in order, the frame period, the time the frame took, input, a new
// picture, the number of playing tweens and the seconds until the next timer. The time taken comes
// off the wait: 0.04 - 0.002 = 0.038. A frame of 0.05 s has overrun its period of 1/60 s, and its
// wait is held at 0 instead of going negative.
INSTANTIATE_TEST_SUITE_P(
    Cases, FramePacingTest,
    ::testing::Values(
        PacingCase{
            "at rest, nothing due: the idle tick", {PERIOD, 0.002, false, false, 0, NEVER}, TICK - 0.002},
        PacingCase{"at rest, a delay due in 40 ms", {PERIOD, 0.002, false, false, 0, 0.04}, 0.038},
        PacingCase{"a timer due within the frame: the frame rate",
                   {PERIOD, 0.002, false, false, 0, 0.01},
                   PERIOD - 0.002},
        PacingCase{"input", {PERIOD, 0.002, true, false, 0, NEVER}, PERIOD - 0.002},
        PacingCase{"a new picture", {PERIOD, 0.002, false, true, 0, NEVER}, PERIOD - 0.002},
        PacingCase{"a tween", {PERIOD, 0.002, false, false, 1, NEVER}, PERIOD - 0.002},
        PacingCase{"posted work or a frame wait", {PERIOD, 0.002, false, false, 0, 0.0}, PERIOD - 0.002},
        PacingCase{"a frame that ran late", {PERIOD, 0.05, false, true, 0, NEVER}, 0.0},
        PacingCase{"a target rate slower than the tick", {0.25, 0.0, false, false, 0, NEVER}, 0.25}));

// Whatever a frame saw, the wait is a number between 0 and the longer of the tick and the period, and
// at rest it never outlasts the next due timer.
RC_GTEST_PROP(FramePacingProperty, TheWaitIsBoundedAndNeverSleepsPastADueTimer,
              (bool input, bool changed, bool tweening)) {
    FrameFacts facts;
    facts.framePeriod = *rc::gen::element(1.0 / 240, 1.0 / 60, 1.0 / 30, 0.2);
    // Goes up to just under 0.1 s, which is longer than three of the four periods, so frames that
    // ran late are generated as well.
    facts.elapsed = *rc::gen::map(rc::gen::inRange(0, 100000), [](int us) { return us / 1e6; });
    facts.inputArrived = input;
    facts.drawChanged = changed;
    facts.playingTweens = tweening ? 1 : 0;
    facts.secondsUntilDue = *rc::gen::oneOf(
        rc::gen::just(NEVER), rc::gen::map(rc::gen::inRange(0, 2000000), [](int us) { return us / 1e6; }));
    const double wait = FramePacing::WaitAfter(facts);
    RC_ASSERT(std::isfinite(wait));
    RC_ASSERT(wait >= 0.0);
    RC_ASSERT(wait <= std::max(TICK, facts.framePeriod) + 1e-12);
    // At rest, with a period of 1/30 s, 0.01 s elapsed and a timer due in 0.05 s, the wait may be
    // at most 0.05 - 0.01 = 0.04 s.
    if (FramePacing::IsAtRest(facts))
        RC_ASSERT(wait <= std::max(facts.secondsUntilDue, facts.framePeriod) - facts.elapsed + 1e-12);
    else
        RC_ASSERT(wait <= facts.framePeriod + 1e-12);
}

// The loop headless, with its sleeps recorded instead of slept.
class FrameLoopTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(540, 960);
        App().SetTargetFrameRate(SLOW_RATE);
        label = UIFactory::AddText(UIFactory::CreateRootCanvas("Root"), "Label", "Ready", 40, Color::White());
    }
    // Runs one frame and returns the newest wait on record, or 0 if the sleep function has not
    // been called yet.
    double StepAndWait() {
        loop.Step();
        return waits.empty() ? 0.0 : waits.back();
    }

    Text* label = nullptr;
    std::vector<double> waits;
    bool inputDuringWait = false;
    std::vector<bool> atRest;
    // Declared after the members that its sleep function uses through this. Members are destroyed
    // in reverse order, so the loop goes before the vectors it writes to.
    FrameLoop loop{nullptr, [this](double seconds, bool rest) {
                       waits.push_back(seconds);
                       atRest.push_back(rest);
                       return inputDuringWait;
                   }};
};

TEST_F(FrameLoopTest, DrawsOnlyANewPictureAndSleepsAtRestUntilATimerIsDue) {
    EXPECT_LE(StepAndWait(), LOOP_PERIOD) << "the first picture";
    EXPECT_FALSE(atRest.back());
    EXPECT_GT(StepAndWait(), LOOP_PERIOD) << "the same picture: at rest";
    EXPECT_LE(waits.back(), TICK);
    EXPECT_TRUE(atRest.back()) << "a sleep that input and posted work end";
    EXPECT_EQ(loop.FramesDrawn(), 1);

    // 0.05 s is longer than the loop's period of about 0.033 s, so a wait between the two shows a
    // sleep at rest that still ends in time for the delay.
    App().ScheduleAfter(TimeKind::Unscaled, 0.05, [] {});
    const double untilDelay = StepAndWait();
    EXPECT_GT(untilDelay, LOOP_PERIOD);
    EXPECT_LE(untilDelay, 0.05) << "wakes for the delay";

    label->SetText("Go");
    EXPECT_LE(StepAndWait(), LOOP_PERIOD);
    EXPECT_EQ(loop.FramesDrawn(), 2) << "the changed text is drawn";
    // Four steps ran, but only the first and the last had a new picture to draw.
    EXPECT_EQ(loop.FramesRun(), 4);
}

TEST_F(FrameLoopTest, ATweenOrInputKeepsTheFrameRate) {
    StepAndWait();
    float value = 0;
    auto tween = Tweens::To<float>([&] { return value; }, [&](const float& v) { value = v; }, 1.0f, 5.0f);
    EXPECT_LE(StepAndWait(), LOOP_PERIOD) << "a tween plays";
    tween->Kill();
    EXPECT_GT(StepAndWait(), LOOP_PERIOD);
    // The flag is raised for one sleep only. The step after it sees that input and keeps the frame
    // rate, while its own sleep reports none, so the step after that rests again.
    inputDuringWait = true;
    StepAndWait();
    inputDuringWait = false;
    EXPECT_LE(StepAndWait(), LOOP_PERIOD) << "input came during the last sleep";
    EXPECT_GT(StepAndWait(), LOOP_PERIOD);
}

// In a window the sleep at rest is SDL's event wait: a tap ends it, and so does work a worker posts.
TEST_F(FrameLoopTest, TheWindowsSleepEndsOnInputOrWhenAWorkerPosts) {
    SdlWindow window;
    if (!window.Open("FrameLoopTest", 540, 960, true))
        GTEST_SKIP() << "no window: " << window.Error();
    FrameLoop windowed(&window);
    windowed.Step();
    const auto start = std::chrono::steady_clock::now();
    std::thread worker([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        MainThreadQueue::Post([] {});
    });
    // EXPECT and not ASSERT, because an early return would destroy a thread that is not yet
    // joined, and that terminates the program.
    EXPECT_FALSE(window.WaitEvents(30.0)) << "a post is no input";
    worker.join();
    // Lets a frame pass between the two waits, so that the work posted for the first is not left
    // over to end the second.
    AdvanceFrames(1);
    std::thread finger([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        SDL_Event tap{};
        tap.type = SDL_MOUSEBUTTONDOWN;
        tap.button.button = SDL_BUTTON_LEFT;
        SDL_PushEvent(&tap);
    });
    EXPECT_TRUE(window.WaitEvents(30.0));
    finger.join();
    // The limit is below a single wait of 30 s, so the check fails if either wait runs to its end,
    // yet leaves ample room for a slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20))
        << "neither waited its 30 s";
}

} // namespace
} // namespace Engine
