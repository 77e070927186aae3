/*
 * Drives the engine's frame loop by hand and checks what one frame does and in which order, how
 * the clocks and timers move, and how quit, pause and failures are reported. Tests subscribe to
 * frame events or post to the main-thread queue, advance simulated frames, then read flags, clocks
 * or the captured log. The later tests cover random draws and exception helpers; the random ones
 * share one global generator, so they reseed wherever the sequence matters.
 */
#include "engine/core/Application.h"

#include "engine/core/Event.h"
#include "engine/core/Exceptions.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace Engine {
namespace {

class ApplicationTest : public Testing::EngineTest {};

TEST_F(ApplicationTest, QueueDrainsAfterUpdateAndBeforeLateUpdate) {
    std::vector<std::string> order;
    const auto update = App().OnUpdate().Subscribe([&] {
        order.push_back("update");
        // Posted from inside an update handler, so it runs in the queue drain of this same frame,
        // not the next one.
        MainThreadQueue::Post([&] {
            order.push_back("posted");
            // Work posted by work that is being drained joins the same drain: it still lands
            // before "late".
            MainThreadQueue::Post([&] { order.push_back("posted while draining"); });
        });
    });
    const auto late = App().OnLateUpdate().Subscribe([&] { order.push_back("late"); });
    const auto end = App().OnEndOfFrame().Subscribe([&] { order.push_back("end"); });
    AdvanceFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"update", "posted", "posted while draining", "late", "end"}));
}

TEST_F(ApplicationTest, ClocksAdvanceScaledAndUnscaled) {
    App().SetTimeScale(2.0f);
    // Three steps of 0.1 s at scale 2 give 3 * 0.1 * 2 = 0.6 s of game time, while the unscaled
    // and realtime clocks show 0.3 s. The deltas describe the last frame alone: 0.2 and 0.1.
    App().AdvanceFrames(3, 0.1);
    EXPECT_EQ(App().FrameCount(), 3);
    EXPECT_NEAR(App().Time(), 0.6, 1e-9);
    EXPECT_NEAR(App().UnscaledTime(), 0.3, 1e-9);
    EXPECT_NEAR(App().RealtimeSinceStartup(), 0.3, 1e-9);
    EXPECT_NEAR(App().DeltaTime(), 0.2, 1e-9);
    EXPECT_NEAR(App().UnscaledDeltaTime(), 0.1, 1e-9);

    // The reset also restores the time scale to 1, so a scale set by one test cannot leak into the
    // next.
    Application::ResetForTests();
    EXPECT_EQ(App().FrameCount(), 0);
    EXPECT_EQ(App().Time(), 0.0);
    EXPECT_EQ(App().TimeScale(), 1.0f);
}

TEST_F(ApplicationTest, RunUntilStopsWhenDoneOrOutOfTime) {
    // The condition is tested between frames, so the run ends with the counter at exactly 10.
    EXPECT_TRUE(App().RunUntil([&] { return App().FrameCount() == 10; }));
    // A condition that never holds runs out its budget of 1.0 s, which is 60 frames of 1/60 s.
    // With the 10 frames before, that makes 70.
    EXPECT_FALSE(App().RunUntil([] { return false; }, 1.0));
    EXPECT_EQ(App().FrameCount(), 70);
}

TEST_F(ApplicationTest, QuitIsRaisedOnceAndPauseFocusCarryTheirFlag) {
    int quits = 0;
    std::vector<bool> pauses;
    const auto quit = App().OnQuit().Subscribe([&] { ++quits; });
    const auto pause = App().OnPause().Subscribe([&](bool paused) { pauses.push_back(paused); });
    // No frame is advanced in this test: pause and quit handlers run inside the notifying call
    // itself.
    App().NotifyPause(true);
    App().NotifyPause(false);
    App().Quit();
    App().Quit();
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(App().QuitRequested());
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
}

TEST_F(ApplicationTest, FailingPostedWorkOrHandlerIsLoggedAndTheFrameGoesOn) {
    bool ranAfter = false;
    bool handlerAfter = false;
    MainThreadQueue::Post([] { throw InvalidOperationException("posted failure"); });
    // Queued behind the throwing item, so it shows that one failure does not abandon the rest of
    // the drain.
    MainThreadQueue::Post([&] { ranAfter = true; });
    const auto failing =
        App().OnUpdate().Subscribe([] { throw InvalidOperationException("handler failure"); });
    const auto after = App().OnUpdate().Subscribe([&] { handlerAfter = true; });
    AdvanceFrames(1);
    EXPECT_TRUE(ranAfter);
    EXPECT_TRUE(handlerAfter);
    EXPECT_TRUE(Logged(LogLevel::Exception, "posted failure"));
    EXPECT_TRUE(Logged(LogLevel::Exception, "handler failure"));
}

