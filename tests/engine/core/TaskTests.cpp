/*
 * Covers tasks and coroutines on the main-thread loop: awaiting, worker jobs, delays, forgotten
 * tasks, completion sources and the combinators. Coroutines start running when called, and one
 * that suspends is resumed from a queue, so a test completes a source or cancels a token and then
 * advances frames before it looks at the outcome. The fixture moves a virtual clock, which lets
 * long delays pass without real waiting. Results reach the tests through counters, strings and
 * vectors passed by pointer, which must outlive the coroutine that writes to them.
 */
#include "engine/core/CoroutineRegistry.h"
#include "engine/core/Exceptions.h"
#include "engine/core/TaskUtils.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Engine {
namespace {

class TaskTest : public Testing::EngineTest {};

// Records the thread it continues on after the await, so a test can tell both whether it has
// resumed and where.
Task<int> AddOne(Task<int> source, std::vector<std::thread::id>* resumedOn) {
    const int value = co_await source;
    resumedOn->push_back(std::this_thread::get_id());
    co_return value + 1;
}

TEST_F(TaskTest, TwoAwaitersOfOneTaskBothResumeOnTheMainThread) {
    TaskCompletionSource<int> source;
    std::vector<std::thread::id> resumedOn;
    auto first = AddOne(source.Task(), &resumedOn);
    auto second = AddOne(source.Task(), &resumedOn);
    AdvanceFrames(3);
    EXPECT_FALSE(first.IsCompleted());

    // Completes the shared task but only queues its two awaiters; they run in the next frame, each
    // turning 41 into 42.
    source.SetResult(41);
    EXPECT_TRUE(resumedOn.empty()) << "awaiters resume from the queue, not inline";
    AdvanceFrames(1);
    EXPECT_EQ(first.Result(), 42);
    EXPECT_EQ(second.Result(), 42);
    EXPECT_EQ(resumedOn, (std::vector<std::thread::id>(2, std::this_thread::get_id())));
}

Task<int> Doubled(int value) { co_return value * 2; }

TEST_F(TaskTest, AwaitingAFinishedTaskGoesOnAtOnce) {
    auto task = Doubled(4); // hot start: finished before returning
    ASSERT_TRUE(task.IsCompleted());
    std::vector<std::thread::id> resumedOn;
    // The awaited task is already finished, so the coroutine never suspends: 4 doubled is 8, plus
    // 1 is 9, with no frame advanced.
    auto next = AddOne(task, &resumedOn);
    EXPECT_TRUE(next.IsCompleted());
    EXPECT_EQ(next.Result(), 9);
}

Task<int> WorkOnWorker() {
    const auto mainThread = std::this_thread::get_id();
    // The lambda runs on the worker, while the lines after the await are back on the main thread.
    const auto workerThread = co_await RunOnWorker([] { return std::this_thread::get_id(); });
    EXPECT_NE(workerThread, mainThread);
    EXPECT_EQ(std::this_thread::get_id(), mainThread);
    co_return 7;
}

TEST_F(TaskTest, WorkerResultComesBackOnTheMainThread) {
    auto task = WorkOnWorker();
    EXPECT_EQ(RunToCompletion(task), 7);
}

TEST_F(TaskTest, WorkerFailureIsRethrownToTheAwaiter) {
    // The lambda has no return statement, so without the explicit int its return type would be
    // deduced as void.
    auto task = RunOnWorker([]() -> int { throw IOException("disk gone"); });
    AdvanceFrames(1);
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), IOException);
}

// Ends in one of two ways: the counter goes up, or the cancellation message is stored. Because the
// cancellation is caught here, the task itself still completes successfully.
Task<void> WaitThenCount(double seconds, CancellationToken token, int* counter, std::string* failure) {
    try {
        co_await Delay(seconds, token);
        ++*counter;
    } catch (const OperationCanceledException& e) {
        *failure = e.what();
    }
}

TEST_F(TaskTest, CancelledDelayRaisesTheCancellationWhereItIsAwaited) {
    CancellationTokenSource source;
    int counter = 0;
    std::string failure;
    auto task = WaitThenCount(5, source.Token(), &counter, &failure);
    AdvanceSeconds(1);
    // Cancels 1 second into a 5 second delay. The awaiter sees it in the next frame, and no timer
    // may stay behind for the remaining 4 seconds.
    source.Cancel();
    AdvanceFrames(1);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(counter, 0);
    EXPECT_EQ(failure, "The operation was canceled.");
    EXPECT_EQ(App().PendingTimerCount(), 0u);
}

