/*
 * Checks how cancellation travels from a source through its tokens to registered callbacks, linked
 * sources and timed cancels. A source cancels once, running the callbacks still registered at that
 * moment, and stays cancelled. Each registration is an owning handle, so the tests keep it in a
 * local for as long as its callback should count.
 */
#include "engine/core/CancellationToken.h"
#include "engine/core/Exceptions.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

class CancellationTest : public Testing::EngineTest {};

TEST_F(CancellationTest, RegistrationsRunOnCancelUnlessDisposed) {
    CancellationTokenSource source;
    int kept = 0;
    int disposed = 0;
    auto keep = source.Token().Register([&] { ++kept; });
    {
        // Leaving this scope destroys the handle, which unregisters the callback just as Dispose()
        // does below.
        auto dropped = source.Token().Register([&] { ++disposed; });
    }
    auto explicitlyDisposed = source.Token().Register([&] { ++disposed; });
    explicitlyDisposed.Dispose();
    source.Cancel();
    // A second cancel does nothing, so the kept callback has run once.
    source.Cancel();
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(disposed, 0);
    EXPECT_THROW(source.Token().ThrowIfCancellationRequested(), OperationCanceledException);
}

TEST_F(CancellationTest, RegisteringOnACancelledTokenRunsAtOnce) {
    int calls = 0;
    // The callback runs inside Register(), before the handle is returned, so anything it captures
    // must be ready by then.
    auto registration = CancellationToken::Canceled().Register([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(CancellationToken::Canceled().IsCancellationRequested());
    EXPECT_FALSE(CancellationToken::None().CanBeCanceled());
    EXPECT_NO_THROW(CancellationToken::None().ThrowIfCancellationRequested());
}

TEST_F(CancellationTest, LinkedSourceFollowsAnyParentButNotTheOtherWay) {
    CancellationTokenSource a, b;
    auto linked = CancellationTokenSource::CreateLinked({a.Token(), b.Token()});
    // Cancelling the child leaves its parents untouched, which is also why they can be linked
    // again below.
    linked.Cancel();
    EXPECT_FALSE(a.IsCancellationRequested());

    auto second = CancellationTokenSource::CreateLinked({a.Token(), b.Token()});
    b.Cancel();
    EXPECT_TRUE(second.IsCancellationRequested());
    // A parent that is already cancelled yields a linked source that is cancelled from its
    // creation.
    EXPECT_TRUE(CancellationTokenSource::CreateLinked({b.Token()}).IsCancellationRequested());
}

TEST_F(CancellationTest, CancelAfterUsesTheUnscaledClock) {
    CancellationTokenSource source;
    // Game time is frozen, so a timer on the scaled clock would never come due.
    App().SetTimeScale(0);
    source.CancelAfter(1.0);
    AdvanceSeconds(0.9);
    EXPECT_FALSE(source.IsCancellationRequested());
    AdvanceSeconds(0.1);
    EXPECT_TRUE(source.IsCancellationRequested());
}

TEST_F(CancellationTest, FailingCallbackDoesNotStopTheOthers) {
    CancellationTokenSource source;
    int calls = 0;
    auto failing = source.Token().Register([] { throw InvalidOperationException("callback failed"); });
    auto counting = source.Token().Register([&] { ++calls; });
    // The failure reaches the caller of Cancel() only after the remaining callbacks have run, and
    // the source counts as cancelled even so.
    EXPECT_THROW(source.Cancel(), InvalidOperationException);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(source.IsCancellationRequested());
}

} // namespace
} // namespace Engine
