/*
 * Exercises how an Event calls its handlers and how a Subscription governs one connection.
 * Handlers write to a local list or counter, the test raises the event, and the record shows who
 * ran and in what order. The EventTest cases use an Event directly, while most SubscriptionTest
 * cases go through a small owner that keeps its Event private. Several cases drop subscriptions,
 * or the owner itself, from inside a running handler.
 */
#include "engine/core/Event.h"

#include "engine/core/Subscription.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {
namespace {

using Calls = std::vector<std::string>;

// An owner that raises its event and hands out only the subscribe side.
class Clicker {
public:
    EventSource<int>& Clicked() { return clicked_; }
    void Click(int value) { clicked_.Invoke(value); }

private:
    Event<int> clicked_;
};

TEST(EventTest, AddedWhileRaisingCountsFromTheNextRaiseAndRemovedStopsAtOnce) {
    Event<int> event;
    Calls calls;
    Subscription second;
    std::vector<Subscription> added;
    // Captures second by reference because it is still empty here and gets its connection only
    // after this call. Subscribing first also makes this handler run first, so it can drop second
    // before its turn comes.
    const auto first = event.Subscribe([&](int value) {
        calls.push_back("first " + std::to_string(value));
        second.Reset();
        // The returned Subscription has to be stored, since dropping it would end the new
        // connection at once.
        added.push_back(event.Subscribe([&](int v) { calls.push_back("added " + std::to_string(v)); }));
    });
    second = event.Subscribe([&](int value) { calls.push_back("second " + std::to_string(value)); });
    event.Invoke(1);
    EXPECT_EQ(calls, (Calls{"first 1"}));
    // Counts first and the one added handler; second is gone.
    EXPECT_EQ(event.SubscriberCount(), 2u);
    calls.clear();
    event.Invoke(2);
    // Raise 2 adds another handler too, but like the one added in raise 1 it has to wait for the
    // next raise, so "added 2" appears once.
    EXPECT_EQ(calls, (Calls{"first 2", "added 2"}));
}

TEST(EventTest, AFailingHandlerGoesToOnErrorAndTheOthersStillRun) {
    Event<> event;
    int ran = 0;
    std::vector<std::string> errors;
    const auto failing = event.Subscribe([] { throw std::runtime_error("boom"); });
    const auto counting = event.Subscribe([&] { ++ran; });
    event.InvokeEach([&](std::exception_ptr error) {
        // An exception_ptr cannot be read directly, so it is rethrown to reach the message.
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            errors.push_back(e.what());
        }
    });
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(errors, (std::vector<std::string>{"boom"}));
}

TEST(EventTest, ACopyStartsWithoutSubscriptionsAndAssigningOverAnEventEndsItsOwn) {
    Event<> original;
    int calls = 0;
    const auto subscription = original.Subscribe([&] { ++calls; });
    Event<> copy(original);
    copy.Invoke();
    EXPECT_EQ(calls, 0);
    Event<> moved(std::move(original));
    moved.Invoke();
    EXPECT_EQ(calls, 1); // the subscription followed the move
    // copy has no subscribers, so the assignment leaves moved with none: the count stays at 1 and
    // the old subscription reads as disconnected.
    moved = copy;
    moved.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(subscription.Connected());
}

TEST(SubscriptionTest, DestroyedBeforeTheEventDisconnects) {
    Clicker clicker;
    int clicks = 0;
    {
        const auto subscription = clicker.Clicked().Subscribe([&](int) { ++clicks; });
        clicker.Click(1);
        EXPECT_TRUE(subscription.Connected());
    }
    // The inner scope has destroyed the subscription, so this click reaches nobody.
    clicker.Click(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(clicker.Clicked().SubscriberCount(), 0u);
}

TEST(SubscriptionTest, OutlivingTheEventIsHarmless) {
    Subscription subscription;
    {
        Clicker clicker;
        subscription = clicker.Clicked().Subscribe([](int) {});
        EXPECT_TRUE(subscription.Connected());
    }
    EXPECT_FALSE(subscription.Connected());
    subscription.Reset();
    subscription.Reset();
}

TEST(SubscriptionTest, MoveHandsTheConnectionOverAndAssignmentEndsTheOldOne) {
    Clicker clicker;
    Calls calls;
    auto a = clicker.Clicked().Subscribe([&](int) { calls.push_back("a"); });
    auto b = clicker.Clicked().Subscribe([&](int) { calls.push_back("b"); });
    Subscription moved(std::move(a));
    EXPECT_FALSE(a.Connected());
    a.Reset(); // a moved-from subscription owns nothing
    clicker.Click(1);
    EXPECT_EQ(calls, (Calls{"a", "b"}));
    calls.clear();
    moved = std::move(b); // ends "a", now owns "b"
    clicker.Click(2);
    EXPECT_EQ(calls, (Calls{"b"}));
    moved.Reset();
    clicker.Click(3);
    EXPECT_EQ(calls, (Calls{"b"}));
    EXPECT_EQ(clicker.Clicked().SubscriberCount(), 0u);
}

TEST(SubscriptionTest, ResetOfItsOwnSubscriptionDuringARaiseFinishesTheHandler) {
    Clicker clicker;
    // An optional lets the handler destroy the Subscription object itself, not merely reset it.
    std::optional<Subscription> self;
    std::vector<int> seen;
    self = clicker.Clicked().Subscribe([&](int value) {
        self.reset(); // destroys the subscription whose handler is running
        // Uses a capture and the argument after the subscription is gone, so the event must keep
        // the running handler alive until it returns.
        seen.push_back(value);
    });
    clicker.Click(1);
    clicker.Click(2);
    EXPECT_EQ(seen, (std::vector<int>{1}));
}

TEST(SubscriptionTest, OwnerDestroyedByAHandlerEndsTheRaise) {
    auto clicker = std::make_unique<Clicker>();
    Calls calls;
    // Destroys the event while its own Invoke is still on the stack; the raise must then stop
    // without touching the freed event or calling second.
    const auto first = clicker->Clicked().Subscribe([&](int) {
        calls.push_back("first");
        clicker.reset();
    });
    const auto second = clicker->Clicked().Subscribe([&](int) { calls.push_back("second"); });
    clicker->Click(1);
    EXPECT_EQ(calls, (Calls{"first"}));
    EXPECT_FALSE(second.Connected());
}

TEST(SubscriptionTest, ReleasedConnectionLastsUntilTheEventIsCleared) {
    Event<> event;
    int calls = 0;
    // Without Release the temporary Subscription would disconnect at the end of this statement.
    event.Subscribe([&] { ++calls; }).Release();
    event.Invoke();
    EXPECT_EQ(calls, 1);
    auto kept = event.Subscribe([&] { ++calls; });
    event.Clear();
    EXPECT_FALSE(kept.Connected());
    event.Invoke();
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace Engine
