/*
 * Turns a stopwatch into a countdown. The elapsed time is the one clock: remaining seconds and
 * progress are computed from it and the initial length, and setting either one sets the elapsed
 * time. Start hooks the end check to the elapsed-time updates, and a reset clears the ended state.
 */
#include "framework/timing/Timer.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "framework/timing/InvariantNumber.h"
#include "framework/tools/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace Quorvanel::Common {

void Timer::SetInitialRemainingSeconds(float seconds) {
    if (seconds <= 0.0f)
        throw Engine::ArgumentOutOfRangeException("InitialRemainingSeconds must be more than 0");
    _initialRemainingSeconds = seconds;
}

float Timer::RemainingSeconds() const {
    return static_cast<float>(std::max(_initialRemainingSeconds - ExactElapsedSeconds(), 0.0));
}

void Timer::SetRemainingSeconds(float seconds) {
    // With a length of 10, asking for 3 remaining seconds sets the elapsed time to 7.
    SetElapsedSeconds(double(_initialRemainingSeconds) - seconds);
}

float Timer::RatioProgress() const {
    return static_cast<float>(ExactElapsedSeconds() / _initialRemainingSeconds);
}

void Timer::SetRatioProgress(float ratio) {
    // With a length of 10 and a ratio of 0.25 this is 10 - 0.75 * 10, so 2.5 seconds elapsed.
    SetElapsedSeconds(_initialRemainingSeconds - (1.0 - ratio) * _initialRemainingSeconds);
}

void Timer::Start() {
    // Passing the field through its own setter checks lengths that were written directly to the
    // field, as CreateInstance does.
    SetInitialRemainingSeconds(_initialRemainingSeconds);
    // Subscribes once only; a second subscription would run CheckEnd twice for each update.
    if (!endCheck_.Connected())
        endCheck_ = OnElapsedSecondsUpdated().Subscribe([this](IReadOnlyStopwatch&) { CheckEnd(); });
}

void Timer::CheckEnd() {
    if (ExactElapsedSeconds() < _initialRemainingSeconds)
        return;
    // The event comes last, so handlers find the timer already paused and ended, and a reset made
    // by a handler is not overwritten afterwards.
    Pause();
    isEnded_ = true;
    ended_.Invoke(*this);
}

void Timer::OnReset() {
    Stopwatch::OnReset();
    isEnded_ = false;
}

void Timer::OnDestroy() {
    Stopwatch::OnDestroy();
    ended_.Clear();
}

Timer* Timer::CreateInstance(float remainingSeconds, bool dontDestroyOnLoad,
                             std::optional<std::string> name) {
    Engine::SceneObject* object = Engine::SceneObject::Create(
        name.value_or(fmt::format("{0}_{1}s", "Timer", InvariantNumber::FormatFloat(remainingSeconds))));
    object->SetHideFlags(Engine::HideFlags::HideAndDontSave);
    if (dontDestroyOnLoad)
        object->DontDestroyOnLoad();
    Timer* timer = object->AddComponent<Timer>();
    timer->_initialRemainingSeconds = remainingSeconds;
    return timer;
}

void Timer::DelayThenPerform(float delay, std::function<void()> actionToPerform, bool ignoreTimeScale,
                             std::string_view actionName) {
    if (delay <= 0.0f) {
        Log::Warning(fmt::format("You use {0} with delay less or equal to 0, calling {1} directly.",
                                 "DelayThenPerform", actionName));
        actionToPerform();
        return;
    }
    Engine::Tweens::DelayedCall(delay, std::move(actionToPerform), ignoreTimeScale);
}

} // namespace Quorvanel::Common
