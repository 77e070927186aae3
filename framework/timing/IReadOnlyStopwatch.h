/*
 * Read-only views of three kinds of time counter, each pairing values to poll with an event to
 * subscribe to. The interfaces are independent of one another and offer no call that starts, stops
 * or resets anything. Values can be read through a const reference, but the event accessors are
 * not const, so subscribing needs a mutable one.
 */
#pragma once

#include "engine/core/Event.h"

namespace Quorvanel::Common {

// Declared ahead because the event aliases name these types before their definitions.
class IReadOnlyStopwatch;
class IReadOnlyTimer;
class IReadOnlyMetronome;

// Each event receives its sender; these are the subscribe-only faces, the implementations raise.
using StopwatchEventHandler = Engine::EventSource<IReadOnlyStopwatch&>;
using TimerEventHandler = Engine::EventSource<IReadOnlyTimer&>;
using MetronomeEventHandler = Engine::EventSource<IReadOnlyMetronome&>;

class IReadOnlyStopwatch {
public:
    virtual ~IReadOnlyStopwatch() = default;
    virtual float ElapsedSeconds() const = 0;
    virtual StopwatchEventHandler& OnElapsedSecondsUpdated() = 0;
};

class IReadOnlyTimer {
public:
    virtual ~IReadOnlyTimer() = default;
    virtual TimerEventHandler& OnEnded() = 0;
    virtual float RemainingSeconds() const = 0;
    virtual float InitialRemainingSeconds() const = 0;
    virtual float RatioProgress() const = 0;
    virtual bool IsEnded() const = 0;
};

class IReadOnlyMetronome {
public:
    virtual ~IReadOnlyMetronome() = default;
    virtual MetronomeEventHandler& OnTick() = 0;
    virtual float TickFrequence() const = 0;
    virtual float TickRatioProgress() const = 0;
};

} // namespace Quorvanel::Common
