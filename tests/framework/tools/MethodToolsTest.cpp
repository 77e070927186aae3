/*
 * Tests debounced wrappers, which postpone an action until no call has come for the given delay
 * and then run it once. Time is simulated: the tests advance the engine clock themselves, so the
 * waits cost no real time and the run times can be predicted to within one frame. The tests also
 * cover passing on the latest argument, the independence of separate wrappers and recovery after
 * an action throws.
 */
#include "framework/tools/MethodTools.h"

#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

using Quorvanel::Common::MethodTools;

class MethodToolsTest : public Engine::Testing::EngineTest {
protected:
    // Calls the wrapper at the given times (ms) and returns the times (ms) at which the action ran.
    std::vector<double> RunTimes(const std::vector<int>& callTimes, int delayMs, double untilMs) {
        std::vector<double> runs;
        // The action refers to the local runs vector, so untilMs must lie beyond the last due
        // time; otherwise an action could still be pending when the vector is gone.
        auto debounced = MethodTools::Debounce([&] { runs.push_back(App().Time() * 1000.0); }, delayMs);
        for (const int callTime : callTimes) {
            // AdvanceSeconds takes a duration while the call times are points on the clock, so the
            // time already passed is subtracted.
            AdvanceSeconds(callTime / 1000.0 - App().Time());
            debounced();
        }
        AdvanceSeconds(untilMs / 1000.0 - App().Time());
        return runs;
    }
};

TEST_F(MethodToolsTest, DebounceTable) {
    struct Case {
        std::vector<int> calls;
        int delay;
        std::vector<double> expectedRuns;
    };
    // Every call restarts the wait. Calls at 0, 100 and 200 with a delay of 300 give one run at
    // 200 + 300 = 500, and a call at 299 is just early enough to move the run to 599. Calls 100
    // apart with a delay of 50 never overlap, so each gets its own run.
    const Case cases[] = {
        {{0, 100, 200}, 300, {500}},
        {{0}, 300, {300}},
        {{0, 400}, 300, {300, 700}},
        {{0, 299}, 300, {599}},
        {{0, 100, 200, 300, 400}, 50, {50, 150, 250, 350, 450}},
        {{}, 300, {}},
    };
    constexpr double oneFrameMs = 1000.0 / 60.0;
    for (const auto& [calls, delay, expectedRuns] : cases) {
        // The call times count from zero, so each case needs a fresh clock.
        Engine::Application::ResetForTests();
        const auto runs = RunTimes(calls, delay, 2000);
        // The loop below reads both vectors by the same index, so a difference in size has to stop
        // the test here.
        ASSERT_EQ(runs.size(), expectedRuns.size())
            << "case with " << calls.size() << " calls, delay " << delay;
        for (size_t i = 0; i < runs.size(); ++i) {
            // A wait ends at the first frame whose clock reached its due time.
            EXPECT_GE(runs[i], expectedRuns[i] - 1e-6);
            // At 60 frames per second a frame lasts about 16.7 ms, so a run due at 500 may happen
            // up to about 516.7. The tiny extra margin absorbs rounding in the clock.
            EXPECT_LT(runs[i], expectedRuns[i] + oneFrameMs + 1e-6);
        }
    }
}

TEST_F(MethodToolsTest, GenericDebounceRunsWithTheLatestArgument) {
    std::vector<int> received;
    auto debounced = MethodTools::Debounce<int>(
        std::function<void(int)>([&](int value) { received.push_back(value); }), 300);
    // The calls fall at about 0, 0.1 and 0.2 seconds, each inside the 0.3 second wait of the one
    // before. Only the last survives, and its argument 3 replaces the earlier ones.
    debounced(1);
    AdvanceSeconds(0.1);
    debounced(2);
    AdvanceSeconds(0.1);
    debounced(3);
    AdvanceSeconds(1.0);
    EXPECT_EQ(received, std::vector<int>{3});
}

TEST_F(MethodToolsTest, EachWrapperHasItsOwnPendingSlot) {
    int first = 0;
    int second = 0;
    auto a = MethodTools::Debounce([&] { ++first; }, 100);
    auto b = MethodTools::Debounce([&] { ++second; }, 100);
    // The calls are interleaved on purpose: if the wrappers shared one pending slot, the second
    // call of a would cancel the waiting action of b and leave second at 0.
    a();
    b();
    a();
    AdvanceSeconds(0.5);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(MethodToolsTest, AFailingActionIsReportedAndTheWrapperKeepsWorking) {
    int calls = 0;
    auto debounced = MethodTools::Debounce(
        [&] {
            // The counter rises before the throw, so only the first run fails. The failure must
            // end up in the log, and the second call must still schedule a run.
            if (++calls == 1) {
                throw std::runtime_error("flush failed");
            }
        },
        100);
    debounced();
    AdvanceSeconds(0.5);
    EXPECT_TRUE(Logged(Engine::LogLevel::Exception, "flush failed"));
    debounced();
    AdvanceSeconds(0.5);
    EXPECT_EQ(calls, 2);
}
