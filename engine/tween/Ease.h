#pragma once

#include <functional>

namespace Engine {

// The easing curves of the tween library. Unset means "the library's default" (OutQuad).
enum class Ease {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

using EaseFunction = std::function<float(float)>;

struct Easing {
    static constexpr float DefaultOvershoot = 1.70158f;
    static constexpr Ease DefaultEase = Ease::OutQuad;

    // t in [0, 1]; back eases use overshoot, elastic eases use it as the amplitude.
    static float Evaluate(Ease ease, float t, float overshoot = DefaultOvershoot);
};

} // namespace Engine