TEST_F(TaskTest, DelayOnAnAlreadyCancelledTokenIsCanceledAtOnce) {
    auto task = Delay(1, CancellationToken::Canceled());
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_THROW(task.Result(), OperationCanceledException);
}

TEST_F(TaskTest, TenMinuteDelayFinishesOnTheVirtualClock) {
    int counter = 0;
    std::string failure;
    auto task = WaitThenCount(600, {}, &counter, &failure);
    AdvanceSeconds(599.9);
    EXPECT_EQ(counter, 0);
    AdvanceSeconds(0.1);
    EXPECT_EQ(counter, 1);
    EXPECT_NEAR(App().Time(), 600.0, 1e-6);
}

TEST_F(TaskTest, ScaledDelayFollowsTimeScaleAndUnscaledDoesNot) {
    App().SetTimeScale(0.5f);
    auto scaled = Delay(1.0);
    auto unscaled = Delay(1.0, TimeKind::Unscaled);
    // At scale 0.5 this second moves scaled time by only 0.5, so the scaled delay needs another
    // one to reach 1.0.
    AdvanceSeconds(1.0);
    EXPECT_FALSE(scaled.IsCompleted());
    EXPECT_TRUE(unscaled.IsCompleted());
    AdvanceSeconds(1.0);
    EXPECT_TRUE(scaled.IsCompleted());
}

TEST_F(TaskTest, DelayFinishesAtTheFirstFrameReachingItsDueTime) {
    auto task = Delay(0.5);
    // Frame 30 is the one that reaches 0.5 seconds, so a frame lasts about 1/60 second and 29 of
    // them give only about 0.483.
    AdvanceFrames(29);
    EXPECT_FALSE(task.IsCompleted());
    AdvanceFrames(1);
    EXPECT_TRUE(task.IsCompleted());
}

// Takes the message by value so that the coroutine frame owns it across the suspension; a
// reference to the caller's temporary would dangle by the time of the throw.
Task<void> Fails(std::string message) {
    co_await NextFrame();
    throw InvalidOperationException(message);
}

Task<void> CanceledAfterAFrame() {
    co_await NextFrame();
    throw OperationCanceledException();
}

TEST_F(TaskTest, ForgottenFailureIsLoggedOnceAndTheLoopGoesOn) {
    auto failing = Fails("Boom. Action: none");
    failing.Forget();
    // Forgetting the same task a second time must not log its failure again, and the cancellation
    // below is not logged at all, which leaves a single entry.
    Forget(failing);
    CanceledAfterAFrame().Forget();
    auto later = Delay(0.1);
    AdvanceSeconds(0.2);
    EXPECT_TRUE(later.IsCompleted());
    EXPECT_EQ(CountLogged(LogLevel::Exception), 1u);
    EXPECT_TRUE(Logged(LogLevel::Exception, "Boom. Action: none"));
}

Task<void> CountFrames(int frames, int* counter) {
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame();
        ++*counter;
    }
}

TEST_F(TaskTest, DroppedTaskKeepsRunning) {
    int counter = 0;
    // The temporary Task is gone after this statement, yet the coroutine runs on to its third
    // frame.
    CountFrames(3, &counter).Forget();
    AdvanceFrames(5);
    EXPECT_EQ(counter, 3);
}

// The by-value parameters live in the coroutine frame, so the suspended coroutine holds the very
// source it waits for and a share of held.
Task<int> WaitsForever(TaskCompletionSource<int> never, std::shared_ptr<int> held) {
    const int value = co_await never.Task();
    co_return value + *held;
}

TEST_F(TaskTest, CoroutinesThatNeverFinishAreFreedAtReset) {
    auto held = std::make_shared<int>(1);
    {
        TaskCompletionSource<int> never;
        auto task = WaitsForever(never, held);
        auto chained = WhenAll(std::vector<Task<int>>{task});
    }
    AdvanceFrames(2);
    EXPECT_EQ(Detail::CoroutineRegistry::Count(), 1u);
    Application::ResetForTests();
    EXPECT_EQ(Detail::CoroutineRegistry::Count(), 0u);
    // Back to the test's own pointer alone.
    EXPECT_EQ(held.use_count(), 1) << "the frame's parameters are destroyed with it";
}

