#pragma once

#include "engine/core/Task.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/ValueTween.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

class SceneObject;
class Component;

enum class RotateMode {
    Fast,          // the shortest way, each axis within half a turn
    FastBeyond360, // exactly the given angles, whole turns included
};

enum class TweenLogLevel { Verbose, Default, ErrorsOnly };

// The tween library: creates tweens, plays every active one once per frame (after the components'
// Update, through the application's update event) and kills them by target.
class Tweens {
public:
    template <typename T>
    static std::shared_ptr<ValueTween<T>> To(std::function<T()> getter, std::function<void(const T&)> setter,
                                             std::type_identity_t<T> end, float duration) {
        auto tween =
            std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), std::move(end), duration);
        Add(tween);
        return tween;
    }

    // Euler angles in degrees; Fast turns the shortest way, FastBeyond360 goes through whole turns.
    static std::shared_ptr<ValueTween<glm::vec3>> ToEuler(std::function<glm::vec3()> getter,
                                                          std::function<void(const glm::vec3&)> setter,
                                                          glm::vec3 end, float duration,
                                                          RotateMode mode = RotateMode::Fast);

    // Shakes a value around its start (read at start) and settles back on it.
    static std::shared_ptr<FunctionTween> Punch(std::function<glm::vec3()> getter,
                                                std::function<void(const glm::vec3&)> setter, glm::vec3 punch,
                                                float duration, int vibrato = 10, float elasticity = 1.0f);

    static std::shared_ptr<Sequence> CreateSequence();
    static TweenPtr DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale = true);
    static std::shared_ptr<IntervalTween> Interval(float seconds);

    // Kills every playing tween of the target; returns how many.
    static int Kill(const void* target, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const void* target);
    static int PlayingCount();

    // Completes when the tween completes, fails with OperationCanceledException when it is killed first.
    static Task<void> AwaitCompletion(const TweenPtr& tween);

    // Links a tween to a scene object's or component's life: it dies with it.
    static void Link(Tween& tween, SceneObject* owner);
    static void Link(Tween& tween, Component* owner);

    static void SetLogLevel(TweenLogLevel level) { logLevel_ = level; }
    static TweenLogLevel LogLevel() { return logLevel_; }
    static void ReportError(const std::string& message);
    static void ReportWarning(const std::string& message);

    // One frame of every tween (scaled tweens get scaledDelta, the others unscaledDelta). The
    // library calls it from the application's update event; tools may call it directly.
    static void Update(float scaledDelta, float unscaledDelta);
    // Drops every tween without callbacks (tests, application reset).
    static void Clear();

    static void Add(const TweenPtr& tween);

private:
    static void EnsureHooked();

    static inline std::vector<TweenPtr> active_;
    static inline TweenLogLevel logLevel_ = TweenLogLevel::Default;
};

} // namespace Engine
