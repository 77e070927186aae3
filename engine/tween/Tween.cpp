/*
 * Moves one tween along its timeline and raises its callbacks. Step, the per-frame entry, checks
 * the link and uses up the delay, then hands the new time to MoveTo, which Kill, Complete and Goto
 * also use for their jumps. MoveTo clamps the time, starts the tween on first use, renders, and
 * then reports updates, finished loops and completion. position_ counts time across all loops
 * without the delay. Completed and killed are separate states: a completed tween stays active when
 * it is nested or auto-kill is off.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace Engine {

Tween& Tween::SetEase(Ease ease, float overshoot) {
    ease_ = ease;
    overshoot_ = overshoot;
    // RenderAt prefers the custom curve, so it must be cleared for the named ease to take effect.
    customEase_ = nullptr;
    return *this;
}

Tween& Tween::SetEase(EaseFunction curve) {
    customEase_ = std::move(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    delay_ = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    // Zero becomes one loop and every negative count becomes -1, which Duration reports as
    // infinite.
    loops_ = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
    loopType_ = type;
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    target_ = target;
    return *this;
}
Tween& Tween::SetId(std::string id) {
    id_ = std::move(id);
    return *this;
}
Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    ignoreTimeScale_ = ignoreTimeScale;
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return *this;
}
Tween& Tween::SetLink(std::function<bool()> isAlive) {
    isAlive_ = std::move(isAlive);
    return *this;
}
Tween& Tween::OnStart(TweenCallback callback) {
    onStart_ = std::move(callback);
    return *this;
}
Tween& Tween::OnPlay(TweenCallback callback) {
    onPlay_ = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(TweenCallback callback) {
    onUpdate_ = std::move(callback);
    return *this;
}
Tween& Tween::OnStepComplete(TweenCallback callback) {
    onStepComplete_ = std::move(callback);
    return *this;
}
Tween& Tween::OnComplete(TweenCallback callback) {
    onComplete_ = std::move(callback);
    return *this;
}
Tween& Tween::OnKill(TweenCallback callback) {
    onKill_ = std::move(callback);
    return *this;
}

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops)
        return duration_;
    if (loops_ < 0)
        return std::numeric_limits<float>::infinity();
    return duration_ * static_cast<float>(loops_);
}

float Tween::Elapsed(bool includeLoops) const {
    if (includeLoops || duration_ <= 0.0f)
        return position_;
    // Exactly at the end of a loop this gives 0, because CompletedLoops already counts that loop.
    return position_ - duration_ * static_cast<float>(CompletedLoops());
}

float Tween::ElapsedPercentage() const {
    const float full = Duration();
    // An endless tween has no total, so progress within the current loop is given: duration 2 at
    // position 5 yields 0.5.
    if (std::isinf(full))
        return duration_ > 0.0f ? std::fmod(position_, duration_) / duration_ : 1.0f;
    return full > 0.0f ? std::clamp(position_ / full, 0.0f, 1.0f) : (completed_ ? 1.0f : 0.0f);
}

int Tween::CompletedLoops() const {
    if (duration_ <= 0.0f)
        return completed_ ? std::max(loops_, 1) : 0;
    int loops = static_cast<int>(std::floor(position_ / duration_));
    if (loops_ > 0)
        loops = std::min(loops, loops_);
    return loops;
}

// Exceptions end here as error reports, so a throwing callback cannot cut short the state changes
// and listeners that follow it.
void Tween::RunGuarded(const TweenCallback& callback, const char* what) {
    if (!callback)
        return;
    try {
        callback();
    } catch (const std::exception& e) {
        Tweens::ReportError(std::string("Tween ") + what + " callback failed: " + e.what());
    } catch (...) {
        Tweens::ReportError(std::string("Tween ") + what + " callback failed");
    }
}

void Tween::EnsureStarted() {
    if (started_)
        return;
    // Set before the calls below, so a callback that moves the tween again does not start it
    // twice.
    started_ = true;
    Startup();
    RunGuarded(onStart_, "OnStart");
}

void Tween::RenderAt(float position) {
    if (duration_ <= 0.0f) {
        Render(1.0f, 0, 0.0f);
        return;
    }
    // With duration 2 and 3 loops, position 3 is loop 1 at local time 1. Position 6 would be loop
    // 3, which does not exist, so it is shown as the end of loop 2.
    int loop = static_cast<int>(std::floor(position / duration_));
    float local = position - static_cast<float>(loop) * duration_;
    if (loops_ > 0 && loop >= loops_) {
        loop = loops_ - 1;
        local = duration_;
    } else if (loop > 0 && local <= 0.0f && position > 0.0f) {
        // exactly on a loop boundary: show the end of the finished loop
        --loop;
        local = duration_;
    }
    float ratio = std::clamp(local / duration_, 0.0f, 1.0f);
    // Odd loops run backwards. The ratio is mirrored before easing, so the curve itself is
    // retraced.
    if (loopType_ == LoopType::Yoyo && (loop % 2) == 1)
        ratio = 1.0f - ratio;
    const float eased = customEase_ ? customEase_(ratio) : Easing::Evaluate(ease_, ratio, overshoot_);
    Render(eased, loopType_ == LoopType::Incremental ? loop : 0, local);
}

void Tween::MoveTo(float position) {
    if (killed_)
        return;
    const float full = Duration();
    // For an endless tween the upper bound is infinite, so only negative times are clamped.
    position = std::max(0.0f, std::min(position, full));
    EnsureStarted();
    if (!playedOnce_) {
        playedOnce_ = true;
        RunGuarded(onPlay_, "OnPlay");
    }
    // Comparing loop counts lets one large step report each loop it passes: with duration 1, going
    // from 0.5 to 3.2 of 5 loops runs OnStepComplete three times. A move backwards runs none.
    const int loopsBefore = CompletedLoops();
    position_ = position;
    RenderAt(position);
    RunGuarded(onUpdate_, "OnUpdate");
    const int loopsAfter = CompletedLoops();
    for (int i = loopsBefore; i < loopsAfter && !killed_; ++i)
        RunGuarded(onStepComplete_, "OnStepComplete");
    if (!completed_ && position >= full) {
        RunCompletion();
        // A nested tween is left alive here because its sequence still renders it.
        if (autoKill_ && !nested_)
            FinishKill();
    }
}

void Tween::RunCompletion() {
    completed_ = true;
    RunGuarded(onComplete_, "OnComplete");
    // Iterates over a copy because a listener may add another one and reallocate the vector.
    const auto listeners = completeListeners_;
    for (const auto& listener : listeners)
        RunGuarded(listener, "completion");
}

void Tween::Step(float deltaSeconds) {
    if (killed_ || !playing_ || completed_)
        return;
    // Tested before the delay, so a tween still waiting also ends with its object; a paused tween
    // is not tested until it plays again.
    if (isAlive_ && !isAlive_()) {
        Kill(false);
        return;
    }
    if (delayElapsed_ < delay_) {
        delayElapsed_ += deltaSeconds;
        if (delayElapsed_ < delay_)
            return;
        // Time beyond the delay is not lost: with a delay of 0.5, going from 0.48 to 0.53 plays
        // the first 0.03.
        deltaSeconds = delayElapsed_ - delay_;
    }
    MoveTo(position_ + deltaSeconds);
}

void Tween::FinishKill() {
    if (killed_)
        return;
    // Marked first, so a Kill from within these callbacks returns at once and OnKill runs only
    // once.
    killed_ = true;
    RunGuarded(onKill_, "OnKill");
    const auto listeners = killListeners_;
    for (const auto& listener : listeners)
        RunGuarded(listener, "kill");
}

void Tween::Kill(bool complete) {
    if (killed_)
        return;
    if (complete && !completed_) {
        const float full = Duration();
        // An endless tween jumps to the end of its current loop: duration 2 at position 5.5 moves
        // to 6. That never reaches the infinite total, so completion is run separately below.
        MoveTo(std::isinf(full) ? position_ - std::fmod(position_, duration_) + duration_ : full);
        if (!completed_)
            RunCompletion();
    }
    FinishKill();
}

void Tween::Complete() {
    if (killed_ || completed_)
        return;
    const float full = Duration();
    if (std::isinf(full))
        return;
    delayElapsed_ = delay_;
    const bool autoKill = autoKill_;
    // Auto-kill is held back during the jump and applied once afterwards.
    autoKill_ = false;
    MoveTo(full);
    autoKill_ = autoKill;
    if (autoKill_ && !nested_)
        FinishKill();
}

void Tween::Pause() { playing_ = false; }

void Tween::Play() {
    if (killed_)
        return;
    playing_ = true;
}

// Plays again from the start, delay included. Start values are not read again and OnStart and
// OnPlay do not repeat, as their flags stay set. A tween that never started is not rendered, since
// its start values are still unread.
void Tween::Restart() {
    if (killed_)
        return;
    completed_ = false;
    delayElapsed_ = 0.0f;
    position_ = 0.0f;
    playing_ = true;
    if (started_)
        RenderAt(0.0f);
}

void Tween::Goto(float position) {
    if (killed_)
        return;
    delayElapsed_ = delay_;
    // Without auto-kill, seeking to the end runs OnComplete but leaves the tween active, so it can
    // still be moved or restarted.
    const bool autoKill = autoKill_;
    autoKill_ = false;
    MoveTo(position);
    autoKill_ = autoKill;
    playing_ = false;
}

} // namespace Engine
