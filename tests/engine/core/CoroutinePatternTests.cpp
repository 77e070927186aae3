/*
 * Runs small coroutines to completion on simulated frames and checks that values held across a
 * suspension come back intact. The helper coroutines suspend for at least a frame where they
 * await, so their parameters, temporaries and locals must live in the coroutine frame until it
 * resumes. Lengths and counts in the results show whether anything was lost or run twice.
 */
#include "engine/core/TaskUtils.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Shapes of coroutine code the rest of the program writes, run under the sanitizers: temporaries
// with destructors inside co_await expressions, awaits in loops and try blocks, lambda coroutines.
namespace Engine {
namespace {

class CoroutinePatternTest : public Testing::EngineTest {};

Task<std::string> Echo(std::string text) {
    co_await NextFrame();
    co_return text + "!";
}

Task<std::size_t> TemporariesAcrossAwaits() {
    // The argument is a temporary of 41 characters, too long for the usual inline string storage,
    // so a wrong lifetime would touch freed heap memory. The result has 42 with the "!".
    const auto joined = co_await Echo(std::string("a") + std::string(40, 'b'));
    co_await WhenAll(Delay(0.1), NextFrame());
    const auto both = co_await WhenAll(Echo("x"), Echo(joined));
    // The index is the position in the argument list: the next frame comes before the delays of 5
    // s and 1 s, so it is 1.
    const std::size_t first = co_await WhenAny(Delay(5), NextFrame(), Delay(1));
    EXPECT_EQ(first, 1u);
    // Adds "x!" (2), the 42 characters plus another "!" (43) and "42!" (3), with one more await in
    // the middle of the expression.
    co_return both[0].size() + both[1].size() + (co_await Echo(std::to_string(42))).size();
}

TEST_F(CoroutinePatternTest, TemporariesWithDestructorsSurviveTheAwait) {
    EXPECT_EQ(RunToCompletion(TemporariesAcrossAwaits()), 2u + 43u + 3u);
}

Task<int> RetryingLoop(std::shared_ptr<int> failuresLeft) {
    int attempts = 0;
    while (true) {
        ++attempts;
        try {
            co_await NextFrame();
            // Starting from 3, attempts one to three see 3, 2 and 1 and throw; the fourth sees 0
            // and returns 4.
            if ((*failuresLeft)-- > 0) {
                throw IOException("flaky");
            }
            co_return attempts;
        } catch (const IOException&) {
            // retried below
        }
        // The pause stands after the handler because C++ does not allow co_await inside a catch
        // block.
        co_await Delay(0.5);
    }
}

TEST_F(CoroutinePatternTest, AwaitsInsideLoopsAndTryBlocks) {
    EXPECT_EQ(RunToCompletion(RetryingLoop(std::make_shared<int>(3))), 4);
}

TEST_F(CoroutinePatternTest, LambdaCoroutineWithCapturesPassedAsParameters) {
    auto counter = std::make_shared<int>(0);
    // The shared pointer and the count are parameters, which are copied into the coroutine frame.
    // Captures would stay in the lambda object and dangle if it died before the coroutine
    // finished.
    auto routine = [](std::shared_ptr<int> count, int times) -> Task<void> {
        for (int i = 0; i < times; ++i) {
            co_await NextFrame();
            ++*count;
        }
    };
    RunToCompletion(routine(counter, 3));
    EXPECT_EQ(*counter, 3);
}

TEST_F(CoroutinePatternTest, LambdaCoroutineCapturingByReferenceRunsInTheFixture) {
    int frames = 0;
    // The lambda itself is handed over, not the task it returns, so its reference captures have an
    // object to live in while the frames run.
    const int result = RunCoroutine([&]() -> Task<int> {
        co_await DelayFrames(2);
        frames = static_cast<int>(App().FrameCount());
        co_return frames * 10;
    });
    EXPECT_EQ(result, 20);
    EXPECT_EQ(frames, 2);
}

Task<int> Seven() {
    co_await NextFrame();
    co_return 7;
}

// Not `wait ? co_await Seven() : 0`: g++ 12 runs the awaits of both arms of a conditional expression,
// and the format check refuses the form.
Task<int> ConditionalAwait(bool wait) {
    if (wait)
        co_return co_await Seven();
    co_return 0;
}

TEST_F(CoroutinePatternTest, AwaitInOneBranchOfAnIf) {
    EXPECT_EQ(RunToCompletion(ConditionalAwait(true)), 7);
    EXPECT_EQ(RunToCompletion(ConditionalAwait(false)), 0);
}

Task<void> AwaitsFailure() {
    std::string kept(64, 'k');
    try {
        co_await Echo(kept);
        // Thrown after a resume and caught in the same coroutine; the message is built from a
        // local that lived through the await.
        throw FormatException("bad " + kept.substr(0, 3));
    } catch (const FormatException& error) {
        EXPECT_STREQ(error.what(), "bad kkk");
    }
    // The token is already cancelled, so this await throws, and the uncaught cancellation ends the
    // task as cancelled.
    co_await Delay(1.0, CancellationToken::Canceled());
}

TEST_F(CoroutinePatternTest, FailuresThrownAcrossAwaitsKeepLocalsIntact) {
    auto task = AwaitsFailure();
    // Only advances frames until the task is done, leaving its final state to be read from the
    // task.
    App().RunUntil([&] { return task.IsCompleted(); });
    EXPECT_TRUE(task.IsCanceled());
}

} // namespace
} // namespace Engine
