/*
 * Checks two sources of the current time. The first suite swaps a process-wide function and counts
 * the event each swap raises, so its teardown must put the system clock back for later tests. The
 * second fetches a shared provider that throws before initialization, initializes it, lets one
 * frame pass and compares its reading with the UTC clock.
 */
#include "engine/core/Exceptions.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "framework/timing/SystemDateTimeProvider.h"
#include "tests/framework/timing/LocalTimeZone.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Quorvanel::Common;

namespace {

class DateTimeNowProviderTest : public Engine::Testing::EngineTest {
protected:
    void TearDown() override {
        DateTimeNowProvider::SetGetNow([] { return DateTime::Now(); });
        EngineTest::TearDown();
    }
};

TEST_F(DateTimeNowProviderTest, ReplacingTheSourceRaisesTheEventOnce) {
    int updates = 0;
    const auto subscription = DateTimeNowProvider::GetNowMethodUpdated().Subscribe([&] { ++updates; });
    const DateTime fixed(2030, 1, 1, 12, 0);
    DateTimeNowProvider::SetGetNow([fixed] { return fixed; });
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(DateTimeNowProvider::GetNow()(), fixed);
    EXPECT_EQ(DateTimeNowProvider::GetNow()(), fixed);
    // A null source is refused before anything changes: the fixed time still answers and the count
    // stays at 1.
    EXPECT_THROW(DateTimeNowProvider::SetGetNow(nullptr), Engine::ArgumentNullException);
    EXPECT_EQ(DateTimeNowProvider::GetNow()(), fixed);
    EXPECT_EQ(updates, 1);
}

class SystemDateTimeProviderTest : public Engine::Testing::EngineTest {
protected:
    // Nine hours ahead of UTC, so a local reading labelled as UTC would miss the one-minute
    // tolerance.
    Quorvanel::Testing::LocalTimeZone zone{"JST-9"};
};

TEST_F(SystemDateTimeProviderTest, ReadsUtcOnlyOnceInitialized) {
    const auto provider = SystemDateTimeProvider::Instance();
    EXPECT_EQ(SystemDateTimeProvider::Instance(), provider);
    EXPECT_THROW(provider->GetNow(), Engine::InvalidOperationException);
    provider->Initialize();
    AdvanceFrames(1);
    ASSERT_EQ(provider->GetInitializationState(), InitializationState::Initialized);
    const DateTime now = provider->GetNow();
    EXPECT_EQ(now.Kind(), DateTimeKind::Utc);
    EXPECT_LT((DateTime::UtcNow() - now).Duration(), TimeSpan(0, 1, 0));
}

} // namespace
