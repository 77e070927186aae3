#pragma once

#include "engine/core/Event.h"
#include "framework/timing/Stopwatch.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Quorvanel::Common {

// Counts down from a length; when the elapsed time reaches it, the timer pauses, is ended and says so. It
// stays ended until reset. It starts only when a caller plays it.
class Timer : public Stopwatch, public IReadOnlyTimer {
public:
    TimerEventHandler& OnEnded() override { return ended_; }

    float InitialRemainingSeconds() const override { return _initialRemainingSeconds; }
    // A length of 0 or less raises Engine::ArgumentOutOfRangeException.
    void SetInitialRemainingSeconds(float seconds);

    // max(initial - elapsed, 0).
    float RemainingSeconds() const override;
    void SetRemainingSeconds(float seconds);
    // elapsed / initial, not limited to 1.
    float RatioProgress() const override;
    void SetRatioProgress(float ratio);
    bool IsEnded() const override { return isEnded_; }

    // Validates the length again (an authored length of 0 or less fails here) and starts watching for the
    // end.
    void Start() override;
    void OnDestroy() override;

    // A new hidden, unsaved scene object named `name` (default "Timer_{seconds}s") with a timer of that
    // length, set as it is: it is validated when the engine starts the timer.
    static Timer* CreateInstance(float remainingSeconds, bool dontDestroyOnLoad,
                                 std::optional<std::string> name = std::nullopt);

    // Runs the action after `delay` seconds (of real time with ignoreTimeScale); a delay of 0 or less runs it
    // at once with a warning naming the action.
    static void DelayThenPerform(float delay, std::function<void()> actionToPerform, bool ignoreTimeScale,
                                 std::string_view actionName = "action");

protected:
    void OnReset() override;

private:
    void CheckEnd();

    float _initialRemainingSeconds = 1.0f;
    bool isEnded_ = false;
    Engine::Event<IReadOnlyTimer&> ended_;
    Engine::Subscription endCheck_;
};

} // namespace Quorvanel::Common
