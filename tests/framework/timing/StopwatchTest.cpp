/*
 * Drives stopwatches, timers and metronomes with frames of a chosen length and checks their
 * elapsed time, events and state. They are components created on named scene objects, and frames
 * add to their time while they play. Since the tests supply the frame lengths, the expected values
 * follow from simple sums and not from the speed of the machine. The benchmark helper is tested at
 * the end without the engine, by counting runs.
 */
#include "framework/timing/Stopwatch.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "framework/timing/Benchmark.h"
#include "framework/timing/Metronome.h"
#include "framework/timing/Timer.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Quorvanel::Common;
using Engine::LogLevel;

namespace {

class StopwatchTest : public Engine::Testing::EngineTest {
protected:
    // The length is that of one frame, not the total: 4 frames of 0.25 cover one second.
    void Frames(int count, double seconds) { App().AdvanceFrames(count, seconds); }
};

TEST_F(StopwatchTest, UnscaledStopwatchKeepsCountingWhenTimeStands) {
    Stopwatch* scaled = Stopwatch::CreateInstance(false);
    Stopwatch* unscaled = Stopwatch::CreateInstance(false, "unscaled");
    unscaled->useUnscaledDeltaTime = true;
    scaled->Play();
    unscaled->Play();
    // Scaled frame time becomes zero while unscaled time still gains 0.25 a frame, which separates
    // the two stopwatches.
    App().SetTimeScale(0.0f);
    Frames(4, 0.25);
    EXPECT_FLOAT_EQ(unscaled->ElapsedSeconds(), 1.0f);
    EXPECT_FLOAT_EQ(scaled->ElapsedSeconds(), 0.0f);
    EXPECT_EQ(unscaled->Owner().Name(), "unscaled");
}

TEST_F(StopwatchTest, PlayOnStartAndPauseStopCounting) {
    Stopwatch* stopwatch = Stopwatch::CreateInstance(true);
    // Set after creation, which works because the engine starts the component on its first frame.
    // That frame counts as well: 2 times 0.5 gives 1.0.
    stopwatch->playOnStart = true;
    int updates = 0;
    const auto stopwatchElapsedSecondsUpdated =
        stopwatch->OnElapsedSecondsUpdated().Subscribe([&](IReadOnlyStopwatch&) { ++updates; });
    Frames(2, 0.5);
    EXPECT_FLOAT_EQ(stopwatch->ElapsedSeconds(), 1.0f);
    EXPECT_EQ(updates, 2);
    stopwatch->Pause();
    Frames(2, 0.5);
    EXPECT_FLOAT_EQ(stopwatch->ElapsedSeconds(), 1.0f);
    stopwatch->Reset();
    EXPECT_EQ(stopwatch->ElapsedSeconds(), 0.0f);
    // Reset raises the event once more; the two paused frames raised none.
    EXPECT_EQ(updates, 3);
}

TEST_F(StopwatchTest, TimerEndsOnTheFourthHalfSecondFrame) {
    Timer* timer = Timer::CreateInstance(2.0f, false);
    EXPECT_EQ(timer->Owner().Name(), "Timer_2s");
    EXPECT_EQ(timer->Owner().GetHideFlags(), Engine::HideFlags::HideAndDontSave);
    int ended = 0;
    const auto timerEnded = timer->OnEnded().Subscribe([&](IReadOnlyTimer&) { ++ended; });
    timer->Play();
    // Three frames reach 1.5 of the 2 seconds, and the fourth lands exactly on the end.
    Frames(3, 0.5);
    EXPECT_FALSE(timer->IsEnded());
    EXPECT_FLOAT_EQ(timer->RemainingSeconds(), 0.5f);
    Frames(1, 0.5);
    EXPECT_TRUE(timer->IsEnded());
    EXPECT_TRUE(timer->IsStopped());
    EXPECT_EQ(timer->RemainingSeconds(), 0.0f);
    // The timer stops when it ends, so further frames must not raise the event again.
    Frames(3, 0.5);
    EXPECT_EQ(ended, 1);
    timer->ResetAndPlay();
    EXPECT_FALSE(timer->IsEnded());
    EXPECT_TRUE(timer->IsPlaying());
}

TEST_F(StopwatchTest, TimerProgressSetters) {
    Timer* timer = Timer::CreateInstance(8.0f, false, "progress");
    timer->SetRatioProgress(0.25f);
    EXPECT_FLOAT_EQ(timer->ElapsedSeconds(), 2.0f);
    EXPECT_FLOAT_EQ(timer->RemainingSeconds(), 6.0f);
    // One second left of 8 means 7 elapsed, hence a ratio of 7/8.
    timer->SetRemainingSeconds(1.0f);
    EXPECT_FLOAT_EQ(timer->RatioProgress(), 7.0f / 8.0f);
    EXPECT_EQ(Timer::CreateInstance(0.5f, false)->Owner().Name(), "Timer_0.5s");
}

TEST_F(StopwatchTest, TimerOfZeroSecondsFailsWhenTheEngineStartsIt) {
    // Creation accepts the zero. The setter throws to its caller, but the value given at creation
    // is checked on the first frame, where the failure ends up in the log.
    Timer* timer = Timer::CreateInstance(0.0f, false);
    EXPECT_THROW(timer->SetInitialRemainingSeconds(0.0f), Engine::ArgumentOutOfRangeException);
    Frames(1, 0.5);
    EXPECT_TRUE(Logged(LogLevel::Exception, "InitialRemainingSeconds must be more than 0"));
}

TEST_F(StopwatchTest, MetronomeDropsTheOvershoot) {
    Metronome* metronome = Metronome::CreateInstance(1.0f, false);
    EXPECT_EQ(metronome->Owner().Name(), "Metronome_1s");
    std::vector<double> ticks;
    const auto metronomeTick =
        metronome->OnTick().Subscribe([&](IReadOnlyMetronome&) { ticks.push_back(App().Time()); });
    metronome->Play();
    // Elapsed time runs 0.4, 0.8, 1.2 and ticks, then starts again from zero, so the second tick
    // comes at 2.4. Carrying over the extra 0.2 would bring it forward to 2.0.
    Frames(7, 0.4);
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_NEAR(ticks[0], 1.2, 1e-6);
    EXPECT_NEAR(ticks[1], 2.4, 1e-6);
    EXPECT_TRUE(metronome->IsPlaying());
}

TEST_F(StopwatchTest, TickFrequenceChangeCanKeepTheProgress) {
    Metronome* metronome = Metronome::CreateInstance(2.0f, false);
    metronome->SetElapsedSeconds(1.0f);
    // With true the ratio is kept: 1 of 2 seconds is half, so 2 of 4. With false, below, the
    // elapsed second itself is kept.
    metronome->SetTickFrequence(4.0f, true);
    EXPECT_FLOAT_EQ(metronome->ElapsedSeconds(), 2.0f);
    metronome->SetElapsedSeconds(1.0f);
    metronome->SetTickFrequence(8.0f, false);
    EXPECT_FLOAT_EQ(metronome->ElapsedSeconds(), 1.0f);
    EXPECT_THROW(metronome->SetTickFrequence(0.0f, false), Engine::ArgumentOutOfRangeException);
}

TEST_F(StopwatchTest, DelayThenPerformWithoutDelayRunsAtOnceWithAWarning) {
    int runs = 0;
    // No frame is advanced before the check, so the action must run inside this call.
    Timer::DelayThenPerform(
        0.0f, [&] { ++runs; }, false, "Refresh");
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(Logged(LogLevel::Warning,
                       "You use DelayThenPerform with delay less or equal to 0, calling Refresh directly."));
    Timer::DelayThenPerform(
        1.0f, [&] { ++runs; }, false);
    Frames(30, 1.0 / 60);
    EXPECT_EQ(runs, 1);
    // 61 frames in total, one more than a second needs, so rounding in the sum of 1/60 steps
    // cannot leave the timer just short.
    Frames(31, 1.0 / 60);
    EXPECT_EQ(runs, 2);
}

} // namespace

namespace {

TEST(BenchmarkTest, RunsOnceUnmeasuredThenTheIterations) {
    int runs = 0;
    const auto elapsed = Quorvanel::Common::Benchmark::Test([&] { ++runs; }, 5);
    EXPECT_EQ(runs, 6);
    EXPECT_GE(elapsed.count(), 0);
}

} // namespace
