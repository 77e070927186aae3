#pragma once

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "engine/scene/WeakRef.h"
#include "framework/timing/DateTime.h"
#include "framework/timing/DateTimeProvider.h"
#include "framework/timing/STimeSpan.h"
#include "framework/timing/Timer.h"
#include "framework/tools/InitializableAsset.h"

#include <memory>
#include <string>

namespace Quorvanel::Common {

class Scheduler;

// The subscribe-only face; the implementation holds the Engine::Event and raises it.
using SchedulerEventHandler = Engine::EventSource<Scheduler&>;

// Tells whether a recurring delay has passed, across restarts: the moment of the last collection is kept in
// the save store under "{GUID}.t", and a hidden timer runs for the rest of the wait. Until SetupNextSchedule
// or ForceIsScheduledTime stored a moment, each initialization counts a full delay from its own start.
class Scheduler : public InitializableAsset {
public:
    // Editor settings: the asset's name, its unique identifier, the delay and the clock.
    std::string name;
    std::string GUID;
    STimeSpan delay;
    std::shared_ptr<DateTimeProvider> dateTimeProvider;

    std::string lastCollectTimeStampKey;
    Engine::WeakRef<Timer> timer;

    // The members below, except the event, need the Initialized state; before it they raise
    // Engine::InvalidOperationException ("Scheduler \"{name}\" is not Initialied yet").
    bool IsScheduledTime() const;
    // Stores a different value and raises IsScheduledTimeUpdated.
    void SetIsScheduledTime(bool scheduled);
    // 0 when scheduled; else the timer's remaining seconds (the delay without a timer).
    float RemainingSeconds() const;
    // Starts the next wait from now (the clock's now is stored as the last collection).
    Engine::Task<void> SetupNextSchedule();
    // The delay counts as passed now and after a restart.
    void ForceIsScheduledTime();

    SchedulerEventHandler& IsScheduledTimeUpdated() { return isScheduledTimeUpdated_; }

    // The stored moment, or defaultValue when there is none or it does not read.
    DateTime GetLastCollectTime(const DateTime& defaultValue) const;
    void SetLastCollectTime(const DateTime& value);

protected:
    void InternalOnEnable() override { _isScheduledTime = false; }
    Engine::Task<void> InternalInitialize() override;

private:
    void RequireInitialized() const;
    void StoreScheduled(bool scheduled);
    Engine::Task<void> WaitForProvider() const;

    bool _isScheduledTime = false;
    Engine::Event<Scheduler&> isScheduledTimeUpdated_;
    Engine::Subscription timerEnded_;
};

} // namespace Quorvanel::Common
