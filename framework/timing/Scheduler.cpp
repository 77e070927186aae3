/*
 * Decides whether a delay has passed by comparing the provider's clock with a saved moment at
 * initialization, then lets a timer count out the rest. InternalInitialize sets the save key,
 * creates the timer and places it, and the timer's end sets the flag. SetupNextSchedule and
 * ForceIsScheduledTime move the saved moment and the timer together. The flag can be read or
 * changed by callers only after initialization.
 */
#include "framework/timing/Scheduler.h"

#include "engine/core/Exceptions.h"
#include "engine/core/TaskUtils.h"
#include "framework/saves/SaveManager.h"
#include "framework/tools/ApplicationPlayToken.h"

namespace Quorvanel::Common {

void Scheduler::RequireInitialized() const {
    if (GetInitializationState() != InitializationState::Initialized) {
        throw Engine::InvalidOperationException("Scheduler \"" + name + "\" is not Initialied yet");
    }
}

bool Scheduler::IsScheduledTime() const {
    RequireInitialized();
    return _isScheduledTime;
}

void Scheduler::SetIsScheduledTime(bool scheduled) {
    RequireInitialized();
    StoreScheduled(scheduled);
}

void Scheduler::StoreScheduled(bool scheduled) {
    if (_isScheduledTime == scheduled)
        return;
    _isScheduledTime = scheduled;
    isScheduledTimeUpdated_.Invoke(*this);
}

float Scheduler::RemainingSeconds() const {
    RequireInitialized();
    if (_isScheduledTime)
        return 0.0f;
    if (const Timer* running = timer.Get())
        return running->RemainingSeconds();
    return static_cast<float>(delay.GetValue().TotalSeconds());
}

Engine::Task<void> Scheduler::WaitForProvider() const {
    const Engine::CancellationToken token = ApplicationPlayToken::Token();
    while (dateTimeProvider->GetInitializationState() != InitializationState::Initialized) {
        co_await Engine::Delay(0.3, token);
    }
}

Engine::Task<void> Scheduler::InternalInitialize() {
    lastCollectTimeStampKey = GUID + ".t";
    const float delaySeconds = static_cast<float>(delay.GetValue().TotalSeconds());
    Timer* created = Timer::CreateInstance(delaySeconds, true);
    // Unscaled time keeps the wait in step with the real clock when game time is slowed or
    // stopped.
    created->useUnscaledDeltaTime = true;
    timer = created;

    const Engine::Task<void> providerReady = WaitForProvider();
    co_await providerReady;

    const DateTime now = dateTimeProvider->GetNow();
    const DateTime due = GetLastCollectTime(now) + delay.GetValue();
    Timer& running = *timer;
    bool scheduled = false;
    if (now >= due) {
        running.Pause();
        running.SetElapsedSeconds(running.InitialRemainingSeconds());
        scheduled = true;
    } else {
        // So that it ends at the due moment.
        running.Play();
        // With a delay of 60 seconds and a collection 40 seconds ago, due - now is 20 and the
        // timer starts at 60 - 20 = 40 elapsed. Without a stored moment, due - now is the whole
        // delay and the timer starts at 0.
        running.SetElapsedSeconds(running.InitialRemainingSeconds() - (due - now).TotalSeconds());
    }
    // Subscribed after the timer is placed, so that setting the elapsed time above cannot reach
    // this handler, which demands the Initialized state.
    timerEnded_ = running.OnEnded().Subscribe([this](IReadOnlyTimer&) { SetIsScheduledTime(true); });
    // Initialization is still running here, so the flag is stored without the state check in
    // SetIsScheduledTime.
    StoreScheduled(scheduled);
}

Engine::Task<void> Scheduler::SetupNextSchedule() {
    // Clearing the flag first also checks the state, so an uninitialized scheduler raises before a
    // moment is saved.
    SetIsScheduledTime(false);
    const Engine::Task<void> providerReady = WaitForProvider();
    co_await providerReady;
    SetLastCollectTime(dateTimeProvider->GetNow());
    if (Timer* running = timer.Get())
        running->ResetAndPlay();
}

void Scheduler::ForceIsScheduledTime() {
    RequireInitialized();
    // The earliest date plus an ordinary delay is long past, so the next initialization takes the
    // now >= due branch.
    SetLastCollectTime(DateTime::MinValue());
    if (Timer* running = timer.Get())
        running->ResetAndPause();
    SetIsScheduledTime(true);
}

DateTime Scheduler::GetLastCollectTime(const DateTime& defaultValue) const {
    DateTime stored;
    return SaveManager::TryGetObject(lastCollectTimeStampKey, stored) ? stored : defaultValue;
}

void Scheduler::SetLastCollectTime(const DateTime& value) {
    SaveManager::SetObject(lastCollectTimeStampKey, value);
}

} // namespace Quorvanel::Common