TEST_F(TaskTest, ContinueWithRunsFromTheQueue) {
    TaskCompletionSource<int> source;
    int seen = 0;
    source.Task().ContinueWith([&](const Task<int>& task) { seen = task.Result(); });
    source.SetResult(5);
    EXPECT_EQ(seen, 0);
    AdvanceFrames(1);
    EXPECT_EQ(seen, 5);
}

TEST_F(TaskTest, CompletionSourceFirstCompletionWins) {
    TaskCompletionSource<std::string> source;
    EXPECT_TRUE(source.TrySetResult("first"));
    EXPECT_FALSE(source.TrySetCanceled());
    EXPECT_THROW(source.SetResult("second"), InvalidOperationException);
    EXPECT_EQ(source.Task().Result(), "first");
}

TEST_F(TaskTest, ResultOfARunningTaskIsAnError) {
    TaskCompletionSource<int> source;
    EXPECT_THROW(source.Task().Result(), InvalidOperationException);
    // A default-constructed Task has no operation behind it, so even asking whether it is
    // completed throws.
    EXPECT_THROW(Task<int>().IsCompleted(), InvalidOperationException);
}

TEST_F(TaskTest, WhenAllYieldsResultsInOrder) {
    TaskCompletionSource<int> slow;
    // The first input finishes last, yet the results follow input positions: {1, 2}.
    auto all = WhenAll(std::vector<Task<int>>{slow.Task(), Task<int>::FromResult(2)});
    AdvanceFrames(1);
    EXPECT_FALSE(all.IsCompleted());
    slow.SetResult(1);
    AdvanceFrames(1);
    EXPECT_EQ(all.Result(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(WhenAll(std::vector<Task<void>>{}).IsCompleted());
}

TEST_F(TaskTest, WhenAllWaitsForAllThenRethrowsAFailureBeforeACancellation) {
    TaskCompletionSource<void> canceled, failed, pending;
    auto all = WhenAll(std::vector<Task<void>>{canceled.Task(), failed.Task(), pending.Task()});
    canceled.TrySetCanceled();
    // The cancellation comes first both in time and in the list, but the failure is what gets
    // rethrown, and only once pending has finished too.
    failed.SetException(std::make_exception_ptr(FormatException("bad")));
    AdvanceFrames(1);
    EXPECT_FALSE(all.IsCompleted());
    pending.SetResult();
    AdvanceFrames(1);
    ASSERT_TRUE(all.IsFaulted());
    EXPECT_THROW(all.Result(), FormatException);
}

TEST_F(TaskTest, WhenAnyYieldsTheIndexOfTheFirstToFinish) {
    TaskCompletionSource<int> a, b;
    auto any = WhenAny(std::vector<Task<int>>{a.Task(), b.Task()});
    // b finishes first, by failing. That still counts as finishing: the index is 1, although a is
    // earlier in the list and completes before the frame runs.
    b.SetException(std::make_exception_ptr(IOException()));
    a.SetResult(1);
    AdvanceFrames(1);
    EXPECT_EQ(any.Result(), 1u);
    EXPECT_THROW(WhenAny(std::vector<Task<int>>{}), ArgumentException);
}

TEST_F(TaskTest, WaitUntilChecksOncePerFrame) {
    int frames = 0;
    // The condition is first checked by the call itself, then once in each frame: frames is 1
    // after the call, 2 after one frame and 3 after two.
    auto wait = WaitUntil([&] { return ++frames >= 3; });
    AdvanceFrames(1);
    EXPECT_FALSE(wait.IsCompleted());
    AdvanceFrames(1);
    EXPECT_TRUE(wait.IsCompleted());
    EXPECT_EQ(frames, 3);
}

TEST_F(TaskTest, DelayFramesWaitsThatManyFrames) {
    auto wait = DelayFrames(3);
    AdvanceFrames(2);
    EXPECT_FALSE(wait.IsCompleted());
    AdvanceFrames(1);
    EXPECT_TRUE(wait.IsCompleted());
}

} // namespace
} // namespace Engine
