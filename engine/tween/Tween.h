#pragma once

#include "engine/tween/Ease.h"

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

enum class LoopType { Restart, Yoyo, Incremental };

class Tween;
using TweenPtr = std::shared_ptr<Tween>;
using TweenCallback = std::function<void()>;

// One animation on the tween timeline. Tweens are owned by the library (Tweens) while they play and
// by the sequence that holds them once nested; callers keep a TweenPtr only to control them.
// Every setter returns the tween so settings chain.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;

    Tween& SetEase(Ease ease, float overshoot = Easing::DefaultOvershoot);
    Tween& SetEase(EaseFunction curve);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart); // -1: forever
    Tween& SetTarget(const void* target);
    Tween& SetId(std::string id);
    Tween& SetUpdate(bool ignoreTimeScale);
    Tween& SetAutoKill(bool autoKill);
    // The tween is killed (without completing) once isAlive answers false: the tween's life is
    // tied to an object's.
    Tween& SetLink(std::function<bool()> isAlive);
    Tween& OnStart(TweenCallback callback);
    Tween& OnPlay(TweenCallback callback);
    Tween& OnUpdate(TweenCallback callback);
    Tween& OnStepComplete(TweenCallback callback);
    Tween& OnComplete(TweenCallback callback);
    Tween& OnKill(TweenCallback callback);
    // Listeners that run after OnComplete / OnKill and never replace them (awaiters, links).
    void AddCompletionListener(TweenCallback listener) { completeListeners_.push_back(std::move(listener)); }
    void AddKillListener(TweenCallback listener) { killListeners_.push_back(std::move(listener)); }

    // complete = true jumps to the end first (OnComplete runs), then kills.
    void Kill(bool complete = false);
    void Complete();
    void Pause();
    void Play();
    void Restart();
    // Moves to a time of the whole timeline (delay excluded) without playing further.
    void Goto(float position);

    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && playing_ && !completed_; }
    bool IsComplete() const { return completed_; }
    bool IsNested() const { return nested_; }
    bool IsIgnoringTimeScale() const { return ignoreTimeScale_; }
    bool IsLinkAlive() const { return !isAlive_ || isAlive_(); }
    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeLoops = true) const;
    float ElapsedPercentage() const;
    float Delay() const { return delay_; }
    int Loops() const { return loops_; }
    int CompletedLoops() const;
    const void* Target() const { return target_; }
    const std::string& Id() const { return id_; }
    TweenPtr Self() { return shared_from_this(); }

    // Driven by the library once per frame with the frame's scaled or unscaled delta.
    void Step(float deltaSeconds);

protected:
    friend class Sequence;

    explicit Tween(float duration) : duration_(duration) {}

    // Reads the start values; runs when the tween first reaches its timeline.
    virtual void Startup() {}
    // Shows the tween at `easedRatio` of a loop; `completedLoops` is for incremental loops.
    virtual void Render(float easedRatio, int completedLoops, float loopPosition) = 0;

    void SetDuration(float duration) { duration_ = duration; }
    void MarkNested() { nested_ = true; }
    float LoopDuration() const { return duration_; }
    Ease EaseType() const { return ease_; }

    // Moves the timeline to `position`, running the callbacks it passes.
    void MoveTo(float position);

private:
    void EnsureStarted();
    void RenderAt(float position);
    void RunGuarded(const TweenCallback& callback, const char* what);
    void FinishKill();

    float duration_;
    float delay_ = 0.0f;
    float delayElapsed_ = 0.0f;
    float position_ = 0.0f;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::Unset;
    float overshoot_ = Easing::DefaultOvershoot;
    EaseFunction customEase_;
    const void* target_ = nullptr;
    std::string id_;
    bool ignoreTimeScale_ = false;
    bool autoKill_ = true;
    bool started_ = false;
    bool playing_ = true;
    bool playedOnce_ = false;
    bool completed_ = false;
    bool killed_ = false;
    bool nested_ = false;
    std::function<bool()> isAlive_;
    TweenCallback onStart_, onPlay_, onUpdate_, onStepComplete_, onComplete_, onKill_;
    std::vector<TweenCallback> completeListeners_, killListeners_;

    void RunCompletion();
};

} // namespace Engine
