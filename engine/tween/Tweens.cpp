/*
 * Holds the shared list of active tweens and steps them from the application's update event. The
 * factory methods build a tween and pass it to Add, which installs the update hook before storing
 * it. Killing only marks a tween; its entry leaves the list at the end of an Update pass.
 * Callbacks may create or kill tweens at any point, so the bulk kills work on a copy of the list
 * and Update walks it by index.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/Exceptions.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"
#include "engine/tween/FrameHook.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {
namespace {

// Gives the turn from one angle to the other within half a turn either way: 350 to 10 is -340 at
// first and becomes 20, while 0 to 270 becomes -90.
float ShortestDelta(float from, float to) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f)
        delta -= 360.0f;
    if (delta < -180.0f)
        delta += 360.0f;
    return delta;
}

// Turns the short way: the end is moved next to the start, read when the tween starts.
class EulerTween : public ValueTween<glm::vec3> {
public:
    using ValueTween<glm::vec3>::ValueTween;

protected:
    void Startup() override {
        // The base must run first, as it reads the start and resolves relative and From settings.
        // Only then can the end be placed beside it: start 350 and end 10 give end 370, so the
        // blend crosses 360 instead of turning back.
        ValueTween<glm::vec3>::Startup();
        const glm::vec3 s = start_;
        end_ =
            s + glm::vec3(ShortestDelta(s.x, end_.x), ShortestDelta(s.y, end_.y), ShortestDelta(s.z, end_.z));
    }
};

FrameHook& Hook() {
    static FrameHook hook;
    return hook;
}

} // namespace

void Tweens::EnsureHooked() {
    const bool reset = Hook().Ensure(Application::Instance().OnUpdate(), [] {
        auto& app = Application::Instance();
        Update(static_cast<float>(app.DeltaTime()), static_cast<float>(app.UnscaledDeltaTime()));
    });
    // The application was reset: tweens of the previous run animate destroyed objects.
    if (reset)
        active_.clear();
}

void Tweens::Add(const TweenPtr& tween) {
    // Must come before the push: a reset empties the list and would drop the new tween too.
    EnsureHooked();
    active_.push_back(tween);
}

std::shared_ptr<ValueTween<glm::vec3>> Tweens::ToEuler(std::function<glm::vec3()> getter,
                                                       std::function<void(const glm::vec3&)> setter,
                                                       glm::vec3 end, float duration, RotateMode mode) {
    // The plain blend keeps whole turns, so 0 to 720 spins twice; the short way would not move at
    // all.
    if (mode == RotateMode::FastBeyond360)
        return To<glm::vec3>(std::move(getter), std::move(setter), end, duration);
    auto tween = std::make_shared<EulerTween>(std::move(getter), std::move(setter), end, duration);
    Add(tween);
    return tween;
}

std::shared_ptr<FunctionTween> Tweens::Punch(std::function<glm::vec3()> getter,
                                             std::function<void(const glm::vec3&)> setter, glm::vec3 punch,
                                             float duration, int vibrato, float elasticity) {
    // Shared by both lambdas below: the startup one writes the start value and the frame one reads
    // it.
    auto start = std::make_shared<glm::vec3>(0.0f);
    const float oscillations = static_cast<float>(std::max(1, vibrato));
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    auto tween = std::make_shared<FunctionTween>(
        duration, [start, getter] { *start = getter ? getter() : glm::vec3(0.0f); },
        [start, setter, punch, oscillations, elasticity, duration](float, float position) {
            const float t = duration > 0.0f ? std::clamp(position / duration, 0.0f, 1.0f) : 1.0f;
            // Each unit of vibrato is one half wave, so 10 gives five swings each way. The sine is
            // back at about zero when t reaches 1, which returns the value to its start.
            float wave = std::sin(std::numbers::pi_v<float> * oscillations * t);
            // Elasticity scales only the swings against the punch direction; 0 removes them.
            if (wave < 0.0f)
                wave *= elasticity;
            // Several swings fade out linearly, at half strength midway. A single half wave
            // returns to zero by itself and keeps its full height.
            const float decay = oscillations > 1.0f ? 1.0f - t : 1.0f;
            if (setter)
                setter(*start + punch * (wave * decay));
        });
    tween->SetEase(Ease::Linear);
    Add(tween);
    return tween;
}

std::shared_ptr<Sequence> Tweens::CreateSequence() {
    auto sequence = std::make_shared<Sequence>();
    Add(sequence);
    return sequence;
}

TweenPtr Tweens::DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale) {
    auto tween = std::make_shared<IntervalTween>(std::max(0.0f, delay));
    // The call is the tween's OnComplete, so setting OnComplete on the returned tween replaces it,
    // and killing the tween without completing cancels it.
    tween->OnComplete(std::move(callback)).SetUpdate(ignoreTimeScale);
    Add(tween);
    return tween;
}

std::shared_ptr<IntervalTween> Tweens::Interval(float seconds) {
    auto tween = std::make_shared<IntervalTween>(std::max(0.0f, seconds));
    Add(tween);
    return tween;
}

int Tweens::Kill(const void* target, bool complete) {
    // Tweens without a target hold null, so a null argument would otherwise match all of them.
    if (!target)
        return 0;
    int killed = 0;
    // copy: a kill callback may create or kill other tweens
    const auto snapshot = active_;
    for (const auto& tween : snapshot) {
        // Checked per tween during the walk, since an earlier callback may have killed or nested
        // this one. Nested tweens are left to their sequence.
        if (tween->IsActive() && !tween->IsNested() && tween->Target() == target) {
            tween->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

int Tweens::KillAll(bool complete) {
    int killed = 0;
    const auto snapshot = active_;
    for (const auto& tween : snapshot) {
        if (tween->IsActive() && !tween->IsNested()) {
            tween->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

bool Tweens::IsTweening(const void* target) {
    return std::any_of(active_.begin(), active_.end(), [target](const TweenPtr& t) {
        return t->IsPlaying() && !t->IsNested() && t->Target() == target;
    });
}

int Tweens::PlayingCount() {
    return static_cast<int>(std::count_if(
        active_.begin(), active_.end(), [](const TweenPtr& t) { return t->IsPlaying() && !t->IsNested(); }));
}

Task<void> Tweens::AwaitCompletion(const TweenPtr& tween) {
    auto source = std::make_shared<TaskCompletionSource<void>>();
    // Completion is tested before the killed state because a tween that finished and was
    // auto-killed counts as a success.
    if (!tween || tween->IsComplete()) {
        source->TrySetResult();
        return source->Task();
    }
    if (!tween->IsActive()) {
        source->TrySetException(std::make_exception_ptr(OperationCanceledException("The tween was killed")));
        return source->Task();
    }
    // On auto-kill the completion listeners run before the kill listeners, so the result is set
    // before the cancellation is tried.
    tween->AddCompletionListener([source] { source->TrySetResult(); });
    tween->AddKillListener([source] {
        source->TrySetException(std::make_exception_ptr(OperationCanceledException("The tween was killed")));
    });
    return source->Task();
}

void Tweens::Link(Tween& tween, SceneObject* owner) {
    if (!owner)
        return;
    // The test captures a weak reference, so the link does not keep the owner alive. It replaces
    // any link set earlier.
    tween.SetLink([ref = WeakRef<SceneObject>(owner)] { return static_cast<bool>(ref); });
}

void Tweens::Link(Tween& tween, Component* owner) {
    if (!owner)
        return;
    tween.SetLink([ref = WeakRef<Component>(owner)] { return static_cast<bool>(ref); });
}

void Tweens::ReportError(const std::string& message) { Console::LogError("[Tween] " + message); }

void Tweens::ReportWarning(const std::string& message) {
    if (logLevel_ != TweenLogLevel::ErrorsOnly)
        Console::LogWarning("[Tween] " + message);
}

void Tweens::Update(float scaledDelta, float unscaledDelta) {
    // Tweens created during this pass start playing next frame.
    const size_t count = active_.size();
    // The second bound covers a callback that empties the list during the pass.
    for (size_t i = 0; i < count && i < active_.size(); ++i) {
        // This copy keeps the tween alive through its own callbacks and stays valid when an added
        // tween reallocates the list.
        const TweenPtr tween = active_[i];
        if (tween->IsNested())
            continue;
        tween->Step(tween->IsIgnoringTimeScale() ? unscaledDelta : scaledDelta);
    }
    // Removal waits until after the loop so that indexes do not shift. Nested tweens leave as
    // well, because their sequence moves them from now on.
    std::erase_if(active_, [](const TweenPtr& t) { return !t->IsActive() || t->IsNested(); });
}

// The tweens are not marked as killed: a held TweenPtr still reads as active but is no longer
// stepped.
void Tweens::Clear() { active_.clear(); }

} // namespace Engine
