// The virtual clock and worker jobs: a job takes no virtual time however long it takes on the wall
// clock, a job that never finishes fails the frame naming it, and the wall-clock frame never waits.
#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/TaskUtils.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <future>
#include <string>
#include <thread>

namespace Engine {
namespace {

class WorkerClockTest : public Testing::EngineTest {
protected:
    // Holds a worker job until the test opens it.
    struct Gate {
        std::promise<void> opened;
        // get_future may be called only once per promise, so the shared future is taken here and
        // copied into each job. It is initialized from opened, which therefore has to be declared
        // first.
        std::shared_future<void> waiting = opened.get_future().share();
        void Open() { opened.set_value(); }
    };
};

// A job slower than any frame, as a file read on a loaded machine is.
int SlowRead(int value) {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    return value;
}

// Each job starts only after the previous result has resumed this coroutine on the main thread, so
// finishing all three in one frame means waiting for workers and running the queue in turns.
Task<int> ThreeReadsInARow() {
    const int first = co_await RunOnWorker([] { return SlowRead(1); });
    const int second = co_await RunOnWorker([] { return SlowRead(2); });
    const int third = co_await RunOnWorker([] { return SlowRead(3); });
    co_return first + second + third;
}

TEST_F(WorkerClockTest, SlowWorkerJobsFinishWithinOneVirtualFrame) {
    const auto task = ThreeReadsInARow();
    EXPECT_EQ(RunToCompletion(task, Application::DefaultFrameSeconds), 6);
    EXPECT_EQ(App().FrameCount(), 1);
    EXPECT_NEAR(App().UnscaledTime(), Application::DefaultFrameSeconds, 1e-12);

    const auto started = RunOnWorker([] { return SlowRead(4); });
    App().AdvanceSeconds(Application::DefaultFrameSeconds);
    ASSERT_TRUE(started.IsCompleted());
    EXPECT_EQ(started.Result(), 4);
}

TEST_F(WorkerClockTest, AJobWaitingForTheMainThreadIsServedRatherThanAwaited) {
    App().SetWorkerWaitLimit(5);
    // The job blocks on an answer that only a callback run on the main thread can give. A frame
    // that merely waited for the job, without serving the queue, would be stuck until the limit.
    const auto task = RunOnWorker([] {
        std::promise<int> answer;
        auto answered = answer.get_future();
        MainThreadQueue::Post(
            [&answer] { answer.set_value(Application::Instance().IsMainThread() ? 5 : 0); });
        return answered.get();
    });
    AdvanceFrames(1);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), 5);
}

TEST_F(WorkerClockTest, AJobThatNeverFinishesFailsTheFrameNamingIt) {
    // Short, because the test really waits this long for the failure.
    App().SetWorkerWaitLimit(0.05);
    Gate gate;
    // Holds the line of the RunOnWorker call, which the error text must quote, so the two
    // statements have to stay on adjacent lines.
    const int line = __LINE__ + 1;
    const auto task = RunOnWorker([waiting = gate.waiting] { waiting.wait(); });
    try {
        AdvanceFrames(1);
        ADD_FAILURE() << "the frame did not fail";
    } catch (const TimeoutException& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find("tests/engine/core/WorkerClockTests.cpp:" + std::to_string(line)),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("Action:"), std::string::npos) << text;
    }
    // The exception must not leave the application inside a frame, or the later AdvanceFrames
    // could not run normally. The job itself is still waiting at the gate.
    EXPECT_FALSE(App().IsInFrame());
    EXPECT_FALSE(task.IsCompleted());
    App().SetWorkerWaitLimit(Application::DefaultWorkerWaitSeconds); // a loaded machine may wake it late
    // Lets the blocked job end; the next frame then picks up its result as usual.
    gate.Open();
    AdvanceFrames(1);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(WorkerClockTest, TheWallClockFrameNeverWaitsForJobs) {
    Gate gate;
    const auto task = RunOnWorker([waiting = gate.waiting] { waiting.wait(); });
    // The gate is still closed, so returning at all shows that this kind of frame did not wait for
    // the job.
    App().RunFrameFromWallClock();
    EXPECT_FALSE(task.IsCompleted());
    gate.Open();
    AdvanceFrames(1);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(WorkerClockTest, TheWaitLimitIsAPositiveNumberOfSecondsAndResetsBetweenTests) {
    EXPECT_EQ(App().WorkerWaitLimit(), Application::DefaultWorkerWaitSeconds);
    EXPECT_THROW(App().SetWorkerWaitLimit(0), ArgumentOutOfRangeException);
    // NaN compares false with everything, so a plain "not above zero" test written as seconds <= 0
    // would let it through.
    EXPECT_THROW(App().SetWorkerWaitLimit(std::nan("")), ArgumentOutOfRangeException);
    App().SetWorkerWaitLimit(2);
    Application::ResetForTests();
    EXPECT_EQ(App().WorkerWaitLimit(), Application::DefaultWorkerWaitSeconds);
}

} // namespace
} // namespace Engine
