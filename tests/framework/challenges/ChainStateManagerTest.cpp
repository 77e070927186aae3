/*
 * Checks how a chain of five challenges moves between its states as challenges are won, failed,
 * reset or forced, and how availability providers decide when the next one opens. The fixture
 * replaces the clock with its own now field and the saves with an in-memory store, so a test moves
 * time by assigning to now. The chain asks its offset provider when the next challenge opens,
 * which is why changing the provider or the clock changes the chain's state without a call on the
 * chain itself. The last tests exercise the providers alone.
 */
#include "framework/challenges/ChainStateManager.h"

#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "framework/challenges/AvailabilityFromDateTimeOffsetProvider.h"
#include "framework/challenges/MaxAvailableDateTimeProvider.h"
#include "framework/challenges/NearestDayFromDateTimeAvailabilityProvider.h"
#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/SaveManager.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

using namespace Quorvanel::Common;
using Engine::LogLevel;

namespace {

// The chain is built from the offset provider, so offset must stay declared before chain: members
// are initialized in declaration order.
class ChainStateManagerTest : public Engine::Testing::EngineTest {
protected:
    // Wednesday 21 January 2026, 21:30.
    DateTime now = DateTime(2026, 1, 21, 21, 30, 0);
    std::shared_ptr<AvailabilityFromDateTimeOffsetProvider> offset =
        AvailabilityFromDateTimeOffsetProvider::CreateInstance("chain.provider", TimeSpan::FromDays(1),
                                                               std::nullopt);
    std::shared_ptr<ChainStateManager> chain = ChainStateManager::CreateInstance("chain", 5, offset);

    void SetUp() override {
        EngineTest::SetUp();
        // The lambda reads now through this on each call, so assigning to now moves the clock at
        // once. TearDown must install another function, or the provider would keep a pointer to a
        // destroyed fixture.
        DateTimeNowProvider::SetGetNow([this] { return now; });
        SaveManager::SetSaveSystem(std::make_unique<InMemorySaveSystem>());
    }
    void TearDown() override {
        // The main chain is shared by the whole process, so it is cleared to keep one test's chain
        // out of the next.
        ChainStateManager::Main().reset();
        DateTimeNowProvider::SetGetNow([] { return DateTime::Now(); });
        EngineTest::TearDown();
    }
    // Starting comes first because marking a challenge that has not been started throws. The next
    // challenge must also be open, so repeated wins need a zero offset or a moved clock.
    void Win() {
        chain->StartCurrentChallenge("id");
        chain->MarkCurrentChallengeAsSucceeded();
    }
};

} // namespace

TEST_F(ChainStateManagerTest, FreshChainOffersItsFirstChallenge) {
    EXPECT_EQ(chain->ChainState(), ChainState::NewChallenge);
    EXPECT_EQ(chain->CurrentChallengeIndex(), 0);
    EXPECT_EQ(chain->CurrentChallengeState(), ChallengeState::None);
}

TEST_F(ChainStateManagerTest, NextChallengeOpensAfterTheOffset) {
    Win();
    // A win does not advance the index by itself: it stays at 0 until the wait for challenge 1 is
    // over, and starting during that wait throws.
    EXPECT_EQ(chain->CurrentChallengeIndex(), 0);
    EXPECT_EQ(chain->ChainState(), ChainState::PendingNewChallenge);
    EXPECT_THROW(chain->StartCurrentChallenge("again"), Engine::InvalidOperationException);
    EXPECT_EQ(chain->GetChallengeStateAt(1), ChallengeState::None);
    // Exactly one day later is enough, so the opening moment itself counts as available.
    now = now.AddDays(1);
    EXPECT_EQ(chain->CurrentChallengeIndex(), 1);
    EXPECT_EQ(chain->ChainState(), ChainState::NewChallenge);
}

TEST_F(ChainStateManagerTest, FailedChallengeIsRetried) {
    chain->StartCurrentChallenge("a");
    EXPECT_EQ(chain->ChainState(), ChainState::ContinueChallenge);
    chain->MarkCurrentChallengeAsFailed();
    EXPECT_EQ(chain->ChainState(), ChainState::RetryChallenge);
    // A retry replaces the stored id but stays on the same index, so a failure costs no progress.
    chain->StartCurrentChallenge("b");
    EXPECT_EQ(chain->LastStartedChallengeID(), "b");
    EXPECT_EQ(chain->CurrentChallengeIndex(), 0);
}

TEST_F(ChainStateManagerTest, MarkingAChallengeThatIsNotStartedFails) {
    EXPECT_THROW(chain->MarkCurrentChallengeAsSucceeded(), Engine::InvalidOperationException);
    EXPECT_THROW(chain->MarkCurrentChallengeAsFailed(), Engine::InvalidOperationException);
    EXPECT_EQ(chain->CurrentChallengeState(), ChallengeState::None);
}

