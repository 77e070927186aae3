/*
 * Checks how a loading screen runs a list of steps: the percentage it shows, the order that
 * prerequisites impose, the errors it gathers and its closing when another screen replaces it.
 * Tests build steps with Step or a local lambda, pass them to Load, move the engine's clock and
 * then look at the task, the shown text and the log. A failed load is read through Errors, which
 * turns the task's combined exception into a list of messages.
 */
#include "framework/ui/LoadingScreen.h"

#include "engine/core/TaskUtils.h"
#include "tests/framework/ui/UIFixture.h"

#include <gtest/gtest.h>

namespace Quorvanel::Common::Testing {
namespace {

class LoadingScreenTest : public UIFixture {
protected:
    LoadingScreen* Show() { return ShowScreen<LoadingScreen>("LoadingScreen"); }

    static LoadStep Step(std::string id, std::vector<std::string> required, double seconds,
                         bool fail = false) {
        // The coroutine reads seconds, fail and id from the lambda's own captures, not from copies
        // in its frame. The function object stored in the LoadStep must therefore outlive the
        // running task.
        return {id,
                [seconds, fail, id]() -> Engine::Task<void> {
                    co_await Engine::Delay(seconds);
                    if (fail)
                        throw Engine::InvalidOperationException("step " + id + " failed");
                },
                std::move(required)};
    }

    std::vector<std::string> Errors(const Engine::Task<void>& task) {
        std::vector<std::string> messages;
        try {
            // Result rethrows what the load failed with. A load without failure leaves the list
            // empty, and an exception other than AggregateException passes through to the test.
            task.Result();
        } catch (const Engine::AggregateException& aggregate) {
            for (const auto& inner : aggregate.InnerExceptions())
                messages.push_back(Engine::DescribeException(inner));
        }
        return messages;
    }
};

TEST_F(LoadingScreenTest, ProgressTextRunsThroughEachStepsShare) {
    auto* screen = Show();
    EXPECT_EQ(screen->waitMode, BaseScreen::WaitMode::WAIT_UNTIL_CLOSED);
    EXPECT_EQ(Driver::TextOf("UIManager/LoadingScreen/ProgressText"), "0%");
    auto load = screen->Load({Step("A", {}, 1.0), Step("B", {}, 2.0), Step("C", {}, 3.0)});
    std::vector<std::string> seen{Driver::TextOf("UIManager/LoadingScreen/ProgressText")};
    // The delays add up to 6 s, but 4 * 60 frames are four seconds at 60 frames per second. The
    // load can end within them because steps without prerequisites run side by side, the longest
    // taking 3 s.
    for (int i = 0; i < 4 * 60; ++i) {
        AdvanceFrames(1);
        const std::string text = Driver::TextOf("UIManager/LoadingScreen/ProgressText");
        // A text is stored when it differs from the one before, so seen lists the changes and not
        // one entry per frame.
        if (text != seen.back())
            seen.push_back(text);
    }
    EXPECT_TRUE(load.IsCompletedSuccessfully());
    EXPECT_EQ(seen.front(), "0%");
    // Three steps have equal shares: one finished step is 33.3 percent and two are 66.7, so the
    // text has to pass through 33% and 66%.
    EXPECT_NE(std::find(seen.begin(), seen.end(), "33%"), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "66%"), seen.end());
    EXPECT_EQ(seen.back(), "100%");
    EXPECT_TRUE(Logged(Engine::LogLevel::Info, "Starting LoadStep \"A\" (previous waited step(s): none)..."));
    // The expected text stops before the fraction of the seconds, so the exact frame in which the
    // step ended does not matter.
    EXPECT_TRUE(Logged(Engine::LogLevel::Info, "LoadStep \"C\" is ended: 00:00:03."));
    EXPECT_TRUE(Logged(Engine::LogLevel::Info, "without error"));
}

TEST_F(LoadingScreenTest, PrerequisitesOrderTheWorkAndFailuresAreRaisedTogether) {
    auto* screen = Show();
    std::vector<std::string> order;
    auto record = [&](std::string id) {
        // The step writes into order through a reference, so order has to live until the load has
        // ended.
        return LoadStep{id,
                        [&order, id]() -> Engine::Task<void> {
                            order.push_back(id);
                            co_return;
                        },
                        {}};
    };
    LoadStep late = record("Late");
    LoadStep needsLate = record("NeedsLate");
    needsLate.requiredSteps = {"Late"};
    LoadStep needsFailing{"NeedsFailing", [] { return Engine::Task<void>::CompletedTask(); }, {"Failing"}};
    // NeedsLate stands before Late in the list, so the expected order can come from requiredSteps
    // but not from the list's order.
    auto load = screen->Load({needsLate, Step("Failing", {}, 0.5, true), late, needsFailing});
    RunToCompletion(Engine::WhenAll(std::vector<Engine::Task<void>>{}));
    // The wait looks at IsCompleted, which also becomes true for a faulted task. The exceptions
    // stay in the task for Errors to read.
    App().RunUntil([&] { return load.IsCompleted(); }, 20);
    ASSERT_TRUE(load.IsFaulted());
    EXPECT_EQ(order, (std::vector<std::string>{"Late", "NeedsLate"}));
    const auto errors = Errors(load);
    ASSERT_EQ(errors.size(), 2u); // the failing step and the step waiting for it
    EXPECT_EQ(errors[0], "step Failing failed");
    // NeedsFailing's own work would succeed. Its entry is the error of its prerequisite, passed on
    // under the same message.
    EXPECT_EQ(errors[1], "step Failing failed");
    EXPECT_TRUE(Logged(Engine::LogLevel::Info, "with error"));
}

TEST_F(LoadingScreenTest, MissingPrerequisiteFailsAfterAboutTenSecondsAndMutualOnesFailAtOnce) {
    auto* screen = Show();
    const double start = App().Time();
    auto load = screen->Load({Step("Lonely", {"Ghost"}, 0.0), Step("Fine", {}, 0.1), Step("X", {"Y"}, 0.0),
                              Step("Y", {"X"}, 0.0)});
    AdvanceFrames(1);
    // Half a second before the limit of about 10 s the load must still be pending, although X and
    // Y fail at once: it ends when the last step has ended, with the errors of all of them.
    AdvanceSeconds(9.5);
    EXPECT_FALSE(load.IsCompleted());
    App().RunUntil([&] { return load.IsCompleted(); }, 2);
    ASSERT_TRUE(load.IsCompleted());
    EXPECT_NEAR(App().Time() - start, 10.0, 0.5);
    const auto errors = Errors(load);
    // Lonely, X and Y give one error each and Fine gives none. Lonely is first in the list but its
    // message comes last, after those of the mutual pair, which is reported once from each side.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(
        errors[0],
        "Circular dependency detected between: X and Y. Action: ensure step does NOT depend to each other");
    EXPECT_EQ(
        errors[1],
        "Circular dependency detected between: Y and X. Action: ensure step does NOT depend to each other");
    EXPECT_EQ(errors[2],
              "Loading step \"Lonely\" stuck on waiting \"Ghost\" step creation. Action: ensure step "
              "\"Ghost\" exists "
              "and check order. (Loop dependency?)");
}

