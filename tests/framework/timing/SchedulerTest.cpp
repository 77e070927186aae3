/*
 * Checks how a scheduler decides, from a stored moment and a delay of one hour, whether its time
 * has come and how many seconds are left. A test may put a moment in the save under the
 * scheduler's GUID followed by ".t", then launches a scheduler that reads it. The save and the
 * hand-moved clock outlive a launch, so a second launch within a test acts as a restart of the
 * app. The clock feeds what a launch computes, while the running wait moves on with engine frames.
 */
#include "framework/timing/Scheduler.h"

#include "engine/core/Exceptions.h"
#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/SaveManager.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Quorvanel::Common;

namespace {

// A clock the test moves by hand.
class ManualDateTimeProvider : public DateTimeProvider {
public:
    DateTime now{2024, 3, 1, 12, 0, 0, 0, DateTimeKind::Utc};

protected:
    Engine::Task<void> InternalInitialize() override { co_return; }
    DateTime InternalGetNow() const override { return now; }
};

class SchedulerTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fresh save for each test, so a moment stored by one cannot change the result of the
        // next.
        SaveManager::SetSaveSystem(std::make_unique<InMemorySaveSystem>());
        clock->Initialize();
        AdvanceFrames(1);
    }
    void TearDown() override { EngineTest::TearDown(); }

    // A new scheduler of one hour on the shared clock, as a launch of the app makes it.
    std::shared_ptr<Scheduler> Launch() {
        auto scheduler = std::make_shared<Scheduler>();
        scheduler->name = "DailyChest";
        // Fixed across launches: this is what lets a later launch find the moment stored by an
        // earlier one.
        scheduler->GUID = "5f0c1c1e-0000-4000-8000-000000000001";
        scheduler->delay = STimeSpan(TimeSpan(1, 0, 0));
        scheduler->dateTimeProvider = clock;
        scheduler->Enable();
        scheduler->Initialize();
        AdvanceFrames(1);
        EXPECT_EQ(scheduler->GetInitializationState(), InitializationState::Initialized);
        return scheduler;
    }

    std::shared_ptr<ManualDateTimeProvider> clock = std::make_shared<ManualDateTimeProvider>();
};

TEST_F(SchedulerTest, StoredCollectionHalfAnHourAgoLeavesHalfAnHour) {
    // With a delay of 60 minutes and 30 already gone, 30 minutes or 1800 seconds remain.
    SaveManager::SetObject("5f0c1c1e-0000-4000-8000-000000000001.t", clock->now.AddMinutes(-30));
    const auto scheduler = Launch();
    int updates = 0;
    const auto schedulerIsScheduledTimeUpdated =
        scheduler->IsScheduledTimeUpdated().Subscribe([&](Scheduler&) { ++updates; });
    EXPECT_FALSE(scheduler->IsScheduledTime());
    EXPECT_NEAR(scheduler->RemainingSeconds(), 1800.0f, 1.0f);
    App().SetTimeScale(0.0f); // the wait runs on real time
    // 1799 seconds stop just short of the 1800 and the next 2 pass it, giving a single update. The
    // manual clock stands still meanwhile, so the wait does not depend on it.
    AdvanceSeconds(1799.0);
    EXPECT_FALSE(scheduler->IsScheduledTime());
    AdvanceSeconds(2.0);
    EXPECT_TRUE(scheduler->IsScheduledTime());
    EXPECT_EQ(scheduler->RemainingSeconds(), 0.0f);
    EXPECT_EQ(updates, 1);
}

TEST_F(SchedulerTest, WithoutAStoredMomentEachLaunchWaitsAFullDelay) {
    auto first = Launch();
    EXPECT_FALSE(first->IsScheduledTime());
    EXPECT_NEAR(first->RemainingSeconds(), 3600.0f, 1.0f);
    // Five hours exceed the delay, so the second launch would be due at once if the first had
    // stored its starting moment. The full hour shows that launching alone saves nothing.
    clock->now = clock->now.AddHours(5);
    const auto second = Launch();
    EXPECT_FALSE(second->IsScheduledTime());
    EXPECT_NEAR(second->RemainingSeconds(), 3600.0f, 1.0f);
}

TEST_F(SchedulerTest, NextScheduleStoresNowAndWaitsAgain) {
    SaveManager::SetObject("5f0c1c1e-0000-4000-8000-000000000001.t", clock->now.AddHours(-2));
    const auto scheduler = Launch();
    EXPECT_TRUE(scheduler->IsScheduledTime());
    RunToCompletion(scheduler->SetupNextSchedule());
    EXPECT_FALSE(scheduler->IsScheduledTime());
    EXPECT_NEAR(scheduler->RemainingSeconds(), 3600.0f, 1.0f);
    // Equality with the clock, not with the minimum passed in, shows that the collection was
    // recorded.
    EXPECT_EQ(scheduler->GetLastCollectTime(DateTime::MinValue()), clock->now);
}

TEST_F(SchedulerTest, ForcedScheduleHoldsAfterARestart) {
    const auto scheduler = Launch();
    scheduler->ForceIsScheduledTime();
    EXPECT_TRUE(scheduler->IsScheduledTime());
    EXPECT_EQ(scheduler->RemainingSeconds(), 0.0f);
    // A new scheduler shares just the save and the clock with the first, so the forced state must
    // have been written to the save.
    EXPECT_TRUE(Launch()->IsScheduledTime());
}

TEST_F(SchedulerTest, UseBeforeInitializationFails) {
    Scheduler scheduler;
    scheduler.name = "Offer";
    try {
        scheduler.RemainingSeconds();
        ADD_FAILURE() << "no failure";
    } catch (const Engine::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Scheduler \"Offer\" is not Initialied yet");
    }
    EXPECT_THROW(scheduler.ForceIsScheduledTime(), Engine::InvalidOperationException);
}

TEST_F(SchedulerTest, UnreadableStoredMomentCountsAsAbsent) {
    // Well-formed JSON that holds no date: the launch must neither throw nor count as due, but
    // wait the whole hour.
    SaveManager::SetString("5f0c1c1e-0000-4000-8000-000000000001.t", "\"yesterday\"");
    const auto scheduler = Launch();
    EXPECT_FALSE(scheduler->IsScheduledTime());
    EXPECT_NEAR(scheduler->RemainingSeconds(), 3600.0f, 1.0f);
}

} // namespace