TEST_F(ChainStateManagerTest, CompletedChainWaitsForItsFinalActionThenRefusesAllButResets) {
    // With no offset the next challenge opens at the moment of the win, so five wins can follow
    // one another without moving the clock.
    offset->offset = offset->Offset = TimeSpan::Zero();
    for (int i = 0; i < 5; ++i)
        Win();
    EXPECT_EQ(chain->ChainState(), ChainState::ChainCompletedPendingAction);
    chain->MarkFinalChainActionAsPerformed();
    EXPECT_EQ(chain->ChainState(), ChainState::ActionOnChainCompletedHasBeenPerformed);
    EXPECT_THROW(chain->StartCurrentChallenge("x"), Engine::InvalidOperationException);
    EXPECT_THROW(chain->MarkFinalChainActionAsPerformed(), Engine::InvalidOperationException);
    // Once the final action is performed, even resetting the current challenge is refused.
    // ResetChain is the way out here, and it also brings the count of successes back to 0.
    EXPECT_THROW(chain->ResetCurrentChallengeState(), Engine::InvalidOperationException);
    chain->ResetChain();
    EXPECT_EQ(chain->ChainState(), ChainState::NewChallenge);
    EXPECT_EQ(chain->NSucceededChallenge(), 0);
}

TEST_F(ChainStateManagerTest, IndexOutsideTheChainFails) {
    try {
        chain->GetChallengeStateAt(5);
        FAIL();
    } catch (const Engine::ArgumentOutOfRangeException& failure) {
        // Five challenges give indices 0 to 4, so 5 is the first one past the end. The message
        // text is compared exactly, limits included.
        EXPECT_STREQ(failure.what(), "5 is out of range. Min index: 0, Max index: 4");
    }
    EXPECT_THROW(chain->GetChallengeStateAt(-1), Engine::ArgumentOutOfRangeException);
}

TEST_F(ChainStateManagerTest, StatesSurviveAReload) {
    Win();
    // A second chain with the same name and save system picks up the stored state, which shows
    // that a win is saved without an explicit save call.
    auto again = ChainStateManager::CreateInstance("chain", 5, offset);
    EXPECT_EQ(again->GetChallengeStateAt(0), ChallengeState::Succeeded);
    EXPECT_EQ(again->LastStartedChallengeID(), "id");
}

TEST_F(ChainStateManagerTest, ForcedStatesForTesters) {
    // The states are forced one after another on the same chain, so forcing must also be able to
    // leave the completed state, where normal calls throw.
    chain->ForceState(ChainState::ActionOnChainCompletedHasBeenPerformed);
    EXPECT_EQ(chain->ChainState(), ChainState::ActionOnChainCompletedHasBeenPerformed);
    chain->ForceState(ChainState::RetryChallenge);
    EXPECT_EQ(chain->ChainState(), ChainState::RetryChallenge);
    chain->ForceState(ChainState::PendingNewChallenge);
    EXPECT_EQ(chain->ChainState(), ChainState::PendingNewChallenge);
}

TEST_F(ChainStateManagerTest, MissingProviderIsRefused) {
    EXPECT_THROW(chain->SetNewChallengeAvailabilityProvider(nullptr), Engine::ArgumentNullException);
}

TEST_F(ChainStateManagerTest, OffsetWithATimeOfDayOpensAtThatTimeTheNextDay) {
    offset->specificTimeSpot = TimeSpot(8, 0, 0, 0);
    offset->OnEnable();
    Win();
    // The win is at 21:30 on the 21st. One day later is the 22nd, and the time of day is then
    // replaced by 08:00, which leaves 10.5 hours to wait instead of 24.
    EXPECT_EQ(offset->AvailableDateTime(), DateTime(2026, 1, 22, 8, 0, 0));
    EXPECT_EQ(offset->PendingTimeBeforeBeingAvailable(), TimeSpan::FromHours(10.5));
    now = DateTime(2026, 1, 22, 8, 0, 0);
    EXPECT_EQ(offset->Availability(), Availability::Available);
    // Once the opening time is reached, the remaining wait is zero.
    EXPECT_EQ(offset->PendingTimeBeforeBeingAvailable(), TimeSpan::Zero());
}

TEST_F(ChainStateManagerTest, WeekdayProviderOpensOnTheNextGivenDay) {
    NearestDayFromDateTimeAvailabilityProvider monday;
    monday.guid = "monday";
    monday.allowSameDay = false;
    monday.OnEnable();
    // 26 January 2026 is a Monday. With the same day excluded, the next one is 2 February, and the
    // time of day, 15:00, is kept.
    const DateTime aMonday(2026, 1, 26, 15, 0, 0);
    monday.SetFromDateTime(aMonday);
    EXPECT_EQ(monday.AvailableDateTime(), DateTime(2026, 2, 2, 15, 0, 0));
    // The change takes effect on the next read, without enabling the provider again or setting its
    // start date again.
    monday.AllowSameDay = true;
    EXPECT_EQ(monday.AvailableDateTime(), aMonday);
    now = aMonday;
    EXPECT_EQ(monday.Availability(), Availability::Available);
}

TEST_F(ChainStateManagerTest, LatestOfSeveralProvidersSkipsBadEntries) {
    auto late =
        AvailabilityFromDateTimeOffsetProvider::CreateInstance("late", TimeSpan::FromDays(3), std::nullopt);
    late->SetFromDateTime(now);
    offset->SetFromDateTime(now);
    MaxAvailableDateTimeProvider latest;
    // The valid entries open after one and three days, so the later one wins. The null entry is
    // logged and skipped rather than ending the search.
    latest.providers = {offset, nullptr, late};
    EXPECT_EQ(latest.AvailableDateTime(), now.AddDays(3));
    EXPECT_TRUE(
        Logged(LogLevel::Exception, "Invalid or null provider serialized on MaxAvailableDateTimeProvider"));
    // With no providers at all the result is the earliest date, not an error.
    EXPECT_EQ(MaxAvailableDateTimeProvider().AvailableDateTime(), DateTime::MinValue());
}