TEST_F(LoadingScreenTest, EmptyListCompletesAndKeepsZeroPercent) {
    auto* screen = Show();
    auto load = screen->Load({});
    AdvanceFrames(2);
    EXPECT_TRUE(load.IsCompletedSuccessfully());
    // With no steps there is no share to add, so the text stays at 0% even though the load
    // succeeds.
    EXPECT_EQ(Driver::TextOf("UIManager/LoadingScreen/ProgressText"), "0%");
    EXPECT_TRUE(
        Logged(Engine::LogLevel::Info, "LoadingScreen.Load is ended: 00:00:00.0000000 without error"));
    EXPECT_EQ(LoadingScreen::FormatElapsed(1.25), "00:00:01.2500000");
    // 3725.5 s is 1 h (3600) plus 2 min (120) plus 5.5 s. The fraction is written with seven
    // digits.
    EXPECT_EQ(LoadingScreen::FormatElapsed(3725.5), "01:02:05.5000000");
}

TEST_F(LoadingScreenTest, ReplacingTheLoadingScreenWaitsForItsClosedState) {
    ShowScreen<LoadingScreen>("LoadingScreen");
    auto next = UIManager::SetScreen<TestScreen>("TestScreen");
    AdvanceSeconds(0.1);
    // The loading screen waits with WAIT_UNTIL_CLOSED, so after 0.1 s its closing animation still
    // holds back the SetScreen task.
    EXPECT_FALSE(next.IsCompleted()); // still closing
    RunToCompletion(next);
    EXPECT_FALSE(Driver::Exists("UIManager/LoadingScreen"));
}

} // namespace
} // namespace Quorvanel::Common::Testing
