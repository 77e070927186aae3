#pragma once

#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

#include <cmath>
#include <functional>
#include <utility>

namespace Engine {

// Blends of the value types a tween can animate. Other types (a colour type, ...) add an
// overload of TweenLerp in their own namespace; it is found by argument-dependent lookup.
inline float TweenLerp(float a, float b, float t) { return a + (b - a) * t; }
inline double TweenLerp(double a, double b, float t) { return a + (b - a) * static_cast<double>(t); }
inline int TweenLerp(int a, int b, float t) {
    return static_cast<int>(std::lround(static_cast<double>(a) + static_cast<double>(b - a) * t));
}
inline glm::vec2 TweenLerp(const glm::vec2& a, const glm::vec2& b, float t) { return a + (b - a) * t; }
inline glm::vec3 TweenLerp(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * t; }
inline glm::vec4 TweenLerp(const glm::vec4& a, const glm::vec4& b, float t) { return a + (b - a) * t; }

// A tween from the getter's value (read when the tween starts) to an end value, through a setter.
template <typename T>
class ValueTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTween(Getter getter, Setter setter, T end, float duration)
        : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(std::move(end)) {}

    // The end value is added to the start value.
    ValueTween& SetRelative(bool relative = true) {
        relative_ = relative;
        return *this;
    }
    // Plays from `from` to the current value instead.
    ValueTween& From(T from) {
        from_ = true;
        fromValue_ = std::move(from);
        return *this;
    }
    // Replaces the start value read from the getter (the tween then ignores the getter).
    ValueTween& SetStart(T start) {
        hasStart_ = true;
        start_ = std::move(start);
        return *this;
    }
    const T& StartValue() const { return start_; }
    const T& EndValue() const { return end_; }

protected:
    void Startup() override {
        if (!hasStart_)
            start_ = getter_ ? getter_() : T{};
        if (relative_)
            end_ = start_ + end_;
        if (from_) {
            end_ = start_;
            start_ = fromValue_;
        }
    }

    void Render(float eased, int completedLoops, float) override {
        T value = TweenLerp(start_, end_, eased);
        if (completedLoops > 0)
            value = value + (end_ - start_) * static_cast<float>(completedLoops);
        if (setter_)
            setter_(value);
    }

protected:
    Getter getter_;
    Setter setter_;
    T start_{};
    T end_;
    T fromValue_{};
    bool relative_ = false;
    bool from_ = false;
    bool hasStart_ = false;
};

template <>
inline void ValueTween<int>::Render(float eased, int completedLoops, float) {
    const int value = TweenLerp(start_, end_, eased) + (end_ - start_) * completedLoops;
    if (setter_)
        setter_(value);
}

// A tween that only measures time: delayed calls and intervals.
class IntervalTween : public Tween {
public:
    explicit IntervalTween(float duration) : Tween(duration) {}

protected:
    void Render(float, int, float) override {}
};

// A tween whose frames are drawn by a function of the eased ratio (punches, custom effects).
class FunctionTween : public Tween {
public:
    using Startup_ = std::function<void()>;
    using Frame = std::function<void(float eased, float loopPosition)>;

    FunctionTween(float duration, Startup_ startup, Frame frame)
        : Tween(duration), startup_(std::move(startup)), frame_(std::move(frame)) {}

protected:
    void Startup() override {
        if (startup_)
            startup_();
    }
    void Render(float eased, int, float position) override {
        if (frame_)
            frame_(eased, position);
    }

private:
    Startup_ startup_;
    Frame frame_;
};

} // namespace Engine