TEST_F(ApplicationTest, SecondsUntilDueIsWhatALoopAtRestMaySleep) {
    EXPECT_EQ(App().SecondsUntilDue(), std::numeric_limits<double>::infinity()) << "nothing to wait for";
    App().ScheduleAfter(TimeKind::Unscaled, 2.0, [] {});
    App().SetTimeScale(0.5f);
    const auto scaled = App().ScheduleAfter(TimeKind::Scaled, 0.5, [] {});
    // A quarter second at half speed moves game time by 0.125 s. The scaled timer has 0.375 s of
    // game time left, which takes 0.375 / 0.5 = 0.75 s of real time and is nearer than the 1.75 s
    // left on the unscaled timer.
    AdvanceSeconds(0.25);
    EXPECT_NEAR(App().SecondsUntilDue(), 0.75, 1e-9) << "0.375 s of game time at half speed";
    App().SetTimeScale(0.0f);
    EXPECT_NEAR(App().SecondsUntilDue(), 1.75, 1e-9) << "game time stands still: the unscaled timer";
    // Removed while time stands still, so that only the unscaled timer remains for the checks
    // below.
    App().CancelTimer(scaled);
    App().ScheduleNextFrame([] {});
    EXPECT_EQ(App().SecondsUntilDue(), 0.0) << "a wait for the next frame";
    AdvanceFrames(1);
    MainThreadQueue::Post([] {});
    EXPECT_EQ(App().SecondsUntilDue(), 0.0) << "posted work";
    AdvanceFrames(1);
    // The two frames advanced since the 1.75 s reading took 1/60 s each.
    EXPECT_NEAR(App().SecondsUntilDue(), 1.75 - 2.0 / 60, 1e-9);
}

TEST_F(ApplicationTest, WaitingForWorkEndsWhenAnotherThreadPosts) {
    // With an empty queue the wait times out and reports false.
    EXPECT_FALSE(MainThreadQueue::WaitForWork(std::chrono::milliseconds(1)));
    std::thread worker([] { MainThreadQueue::Post([] {}); });
    // The 30 s is only an upper bound: the post wakes the wait, or is already queued when the wait
    // begins. Both orders give true.
    EXPECT_TRUE(MainThreadQueue::WaitForWork(std::chrono::seconds(30)));
    worker.join();
    // Drains the item the worker posted, which waiting alone does not run.
    AdvanceFrames(1);
}

TEST_F(ApplicationTest, FrameCannotRunInsideAFrame) {
    // The nested call throws, and the handler's exception is logged like any other. The outer
    // frame still completes, so the count is 1 and not 2.
    const auto nested = App().OnUpdate().Subscribe([&] { App().AdvanceFrames(1); });
    AdvanceFrames(1);
    EXPECT_EQ(App().FrameCount(), 1);
    EXPECT_TRUE(Logged(LogLevel::Exception, "inside a frame"));
}

class RandomTest : public Testing::EngineTest {};

TEST_F(RandomTest, IntegerDrawExcludesTheMaximumAndFloatDrawStaysInBothEnds) {
    std::vector<int> seen(3, 0);
    for (int i = 0; i < 3000; ++i) {
        const int value = Random::Range(0, 3);
        // Fatal assertions, because a value outside 0 to 2 would index past the end of the vector
        // just below.
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 3);
        ++seen[value];
        const float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    // The largest permitted value, 2, must really turn up; a range that stopped one short would
    // pass the bounds checks above.
    EXPECT_GT(seen[2], 0);
    // An empty integer range returns its minimum instead of failing, although the maximum is
    // otherwise excluded.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

TEST_F(RandomTest, SameSeedReplaysTheSameDraws) {
    SeedRandom(42);
    const int first = Random::Range(0, 1000000);
    const float second = Random::Value();
    SeedRandom(42);
    // The draws must be repeated in the same order as above, since each one moves the shared
    // generator on.
    EXPECT_EQ(Random::Range(0, 1000000), first);
    EXPECT_EQ(Random::Value(), second);
}

TEST_F(RandomTest, EachStartDrawsItsOwnDice) {
    const auto firstRolls = [] {
        std::vector<int> faces;
        for (int i = 0; i < 40; ++i)
            faces.push_back(Random::Range(1, 7));
        return faces;
    };
    Random::SeedFromEntropy(); // as at the start of a process
    const auto firstStart = firstRolls();
    Random::SeedFromEntropy();
    // With 6^40 possible sequences, two independent starts agree by chance about once in 10^31
    // runs, so this check is not flaky in practice.
    EXPECT_NE(firstRolls(), firstStart) << "two starts rolled the same 40 dice";
}

TEST(ExceptionTest, MessageIsTheTextGivenAndInnerIsKept) {
    const auto inner = std::make_exception_ptr(IOException("inner"));
    const InvalidOperationException error(
        "Try to initialize twice. Action: ensure you call Initialize() only one time", inner);
    EXPECT_STREQ(error.what(), "Try to initialize twice. Action: ensure you call Initialize() only one time");
    // Compares exception pointers, so the inner exception must be the same object and not merely
    // an equal one.
    EXPECT_EQ(error.InnerException(), inner);
    EXPECT_TRUE(IsCancellation(std::make_exception_ptr(OperationCanceledException())));
    EXPECT_FALSE(IsCancellation(inner));
    EXPECT_EQ(DescribeException(inner), "inner");
}

} // namespace
} // namespace Engine
